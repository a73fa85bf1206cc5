// An application run straight from the launcher's disc (E:): any drive or
// leading "\" in its file name is replaced by the launcher's drive.
[First]
NEWAPPLICATION Game
Game.DIRECTFROMCD=1
Game.DIRECTFROMCDFILENAME="D:\Apps\run.exe"
Game.DIRECTFROMCDPARAMETERS="/fast !!launcher drive!!"
Game.LAUNCH
Game.DIRECTFROMCDFILENAME="\Apps\run.exe"
Game.DIRECTFROMCDPARAMETERS=""
Game.LAUNCH
Game.DIRECTFROMCDFILENAME="Apps\run.exe"
Game.LAUNCHANDWAIT
// A document opens through the shell; a waited start needs a program.
Game.DIRECTFROMCDFILENAME="Apps\notes.txt"
Game.LAUNCH
Game.LAUNCHANDWAIT
MESSAGE "launches done"
[Start]
NEWAPPLICATION Quick
Quick.DIRECTFROMCD=1
Quick.DIRECTFROMCDFILENAME="apps\TOOL.COM"
Quick.CLOSELAUNCHERAFTERRUNNING=1
Quick.LAUNCHANDWAIT
MESSAGE "not reached: the launcher closes after the program ended"
[Launcher_Close]
MESSAGE "closing"
