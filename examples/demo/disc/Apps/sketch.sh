#!/bin/sh
# Wrenfold Sketch, run straight from the demo disc (POSIX twin of sketch.bat).
echo "Wrenfold Sketch would start here."
