// Index and _Change rules of a three-item list inside a 100 x 60 viewport:
// A (40 wide at 0), B (40 wide at 50) and C (20 wide at 100), all 32 high.
// The first move fires no _Change; every later move that changes the item
// fires it once, when the move starts.
[Start]
NEWWINDOW W
NEWGRAPHIC V,W
V.WIDTH=100
V.HEIGHT=60
NEWGRAPHIC A,V
A.WIDTH=40
NEWGRAPHIC B,V
B.LEFT=50
B.WIDTH=40
NEWGRAPHIC C,V
C.LEFT=100
C.WIDTH=20
NEWSCROLLTOLIST L,V,A,B,C
MESSAGE L.CURRENTNO
Cur=L.CURRENT
MESSAGE Cur.LEFT
L.NEXT
Show
L.NEXT
Show
L.LAST
Show
L.NEXT
L.SCROLLTO 0
L.SCROLLTO 9
L.SCROLLTO -2147483648
L.SCROLLTO A
Show
L.SCROLLTO V,400
L.PREVIOUS
L.FIRST 100
MESSAGE L.CURRENTNO
[Show]
Cur=L.CURRENT
Where=""
ADD Where,L.CURRENTNO,": A at ",A.LEFT,",",A.TOP,", B at ",B.LEFT,", C at ",C.LEFT
MESSAGE Where
[L_Change]
MESSAGE "changed"
