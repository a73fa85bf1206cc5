Text before the first header is never run
MESSAGE "never"
[Start]
MESSAGE "Start runs last"
[AutoCreate]
MESSAGE "AutoCreate runs second"
[First]
MESSAGE "First runs first"
