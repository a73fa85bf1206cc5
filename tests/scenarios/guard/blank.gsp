[First]
LAUNCHERID="   "
MESSAGE "a blank ID arms no guard"
