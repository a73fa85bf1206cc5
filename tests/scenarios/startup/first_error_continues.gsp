[First]
Helper
MESSAGE "not reached"
[Helper]
NOSUCHCOMMAND
[AutoCreate]
MESSAGE "AutoCreate still runs"
[Start]
MESSAGE "Start still runs"
