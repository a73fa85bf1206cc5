// A window that keeps itself centred on an 800 x 600 screen.
[Start]
NEWWINDOW Main
Main.WIDTH=200
Main.HEIGHT=101
Main.KEEPCENTERED=1
Main.SHOW
[Main_Click]
// LEFT is ignored, the percentage moves it; within 250 ms it is back
Main.LEFT=0
Main.LEFTASPERCENTAGEOFSCREENWIDTH=10
Main.WIDTH=300
