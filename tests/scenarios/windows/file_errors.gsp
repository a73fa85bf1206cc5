// A file a command cannot read (missing, damaged, a missing compound member, bad
// shape data) ends the running chain with the standard error box; the launcher
// goes on and later events run. During the start sequence such an error also
// ends the sequence: Start does not run.
[First]
N=0
NEWWINDOW Main
Main.WIDTH=400
Main.HEIGHT=40
NEWGRAPHIC Pic,Main
Main.SHOW
[AutoCreate]
Pic.LOADFRAME 1,"fixtures\missing.bmp"
MESSAGE "not reached"
[Start]
MESSAGE "not reached either"
[Main_Click]
RunCase
MESSAGE "not reached"
[RunCase]
INC N
IF N=1 THEN
Pic.LOADFRAME 1,"fixtures\damaged.bmp"
ENDIF
IF N=2 THEN
Pic.LOADMASK 1,"fixtures\not-an-image.bmp"
ENDIF
IF N=3 THEN
Pic.LOADHOTSPOT 1,"fixtures\pack.dat:missing.bmp"
ENDIF
IF N=4 THEN
Pic.LOADFRAME 1,"nowhere.dat:halves.bmp"
ENDIF
IF N=5 THEN
Main.LOADSHAPE "fixtures\bad-checksum.rgn"
ENDIF
IF N=6 THEN
Main.LOADSHAPE "fixtures\halves.bmp"
ENDIF
IF N=7 THEN
// the file after a parameter error is still loaded, then the error shows
Pic.LOADFRAME 1,5,"fixtures\green.bmp"
ENDIF
IF N=8 THEN
Pic.LOADFRAME 0,"fixtures\green.bmp"
ENDIF
MESSAGE "case done"
