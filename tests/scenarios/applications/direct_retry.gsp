// The program is not on the disc in the drive: the user may change discs and
// retry, or cancel without a further message.
[First]
NEWAPPLICATION Game
Game.DIRECTFROMCD=1
Game.DIRECTFROMCDFILENAME="Apps\run.exe"
Game.CLOSELAUNCHERAFTERRUNNING=1
Game.LAUNCH
MESSAGE "cancelled"
Game.LAUNCH
[Launcher_Close]
MESSAGE "closing after the start"
