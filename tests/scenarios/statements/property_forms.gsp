[First]
X=1
X.LEFT=10
[AutoCreate]
X.LEFT = 10
[Start]
First.LEFT=10
