// Mouse events over a graphic with a hotspot map are raised under the hotspot
// object that names the colour under the pointer; a colour that no hotspot object
// names drops the event altogether, and the graphic itself never gets it.
[Start]
NEWWINDOW Main
Main.WIDTH=200
Main.HEIGHT=100
NEWGRAPHIC Pic,Main
Pic.LEFT=10
Pic.TOP=10
Pic.LOADFRAME 1,"fixtures\halves.bmp"
Pic.LOADHOTSPOT 1,"fixtures\hotspots.bmp"
NEWHOTSPOT RedSpot,255,Pic
// two hotspot objects for black: the first in name order wins
NEWHOTSPOT ZBlack,0,Pic
NEWHOTSPOT ABlack,0,Pic
// a graphic without a hotspot map raises its events under its own name
NEWGRAPHIC Plain,Main
Plain.LEFT=100
Plain.TOP=10
Plain.LOADFRAME 1,"fixtures\green.bmp"
Main.SHOW
[Main_MouseEnter]
[Main_MouseExit]
[RedSpot_MouseEnter]
[RedSpot_MouseExit]
[RedSpot_MouseMove]
[RedSpot_MouseDown]
[RedSpot_MouseUp]
[RedSpot_Click]
[ABlack_MouseEnter]
[ZBlack_MouseEnter]
[Pic_MouseEnter]
[Pic_MouseMove]
[Pic_MouseDown]
[Pic_Click]
[Plain_MouseEnter]
[Plain_Click]
