[First]
CLOSELAUNCHER
MESSAGE "not reached"
[AutoCreate]
MESSAGE "not reached: the launcher has closed"
