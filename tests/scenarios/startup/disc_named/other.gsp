[Start]
MESSAGE "other.gsp found relative to the program folder"
