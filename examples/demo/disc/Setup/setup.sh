#!/bin/sh
# Installs Wrenfold Paint (POSIX twin of setup.bat).
set -e
dest="${HOME}/Program Files/Wrenfold Paint"
mkdir -p "$dest"
cp "$(dirname "$0")/paint/"* "$dest"
