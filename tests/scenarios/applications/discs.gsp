// Disc requests: the identifier is DiscID.txt's text, trimmed and in upper case.
[First]
SETTITLE "Wrenfold"
// The launcher's own disc is there: no dialog.
REQUESTDISC " wrenfold one ","Insert disc one"
MESSAGE RequestedDiscAvailable
// Disc two is in F:, which REQUESTDISK does not look at; OK asks again.
REQUESTDISK "cd-two","Insert disc two"
MESSAGE RequestedDiskAvailable
// Any drive: found in F: without a dialog.
REQUESTDISKANYDRIVE " CD-TWO ","Insert disc two"
MESSAGE RequestedDiskAvailable
// Two lines are matched only by the same line break.
REQUESTDISCANYDRIVE "Line one Line two","Insert the two-line disc"
MESSAGE RequestedDiscAvailable
[AutoCreate]
// A blank identifier matches a DiscID.txt of blanks only (drive C: here).
REQUESTDISCANYDRIVE "","Insert any disc"
MESSAGE RequestedDiscAvailable
// A disc inserted while the dialog is open is found when OK is pressed.
REQUESTDISCANYDRIVE "Wrenfold Three","Insert disc three"
MESSAGE RequestedDiscAvailable
// A wrong count is a parameter error here, and no result is set.
REQUESTDISC "one","two","three"
[Start]
REQUESTDISC "only one"
