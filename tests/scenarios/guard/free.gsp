[First]
LAUNCHERID=" My\Disc\ "
LAUNCHERID="Other"
MESSAGE "assigning again does not touch the guard"
[Start]
MESSAGE LAUNCHERID
