// A shaped window takes clicks only inside its outline; outside it the window
// behind gets them. A second load replaces the outline.
[Start]
NEWWINDOW Back
Back.WIDTH=300
Back.HEIGHT=300
Back.SHOW
NEWWINDOW Main
Main.WIDTH=100
Main.HEIGHT=60
Main.LOADSHAPE "fixtures\shape.rgn"
Main.SHOW
[Main_Click]
MESSAGE "Main"
Main.LOADSHAPE "fixtures\pack.dat:SHAPE.RGN"
[Back_Click]
MESSAGE "Back"
