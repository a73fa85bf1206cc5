// The installed-application record: keys CDNumber-UniqueNumber, and the older
// form without "-"; a record whose file name does not fit leads to a search,
// whose finding is recorded for the next run (record_again.gsp).
[First]
NEWAPPLICATION App
App.UNIQUENUMBER="9"
App.UNIQUEFILENAME="paint.id"
App.FILETORUN="paint.exe"
App.INSTALLERFILENAME="setup.exe"
MESSAGE App.INSTALLED
App.LAUNCH
CDNumber="1"
MESSAGE App.INSTALLED
// The older key "19" names Program Files; a search would take the Start menu.
App.LAUNCH
App.DIRECTFROMCD=1
MESSAGE App.INSTALLED
[AutoCreate]
// Another disc, the same unique number, its own entry "2-9".
CDNumber="2"
App.DIRECTFROMCD=0
App.UNIQUEFILENAME="atlas.id"
App.FILETORUN="..\Tools\tool.exe"
App.FILETORUNPARAMETERS="/data=!!LAUNCHER PATH!!data /in=!!File To Run Path!!"
App.LAUNCHANDWAIT
// The entry "3-9" names a file that has gone: still installed, and launching
// it runs the installer.
CDNumber="3"
MESSAGE App.INSTALLED
App.LAUNCH
[Start]
// No entry for "5-4": the search finds the first chess.id on the fixed drives.
CDNumber="5"
NEWAPPLICATION Chess
Chess.UNIQUENUMBER="4"
Chess.UNIQUEFILENAME="CHESS.ID"
Chess.FILETORUN="chess.exe"
MESSAGE Chess.INSTALLED
Chess.LAUNCH
MESSAGE Chess.INSTALLED
