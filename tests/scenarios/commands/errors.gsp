[First]
MESSAGE
[AutoCreate]
MESSAGE First
[Start]
FROBNICATE 1,2
