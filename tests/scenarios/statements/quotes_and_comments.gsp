[First]
MESSAGE "a // inside quotes is text" // and this is a comment
message "case kept inside quotes, command in small letters"
MESSAGE "ends open
[AutoCreate]
MESSAGE "a, b" // one parameter: the comma is inside quotes
MESSAGE "a","b"
[Start]
S="x=y"
MESSAGE S
