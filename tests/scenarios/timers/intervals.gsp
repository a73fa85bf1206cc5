// Interval rules: the default, writes read back as written, 0 and negative
// never fire (until given a positive interval), tiny intervals run at the
// message timer's 10 ms, and a change takes effect while running.
[AutoCreate]
NEWTIMER Zero
Zero.MILLISECONDS=0
Zero.ENABLED=1
NEWTIMER Negative
Negative.MILLISECONDS=-5
Negative.ENABLED=1
NEWTIMER Tiny
Tiny.MILLISECONDS=1
NEWTIMER Quiet
Quiet.ENABLED=1
Quiet.MILLISECONDS=250
Quiet_Tick=1
NEWTIMER Fresh
MESSAGE Fresh.MILLISECONDS
MESSAGE Fresh.ENABLED
MESSAGE Zero.MILLISECONDS
MESSAGE Negative.MILLISECONDS
MESSAGE Zero.ENABLED
MESSAGE Tiny.MILLISECONDS
[Start]
Tiny.ENABLED=1
NEWTIMER Slow
Slow.MILLISECONDS=400
Slow.ENABLED=1
[Zero_Tick]
Zero.ENABLED=0
MESSAGE "zero woke up"
[Negative_Tick]
MESSAGE "never"
[Tiny_Tick]
INC TinyTicks
IF TinyTicks=3 THEN
Tiny.ENABLED=0
ENDIF
[Slow_Tick]
// The first tick shortens the interval for the following ones.
Slow.MILLISECONDS=100
INC SlowTicks
IF SlowTicks=3 THEN
Slow.ENABLED=0
Zero.MILLISECONDS=300
ENDIF
[First]
TinyTicks=0
SlowTicks=0
