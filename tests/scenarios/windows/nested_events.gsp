// Event procedures that raise events of their own window: a _Show that hides
// and a _Hide that shows again would nest without end; the nesting stops with
// an error and the launcher goes on. SHOWMODAL from the window's own _Show hides
// it at once.
[Start]
NEWWINDOW Main
Main.WIDTH=10
Main.HEIGHT=10
NEWWINDOW Modal
Modal.LEFT=100
Modal.WIDTH=10
Modal.HEIGHT=10
Modal.SHOW
MESSAGE Modal.VISIBLE
Main.SHOW
MESSAGE "not reached"
[Main_Show]
Main.HIDE
[Main_Hide]
Main.SHOW
[Modal_Show]
Modal.SHOWMODAL
[Modal_Hide]
Modal.SHOWMODAL
