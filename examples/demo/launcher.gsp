// Demo disc: a tiny launcher script. Run it with scripts/run-demo.sh.
[First]
LAUNCHERID="Wrenfold Demo Disc"
Visits=0
[AutoCreate]
SETTITLE "Wrenfold Demo Disc"
[Start]
MESSAGE "Welcome to the demo disc."
CountDown
[CountDown]
// There are no loops: a procedure calls itself.
INC Visits
Greeting="Visit "
ADD Greeting,Visits," of 3"
IF Visits<3 THEN
MESSAGE Greeting
CountDown
ENDIF
IF Visits=3 THEN
WARNING "Done counting; closing the launcher."
CLOSELAUNCHER
ENDIF
[Launcher_Close]
MESSAGE "Goodbye."
