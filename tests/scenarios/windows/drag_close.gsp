// The launcher closes during a window's drag (another window's close timer
// ends it): the dragged window is released under the drag, which ends, and its
// press handler runs nothing further.
[Start]
NEWWINDOW Main
Main.WIDTH=100
Main.HEIGHT=100
Main.SHOW
NEWWINDOW Closer
Closer.LEFT=500
Closer.WIDTH=10
Closer.HEIGHT=10
Closer.CLOSEAFTER=50
Closer.SHOW
[Main_MouseDown]
Main.DRAG
MESSAGE "not reached"
[Closer_Hide]
CLOSELAUNCHER
