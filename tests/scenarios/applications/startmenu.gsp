// Start-menu entries (sample9.lnk points at C:\AnonymusBrowser-v2.0\
// AnonymusBrowser.exe with the arguments "no_ipcheck no_resize"), and shortcuts
// beside an installed application.
[First]
NEWAPPLICATION Entry
Entry.INSTALLERFILENAME="setup.exe"
Entry.FILETORUNPARAMETERS="/from-menu"
// The leading "\" goes and "programs\" matches in any case.
Entry.FILETORUN="START MENU:\Programs\Tools\sample9.lnk"
Entry.LAUNCH
Entry.FILETORUN="START MENU:programs\Tools\SAMPLE9.LNK"
Entry.LAUNCHANDWAIT
// Not in the user's Start menu: the all-users Programs folder has it.
Entry.FILETORUN="START MENU:Programs\Shared\Shared.txt"
Entry.LAUNCH
// Found by name anywhere below the Start menu; a document opens directly.
Entry.FILETORUN="START MENU:Guide.txt"
Entry.LAUNCH
// A shortcut whose target is gone, and an entry that does not exist: the
// installer runs instead.
Entry.FILETORUN="START MENU:Programs\Broken\microsoft_example.lnk"
Entry.LAUNCH
Entry.FILETORUN="START MENU:Nowhere.lnk"
Entry.LAUNCH
[AutoCreate]
CDNumber="1"
NEWAPPLICATION Browser
Browser.UNIQUENUMBER="5"
Browser.UNIQUEFILENAME="browser.id"
Browser.FILETORUNPARAMETERS="/not-used"
Browser.INSTALLERFILENAME="setup.exe"
Browser.FILETORUN="SHORTCUT:sample9.lnk"
Browser.LAUNCH
Browser.LAUNCHANDWAIT
// Without its extension the shortcut file is not there: the installer runs.
Browser.FILETORUN="SHORTCUT:sample9"
Browser.LAUNCH
[Start]
Entry.FILETORUN="START MENU:Programs\Tools\sample9.lnk"
Entry.CLOSELAUNCHERAFTERRUNNING=1
Entry.LAUNCHANDWAIT
MESSAGE "not reached"
[Launcher_Close]
MESSAGE "closing"
