// Every operand is evaluated before the command decides: a conversion error in a
// later operand shows even after one that is not a number.
[First]
N=10
SUB N,"a",-
[AutoCreate]
S="s"
ADD S,First,99999999999
[Start]
MESSAGE N
MESSAGE S
ADD N,"a",2
