// An application whose CDID is set runs only from the disc with that identifier
// in the launcher's drive.
[First]
SETTITLE "Wrenfold"
NEWAPPLICATION Game
Game.DIRECTFROMCD=1
Game.DIRECTFROMCDFILENAME="Apps\run.exe"
Game.INSERTCDMESSAGE="Please insert disc two"
// Blank: no check at all.
Game.CDID=" "
Game.LAUNCH
// The wrong disc: the request is cancelled and nothing else is shown.
Game.CDID="cd-two"
Game.LAUNCH
// The right disc goes in while the request is open.
Game.LAUNCH
[Start]
// The check runs again before an installer, without a dialog while the disc
// is there; taking it out while the installer is missing is only noticed as a
// missing installer.
CDNumber="1"
NEWAPPLICATION Atlas
Atlas.CDID="CD-TWO"
Atlas.UNIQUENUMBER="1"
Atlas.UNIQUEFILENAME="nowhere.id"
Atlas.INSTALLERFILENAME="DRIVE ROOT:Apps\setup.exe"
Atlas.LAUNCH
