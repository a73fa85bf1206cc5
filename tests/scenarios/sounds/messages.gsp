// Each tick of Case runs one faulty statement about sounds; the error ends
// only that tick's call.
[Start]
NEWSOUND Snd
NEWTIMER Case
Case.MILLISECONDS=100
Case.ENABLED=1
[First]
I=0
[Case_Tick]
INC I
IF I=1 THEN
NEWSOUND
ENDIF
IF I=2 THEN
NEWSOUND A,B
ENDIF
IF I=3 THEN
Snd.LOAD
ENDIF
IF I=4 THEN
Snd.LOAD "beep.wav","beep.wav"
ENDIF
IF I=5 THEN
Snd.LOAD 5
ENDIF
IF I=6 THEN
Snd.LOAD Snd
ENDIF
// A missing member or compound file is reported, unlike a missing plain file.
IF I=7 THEN
Snd.LOAD "media.dat:nosuch.wav"
ENDIF
IF I=8 THEN
Snd.LOAD "nosuch.dat:chime.wav"
ENDIF
IF I=9 THEN
Snd.START
ENDIF
IF I=10 THEN
Snd.VOLUME=3
ENDIF
IF I=11 THEN
Case.ENABLED=0
MESSAGE "done"
ENDIF
