[Start]
MESSAGE "a dialog"
CLOSELAUNCHER
[Launcher_Close]
ERROR "closing"
