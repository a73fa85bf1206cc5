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
// Halvings truncate toward zero, also for odd and negative sizes: -7 / 2 is
// -3 and -3 / 2 is -1, so the item lands at -3 - 2 = -5, 4 + 1 = 5.
NEWGRAPHIC OddView,W
OddView.WIDTH=-7
OddView.HEIGHT=9
NEWGRAPHIC OddItem,OddView
OddItem.WIDTH=5
OddItem.HEIGHT=-3
NEWSCROLLTOLIST Odd,OddView,OddItem
Odd.FIRST
Where=""
ADD Where,OddItem.LEFT,",",OddItem.TOP
MESSAGE Where
[Show]
Cur=L.CURRENT
Where=""
ADD Where,L.CURRENTNO,": A at ",A.LEFT,",",A.TOP,", B at ",B.LEFT,", C at ",C.LEFT
MESSAGE Where
[L_Change]
MESSAGE "changed"
