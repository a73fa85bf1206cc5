[First]
MESSAGE "before the guard"
LAUNCHERID="Demo"
MESSAGE "not reached"
[AutoCreate]
MESSAGE "not reached"
[Launcher_Close]
MESSAGE "another launcher runs"
