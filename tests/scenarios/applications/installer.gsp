// An application that is not installed runs its installer. The part before the
// first colon picks the folder: DRIVE ROOT is the drive's root, anything else
// (LAUNCHER PATH, a drive letter, nothing) the launcher's folder.
[First]
CDNumber="1"
NEWAPPLICATION Atlas
Atlas.UNIQUEFILENAME="nowhere.id"
Atlas.UNIQUENUMBER="7"
Atlas.FILETORUN="atlas.exe"
Atlas.INSTALLERFILENAME="DRIVE ROOT:Setup\setup.exe"
Atlas.LAUNCH
Atlas.INSTALLERFILENAME=" drive root :Setup\setup.exe"
Atlas.LAUNCH
Atlas.INSTALLERFILENAME="LAUNCHER PATH:setup.exe"
Atlas.LAUNCH
Atlas.INSTALLERFILENAME="setup.exe"
Atlas.LAUNCH
Atlas.INSTALLERFILENAME="C:\Setup\setup.exe"
Atlas.LAUNCH
// An installer is never recorded and never closes the launcher.
Atlas.CLOSELAUNCHERAFTERRUNNING=1
Atlas.LAUNCHANDWAIT
MESSAGE Atlas.INSTALLED
[AutoCreate]
// A package opens through the shell, but cannot be waited for.
Atlas.INSTALLERFILENAME="package.msi"
Atlas.LAUNCH
Atlas.LAUNCHANDWAIT
[Start]
// Missing installer: Retry looks again, Cancel ends quietly.
Atlas.INSTALLERFILENAME="DRIVE ROOT:missing.exe"
Atlas.LAUNCH
MESSAGE "done"
