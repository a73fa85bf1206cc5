[First]
Helper.ANYTHING
MESSAGE "a dot after a procedure name still calls it"
X=1
X.SHOW
[AutoCreate]
V=First
V.SHOW
[Start]
NOSUCH.SHOW
[Helper]
MESSAGE "Helper ran"
