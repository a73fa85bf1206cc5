[Start]
MESSAGE "Cancel is not offered: answered OK"
MESSAGE "answered OK after 40 ms"
