[Start]
MESSAGE "launcher.gsp must not run when a named script is missing"
