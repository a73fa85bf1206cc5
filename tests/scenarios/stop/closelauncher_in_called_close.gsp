[Start]
Launcher_Close
MESSAGE "not reached: the stop ends Start too"
[Launcher_Close]
MESSAGE "Launcher_Close called like any procedure"
Helper
MESSAGE "not reached"
[Helper]
CLOSELAUNCHER
MESSAGE "not reached: inside Launcher_Close the command only requests the stop"
