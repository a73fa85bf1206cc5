// A disc for the end-to-end run of the Windows launcher: one shaped window at
// 100,100 (two blocks, x 0-40 and 60-100, with a gap between them) and a green
// graphic at x 30-70, y 20-40 that spans the gap, so the shape cuts it in two; a
// click on the graphic shows a message.
[AutoCreate]
SETTITLE "Wrenfold E2E"
[Start]
NEWWINDOW Main
Main.LEFT=100
Main.TOP=100
Main.WIDTH=100
Main.HEIGHT=60
NEWGRAPHIC Pic,Main
Pic.LEFT=30
Pic.TOP=20
Pic.LOADFRAME 1,"green.bmp"
Main.LOADSHAPE "shape.rgn"
Main.SHOW
[Pic_Click]
MESSAGE "Clicked the green graphic."
