[First]
X=1
IF X=1 THEN
MESSAGE "true block runs"
ENDIF
IF X=2 THEN
MESSAGE "false block skipped"
ENDIF
IF X=1
MESSAGE "THEN is optional"
ENDIF
IF THEN
MESSAGE "an empty condition is true"
ENDIF
if x=1 then
MESSAGE "small letters work"
endif
[AutoCreate]
X=1
IF X=2 THEN
  IF X=1 THEN
  MESSAGE "inner"
  ENDIF
MESSAGE "not reached: the first-column ENDIF closes both"
ENDIF
MESSAGE "resumes after the outer ENDIF"
IF X=1 THEN
IF X=2 THEN
MESSAGE "nested false"
ENDIF
MESSAGE "nested first-column blocks match properly"
ENDIF
[Start]
IF X=1 THEN
MESSAGE "indented ENDIF does not count"
  ENDIF
