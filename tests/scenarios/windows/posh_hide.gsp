// The animated hide: the window shrinks toward its centre for 400 ms while other
// events go on, hides, and is back at its old place and size for the next show.
[Start]
NEWWINDOW Main
Main.LEFT=10
Main.TOP=20
Main.WIDTH=101
Main.HEIGHT=40
Main.SHOW
NEWWINDOW Other
Other.LEFT=500
Other.WIDTH=10
Other.HEIGHT=10
Other.CLOSEAFTER=200
Other.SHOW
Main.POSHHIDE
MESSAGE Main.VISIBLE
Main.SHOW
[Main_Hide]
[Main_Show]
[Other_Hide]
