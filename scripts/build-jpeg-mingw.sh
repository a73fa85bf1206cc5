#!/usr/bin/env bash
# Cross-builds libjpeg-turbo for the Windows builds from Debian's source package, as
# static libraries in build/jpeg-mingw/<triple>/prefix (the place the MinGW
# toolchain files search). Skips an architecture already built. Needs root (or
# sudo) only the first time, to enable deb-src and fetch the source.
# Usage: scripts/build-jpeg-mingw.sh [i686-w64-mingw32] [x86_64-w64-mingw32]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
base="$root/build/jpeg-mingw"
triples=("$@")
[ ${#triples[@]} -gt 0 ] || triples=(i686-w64-mingw32 x86_64-w64-mingw32)

todo=()
for triple in "${triples[@]}"; do
  [ -f "$base/$triple/prefix/lib/libjpeg.a" ] || todo+=("$triple")
done
if [ ${#todo[@]} -eq 0 ]; then
  echo "build-jpeg-mingw: already built for ${triples[*]}"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
mkdir -p "$base/src"
source_dir="$(find "$base/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)"
if [ -z "$source_dir" ]; then
  # apt-get source needs deb-src entries: add them for the configured Debian
  # sources when there are none.
  if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/gsp-deb-src.sources >/dev/null
    else
      grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/gsp-deb-src.list >/dev/null
    fi
    $sudo apt-get update -q
  fi
  (cd "$base/src" && apt-get source --download-only libjpeg-turbo &&
    dpkg-source -x ./*.dsc)
  source_dir="$(find "$base/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)"
fi

for triple in "${todo[@]}"; do
  case "$triple" in
  i686-*) toolchain="$root/cmake/toolchains/mingw-i686.cmake" ;;
  x86_64-*) toolchain="$root/cmake/toolchains/mingw-x86_64.cmake" ;;
  *) echo "build-jpeg-mingw: unknown architecture $triple" >&2; exit 2 ;;
  esac
  work="$base/$triple/build"
  rm -rf "$work"
  # SIMD would need nasm; the plain C code decodes the launcher's images fast enough.
  cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$base/$triple/prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="" >"$base/$triple.log"
  cmake --build "$work" -j2 --target jpeg-static >>"$base/$triple.log"
  # Only the static library and its headers are wanted (the install rule would
  # also want the command-line tools).
  mkdir -p "$base/$triple/prefix/lib" "$base/$triple/prefix/include"
  cp "$work/libjpeg.a" "$base/$triple/prefix/lib/libjpeg.a"
  cp "$source_dir/jpeglib.h" "$source_dir/jerror.h" "$source_dir/jmorecfg.h" \
    "$work/jconfig.h" "$base/$triple/prefix/include/"
  echo "build-jpeg-mingw: $triple done in $base/$triple/prefix"
done
