[First]
MESSAGE "caption is the title, one blank at first"
SETTITLE "My Disc"
MESSAGE "caption follows the title"
MESSAGE 42
ERROR "an error box"
ERROR -7
WARNING "a warning box"
N=3
S="from a variable"
WARNING N
MESSAGE S
MINIMIZELAUNCHER
MINIMIZELAUNCHER ignored, parameters
ENDIF anything at all
[AutoCreate]
SETTITLE 5
[Start]
MESSAGE "one","two"
