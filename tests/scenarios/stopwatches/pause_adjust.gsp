// Stopwatches over virtual time: a step timer drives one stopwatch through
// start, pause, unpause, reset and adjustment, and shows what it reads.
[Start]
NEWSTOPWATCH Watch
MESSAGE Watch.MILLISECONDS
Watch.START
NEWTIMER Step
Step.MILLISECONDS=100
Step.ENABLED=1
[First]
I=0
[Step_Tick]
INC I
// 100 ms after START: running.
IF I=1 THEN
MESSAGE Watch.MILLISECONDS
Watch.PAUSE
ENDIF
// Paused for 200 ms: no time counted, not active.
IF I=3 THEN
MESSAGE Watch.MILLISECONDS
MESSAGE Watch.ACTIVE
MESSAGE Watch.PAUSED
Watch.UNPAUSE
ENDIF
// 100 ms more after UNPAUSE.
IF I=4 THEN
MESSAGE Watch.MILLISECONDS
Watch.RESET
MESSAGE Watch.MILLISECONDS
MESSAGE Watch.ACTIVE
Watch.START
ENDIF
// START after RESET counts from 0 again.
IF I=5 THEN
MESSAGE Watch.MILLISECONDS
Watch.STOP
ENDIF
// Stopped: nothing counted. PAUSE then UNPAUSE keeps it stopped.
IF I=6 THEN
MESSAGE Watch.MILLISECONDS
Watch.PAUSE
Watch.UNPAUSE
ENDIF
IF I=7 THEN
MESSAGE Watch.ACTIVE
MESSAGE Watch.MILLISECONDS
Watch.RESET
Watch.ADJUSTMILLISECONDS -500
MESSAGE Watch.MILLISECONDS
Watch.ADJUSTMILLISECONDS 2000
ENDIF
// The property writes: ACTIVE starts and stops, PAUSED pauses and resumes,
// START on a paused stopwatch runs it and clears PAUSED.
IF I=8 THEN
Watch.ACTIVE=1
ENDIF
IF I=9 THEN
MESSAGE Watch.MILLISECONDS
Watch.PAUSED=7
MESSAGE Watch.PAUSED
ENDIF
IF I=10 THEN
Watch.START
MESSAGE Watch.PAUSED
MESSAGE Watch.ACTIVE
ENDIF
IF I=11 THEN
Watch.ACTIVE=0
MESSAGE Watch.MILLISECONDS
Step.ENABLED=0
ENDIF
