[First]
S="x"
ADD S,"a,b","c"""
MESSAGE S
ADD S,,"z"
[AutoCreate]
N=1
ADD N, 2
[Start]
N=1
ADD N,2,
MESSAGE N
