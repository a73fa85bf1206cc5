[First]
=5
[AutoCreate]
.SHOW
[Start]
MESSAGE "still running"
