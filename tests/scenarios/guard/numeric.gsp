[First]
LAUNCHERID=5
MESSAGE "a numeric LAUNCHERID arms no guard"
