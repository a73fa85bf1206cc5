[First]
S="abc"
S
[AutoCreate]
Helper extra text
[Start]
NOSUCH.LEFT=10
[Helper]
MESSAGE "not reached"
