#!/usr/bin/env bash
# Builds a disc-ready zip: the 32-bit launcher.exe, the demo disc's files and an
# autorun.inf, laid out as an author burns them (everything in the disc's root),
# with a short README for authors. Result: build/wrenfold-disc.zip.
# Usage: scripts/package-disc.sh [DISC_FOLDER]   (default: examples/demo)
set -euo pipefail
cd "$(dirname "$0")/.."
disc="${1:-examples/demo}"
scripts/deps.sh windows
scripts/build-jpeg-mingw.sh i686-w64-mingw32
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target launcher
stage="build/disc"
rm -rf "$stage" build/wrenfold-disc.zip
mkdir -p "$stage"
cp build/win32/src/launcher.exe "$stage/"
# The disc's own files; the events file only drives headless test runs.
(cd "$disc" && find . -type f ! -name '*.events' ! -name '*.trace' -print0 |
  xargs -0 -I{} cp --parents {} "$OLDPWD/$stage/")
printf '[autorun]\r\nopen=launcher.exe\r\nicon=launcher.exe,0\r\nlabel=Wrenfold Demo Disc\r\n' \
  >"$stage/autorun.inf"
sed 's/$/\r/' >"$stage/README-authors.txt" <<'TEXT'
Wrenfold disc launcher - notes for disc authors

Burn everything in this folder to the root of the disc (or copy it to the root of
a USB stick). When the disc is inserted, Windows offers to run launcher.exe
(autorun.inf names it and its icon); users can also start it by hand.

launcher.exe runs launcher.gsp beside it (or the first .gsp file it finds there).
A script can also be named on the command line: launcher.exe MENU.gsp

Put the images, shapes, sounds and installers the script names beside it, or in
the folders the script gives. Paths in the script may start with a colon to mean
the root of the disc (":\SETUP\SETUP.EXE").

launcher.exe needs no installation and no DLL beyond Windows' own; it runs on
32- and 64-bit Windows. It asks for no administrator rights; installers that need them
show Windows' own prompt when the launcher starts them.

Test a script without burning a disc: copy the folder anywhere and run
launcher.exe from there.
TEXT
(cd "$stage" && zip -q -r -X ../wrenfold-disc.zip .)
echo "package-disc: build/wrenfold-disc.zip"
unzip -l build/wrenfold-disc.zip
