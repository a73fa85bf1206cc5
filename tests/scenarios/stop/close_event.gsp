[Start]
MESSAGE "started"
[Launcher_Close]
MESSAGE "not run: a user close does not run Launcher_Close"
