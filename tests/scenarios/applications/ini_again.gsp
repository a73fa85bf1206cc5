[First]
Level=0
Player=""
Name=""
LOADFROMINI "level",Level
LOADFROMINI "PLAYER",Player
LOADFROMINI "Name",Name
MESSAGE Level
MESSAGE Player
MESSAGE Name
[Start]
SAVETOINI "only one"
