// SAVETOINI and LOADFROMINI keep values in section "Storage" of Wrenfold.ini,
// here a file partly written by hand; ini_again.gsp reads them in a later run.
[First]
Volume=0
Name="nobody"
Limit=0
LOADFROMINI "VOLUME",Volume
LOADFROMINI "name",Name
LOADFROMINI "HexLimit",Limit
MESSAGE Volume
MESSAGE Name
MESSAGE Limit
// Missing keys, and text that is no number, leave the variable as it was.
Missing=41
LOADFROMINI "Missing",Missing
LOADFROMINI "Name",Missing
MESSAGE Missing
Key="Level"
SAVETOINI Key,12
SAVETOINI "Player","Grace Hopper"
SAVETOINI "Name",5
LOADFROMINI Key,Missing
MESSAGE Missing
[AutoCreate]
LOADFROMINI "Volume",Undeclared
[Start]
LOADFROMINI 5,Volume
