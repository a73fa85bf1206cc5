// The launcher closes while a window runs its animated hide: the window is
// released under the running hide, which stops, and nothing runs after it.
[Start]
NEWWINDOW Main
Main.WIDTH=100
Main.HEIGHT=80
Main.SHOW
NEWWINDOW Closer
Closer.LEFT=500
Closer.WIDTH=10
Closer.HEIGHT=10
Closer.CLOSEAFTER=150
Closer.SHOW
[Main_Click]
Main.POSHHIDE
MESSAGE "not reached"
[Closer_Hide]
CLOSELAUNCHER
MESSAGE "not reached either"
[Launcher_Close]
MESSAGE "closing"
