// Enter, exit and move between a window's background, a graphic on it, a child
// graphic, and a second window lying over the first.
[Start]
NEWWINDOW Main
Main.LEFT=100
Main.TOP=100
Main.WIDTH=300
Main.HEIGHT=200
NEWGRAPHIC Logo,Main
Logo.LEFT=50
Logo.TOP=50
Logo.FRAMEWIDTH=100
Logo.FRAMEHEIGHT=60
Logo.WIDTH=100
Logo.HEIGHT=60
NEWGRAPHIC Badge,Logo
Badge.LEFT=10
Badge.TOP=10
Badge.FRAMEWIDTH=20
Badge.FRAMEHEIGHT=20
NEWWINDOW Over
Over.LEFT=350
Over.TOP=120
Over.WIDTH=100
Over.HEIGHT=50
Main.SHOW
Over.SHOW
[Main_MouseEnter]
[Main_MouseExit]
[Main_MouseMove]
[Logo_MouseEnter]
[Logo_MouseExit]
[Logo_MouseMove]
[Badge_MouseEnter]
[Badge_MouseExit]
[Badge_MouseMove]
[Over_MouseEnter]
[Over_MouseExit]
[Over_MouseMove]
[Main_MouseDown]
[Logo_MouseDown]
[Logo_MouseUp]
[Logo_Click]
[Main_Click]
