#!/bin/sh
# Started by desktops that honour the autostart convention for removable media
# when this disc is inserted: runs the disc's launcher script in a window, with the
# launcher installed on the system, or one on the disc beside this file.
disc="$(cd "$(dirname "$0")" && pwd)"
if [ -x "$disc/launcher" ]; then
  exec "$disc/launcher" "$disc"
fi
if command -v launcher >/dev/null 2>&1; then
  exec launcher "$disc"
fi
message="This disc needs the Wrenfold disc launcher: install it, then insert the disc again."
if command -v zenity >/dev/null 2>&1; then
  zenity --error --title="Wrenfold disc launcher" --text="$message"
else
  echo "$message" >&2
fi
exit 1
