[First]
IF NOSUCH THEN
MESSAGE "a bare name makes no comparison: true"
ENDIF
IF X= THEN
MESSAGE "a comparison at the very end is never read: true"
ENDIF
