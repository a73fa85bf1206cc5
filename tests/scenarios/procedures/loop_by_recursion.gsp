// Scripts loop by recursion: 50 rounds must work.
[Start]
I=0
Loop
MESSAGE I
[Loop]
INC I
IF I<50 THEN
Loop
ENDIF
