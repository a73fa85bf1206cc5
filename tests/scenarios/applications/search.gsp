// Where the search looks first: the Start menu, then Program Files, then every
// fixed drive from A: to Z: (a network drive is never searched). Each finding
// is recorded, so INSTALLED turns 1.
[First]
CDNumber="S"
NEWAPPLICATION Paint
Paint.UNIQUENUMBER="1"
Paint.UNIQUEFILENAME="Paint.ID"
Paint.FILETORUN="paint.exe"
Paint.LAUNCH
MESSAGE Paint.INSTALLED
NEWAPPLICATION Atlas
Atlas.UNIQUENUMBER="2"
Atlas.UNIQUEFILENAME="atlas.id"
Atlas.FILETORUN="atlas.exe"
Atlas.LAUNCH
NEWAPPLICATION Second
Second.UNIQUENUMBER="3"
Second.UNIQUEFILENAME="second.exe"
Second.FILETORUN=".\second.exe"
Second.FILETORUNPARAMETERS="!!file to run drive!! !!launcher exe!! !!file to run exe!!"
Second.LAUNCH
// Only on CD-ROM and network drives: not found; the installer runs and
// nothing is recorded.
NEWAPPLICATION Missing
Missing.UNIQUENUMBER="4"
Missing.UNIQUEFILENAME="tool.com"
Missing.INSTALLERFILENAME="setup.exe"
Missing.LAUNCH
MESSAGE Missing.INSTALLED
