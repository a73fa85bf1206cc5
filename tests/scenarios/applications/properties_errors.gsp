// Refused property writes, and NEWAPPLICATION's parameter count.
[First]
NEWAPPLICATION App
App.INSTALLED=1
[AutoCreate]
App.DIRECTFROMCD="1"
[Start]
NEWAPPLICATION
