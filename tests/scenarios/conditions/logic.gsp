[First]
X=1
Y=2
Z=3
IF X=1 AND Y=2 OR Z=9 THEN
MESSAGE "((X=1 and Y=2) or Z=9)"
ENDIF
IF X=9 AND Y=2 OR Z=3 THEN
MESSAGE "left to right: (false and true) or true"
ENDIF
IF X=9 OR Y=2 AND Z=9 THEN
MESSAGE "not reached: (false or true) and false"
ENDIF
IF X=1 XOR Y=2 THEN
MESSAGE "not reached: true xor true"
ENDIF
IF X=1 xor Y=3 THEN
MESSAGE "operators in any case"
ENDIF
IF X<>2 AND X<2 AND X<=1 AND Y>1 AND Y>=2 THEN
MESSAGE "all operators"
ENDIF
IF X=-1 OR X>-5 THEN
MESSAGE "negative numbers"
ENDIF
[AutoCreate]
S="ABC"
IF S="abc" THEN
MESSAGE "not reached: case matters"
ENDIF
IF S>"AB" AND S<"ABD" AND S="ABC" THEN
MESSAGE "byte order, prefix is smaller"
ENDIF
IF S="A B" OR S<>"A=B C" THEN
MESSAGE "blanks and operators inside quotes"
ENDIF
IF First=First AND First<>Start THEN
MESSAGE "objects compare by identity"
ENDIF
IF First<Start OR 1=1 THEN
MESSAGE "an object order error is forgotten when the condition ends true"
ENDIF
IF First<Start THEN
ENDIF
[Start]
IF X="1" THEN
ENDIF
