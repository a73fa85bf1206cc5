// Show and hide events, SHOWMODAL, VISIBLE, and the close timer.
[Start]
NEWWINDOW Main
Main.WIDTH=200
Main.HEIGHT=100
Main.SHOW 1,2,"ignored"
Main.SHOWMODAL
Main.VISIBLE=1
Main.HIDE
// armed while hidden: the countdown starts only at the next show
Main.CLOSEAFTER=300
NEWWINDOW Button
Button.LEFT=500
Button.WIDTH=50
Button.HEIGHT=50
Button.CLOSEAFTER=-5
Button.SHOW
[Main_Show]
MESSAGE Main.VISIBLE
[Main_Hide]
MESSAGE Main.VISIBLE
[Button_Click]
Main.SHOW
[Button_Hide]
[Main_Click]
Main.HIDE
