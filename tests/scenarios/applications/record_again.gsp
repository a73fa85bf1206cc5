// The second run finds what the first recorded.
[First]
CDNumber="5"
NEWAPPLICATION Chess
Chess.UNIQUENUMBER="4"
Chess.UNIQUEFILENAME="chess.id"
Chess.FILETORUN="chess.exe"
MESSAGE Chess.INSTALLED
Chess.LAUNCH
