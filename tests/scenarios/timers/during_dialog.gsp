// A timer keeps ticking while a modal dialog is open; each tick is a call of
// its own, and a tick that opens a dialog of its own is ticked into as well.
[Start]
NEWTIMER Blink
Blink.MILLISECONDS=300
Blink.ENABLED=1
MESSAGE "open for a second"
MESSAGE Ticks
Blink.ENABLED=0
[AutoCreate]
Ticks=0
[Blink_Tick]
INC Ticks
IF Ticks=2 THEN
MESSAGE "a box from the second tick"
ENDIF
