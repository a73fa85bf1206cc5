[First]
MESSAGE "unbalanced "" inside" "
[AutoCreate]
X=1.5
[Start]
MESSAGE "\"backslashes\" \\ and quotes in the trace"
