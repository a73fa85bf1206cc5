[First]
S="n="
N=12
T="!"
ADD S,N,T
MESSAGE S
ADD N,1,2,-20
MESSAGE N
ADD S,"x"
MESSAGE S
[AutoCreate]
N=1
S="s"
ADD N,S
[Start]
MESSAGE N
ADD N
