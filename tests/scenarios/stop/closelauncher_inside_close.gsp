[Start]
CLOSELAUNCHER
[Launcher_Close]
MESSAGE "closing"
CLOSELAUNCHER
MESSAGE "not reached: the inner CLOSELAUNCHER requests the stop"
