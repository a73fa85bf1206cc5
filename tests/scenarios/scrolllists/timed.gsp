// A timed move: the items glide over 400 ms of the view's clock, _Change runs
// when the move starts, and a further move during the glide starts from where
// the items are.
[Start]
NEWWINDOW W
W.WIDTH=200
W.HEIGHT=100
NEWGRAPHIC V,W
V.WIDTH=100
V.HEIGHT=32
NEWGRAPHIC A,V
NEWGRAPHIC B,V
B.LEFT=100
NEWGRAPHIC C,V
C.LEFT=200
NEWSCROLLTOLIST L,V,A,B,C
W.SHOW
L.FIRST
L.SCROLLTO B,400
MESSAGE B.LEFT
NEWTIMER Look
Look.MILLISECONDS=200
Look.ENABLED=1
[First]
Looks=0
[Look_Tick]
INC Looks
Where=""
ADD Where,"A at ",A.LEFT,", B at ",B.LEFT,", C at ",C.LEFT
MESSAGE Where
IF Looks=3 THEN
L.PREVIOUS 400
ENDIF
IF Looks=6 THEN
Look.ENABLED=0
ENDIF
[L_Change]
MESSAGE L.CURRENTNO
