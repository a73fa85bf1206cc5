[Start]
N=0
Deep
MESSAGE "not reached"
[AutoCreate]
MESSAGE "before"
[Deep]
INC N
Deep
[Launcher_Close]
