// DRAG from a window's own press: the window follows the pointer until the
// button goes up, and timers go on meanwhile. A window that keeps itself centred
// does not move, and a DRAG without a pressed button returns at once.
[Start]
NEWWINDOW Main
Main.LEFT=100
Main.TOP=100
Main.WIDTH=200
Main.HEIGHT=100
Main.SHOW
NEWWINDOW Pad
Pad.LEFT=600
Pad.WIDTH=10
Pad.HEIGHT=10
Pad.CLOSEAFTER=50
Pad.SHOW
[Main_MouseDown]
Main.DRAG
MESSAGE Main.LEFT
Main.DRAG 1
[Main_MouseUp]
[Main_MouseMove]
[Pad_Hide]
Pad.CLOSEAFTER=0
Pad.SHOW
[Pad_Click]
Main.KEEPCENTERED=1
Main.DRAG
MESSAGE "not dragged"
