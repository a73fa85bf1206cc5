[First]
X=5
S="Text ""quoted"" here"
MESSAGE X
MESSAGE S
X=7
MESSAGE X
Y =5
MESSAGE "Y with a blank is another name"
IF Y =5 THEN
MESSAGE "the name with a blank is found with its blank"
ENDIF
MESSAGE Y
[AutoCreate]
O=First
IF O=First THEN
MESSAGE "an object variable refers to the procedure"
ENDIF
O=AutoCreate
X="A"
[Start]
S=1
