[Start]
MESSAGE "found by the fallback search"
