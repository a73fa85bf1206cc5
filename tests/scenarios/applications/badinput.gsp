// Odd texts reach the system as they stand and never upset the launcher.
[First]
NEWAPPLICATION Game
Game.DIRECTFROMCD=1
Game.DIRECTFROMCDFILENAME="Apps\run.exe"
// An unbalanced quote in the parameters.
Game.DIRECTFROMCDPARAMETERS="/name=""unterminated"
Game.LAUNCH
Game.LAUNCHANDWAIT
// A program path that opens a quote and never closes it.
RUNEXECUTABLEANDWAIT """E:\Apps\run.exe","/x"
RUNEXECUTABLEANDWAIT """E:\Apps\run.exe""","/x"
// Placeholders doubled six times: each one replaced once, nothing rescanned.
P="!!launcher exe!!"
ADD P,P
ADD P,P
ADD P,P
ADD P,P
ADD P,P
ADD P,P
CDNumber="B"
NEWAPPLICATION Chess
Chess.UNIQUENUMBER="1"
Chess.UNIQUEFILENAME="chess.id"
Chess.FILETORUN="chess.exe"
Chess.FILETORUNPARAMETERS=P
Chess.LAUNCH
[Start]
// A binary DiscID.txt (F:), an empty one (G:) and none at all (H:): no match,
// no error, one request dialog.
REQUESTDISCANYDRIVE "Wrenfold Two","Insert disc two"
MESSAGE RequestedDiscAvailable
// An empty identifier matches the empty DiscID.txt in G:.
REQUESTDISCANYDRIVE "","Insert any disc"
MESSAGE RequestedDiscAvailable
