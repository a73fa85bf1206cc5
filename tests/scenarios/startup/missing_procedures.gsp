// Only Start exists: First and AutoCreate are skipped silently.
[start]
MESSAGE "start in small letters is found"
