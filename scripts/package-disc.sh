#!/usr/bin/env bash
# Builds a disc-ready zip: the 32-bit launcher.exe, the disc's files and an
# autorun.inf, laid out as an author burns them (everything in the disc's root),
# with a short README for authors. Result: build/wrenfold-disc.zip, unpacked in
# build/disc.
# The default disc is the demo as the host build assembles it (build/default/demo:
# its pictures, shapes, sounds and media.dat are drawn at build time). Files that
# only drive headless test runs (*.events, *.trace) and the POSIX shell twins of
# the disc's batch files (*.sh: autorun.sh and the Linux stand-ins of the
# installer and programs) stay off a disc burnt for Windows.
# Usage: scripts/package-disc.sh [DISC_FOLDER]   (default: build/default/demo)
set -euo pipefail
cd "$(dirname "$0")/.."
disc="${1:-}"
scripts/deps.sh windows
scripts/build-jpeg-mingw.sh i686-w64-mingw32
if [ -z "$disc" ]; then
  disc="build/default/demo"
  [ -f build/default/build.ninja ] || cmake --preset default >/dev/null
  cmake --build --preset default --target demo
fi
[ -f "$disc/launcher.gsp" ] || { echo "package-disc: no launcher.gsp in $disc" >&2; exit 1; }
[ -f build/win32/build.ninja ] || cmake --preset win32 >/dev/null
cmake --build --preset win32 --target launcher
stage="build/disc"
rm -rf "$stage" build/wrenfold-disc.zip
mkdir -p "$stage"
cp build/win32/src/launcher.exe "$stage/"
(cd "$disc" && find . -type f ! -name '*.events' ! -name '*.trace' ! -name '*.sh' -print0 |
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

DiscID.txt in the root holds the text the script's applications ask for (CDID):
with it the launcher knows its own disc when a program must run from it.

launcher.exe needs no installation and no DLL beyond Windows' own; it runs on
32- and 64-bit Windows. It asks for no administrator rights; installers that need them
show Windows' own prompt when the launcher starts them. It writes only to
Wrenfold.ini in the Windows folder (installed programs and the values a script
saves), never to the disc.

Test a script without burning a disc: copy the folder anywhere and run
launcher.exe from there.
TEXT
(cd "$stage" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | zip -q -X -@ ../wrenfold-disc.zip)
# Every staged file must be in the zip.
listed=$(unzip -Z1 build/wrenfold-disc.zip | grep -v '/$' | sort)
staged=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
if [ "$listed" != "$staged" ]; then
  echo "package-disc: the zip does not hold the staged disc" >&2
  diff <(echo "$staged") <(echo "$listed") >&2 || true
  exit 1
fi
for file in launcher.exe autorun.inf README-authors.txt launcher.gsp; do
  grep -qx "$file" <<<"$listed" || { echo "package-disc: $file is missing from the zip" >&2; exit 1; }
done
echo "package-disc: build/wrenfold-disc.zip ($(echo "$listed" | wc -l) files)"
unzip -l build/wrenfold-disc.zip
