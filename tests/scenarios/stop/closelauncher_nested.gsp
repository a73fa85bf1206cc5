[First]
MESSAGE "first"
[Start]
Sub
MESSAGE "not reached: the stop ends Start too"
[Sub]
CLOSELAUNCHER
MESSAGE "not reached"
[Launcher_Close]
MESSAGE "Launcher_Close runs once"
