#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# With "windows": also what the Windows builds and their tests under Wine need (the
# MinGW-w64 cross compilers, GoogleTest's sources, the source-package tools, Python
# for the icon, Wine for 64-bit and, with the i386 architecture added, for 32-bit
# programs, and Xvfb, xdotool, ImageMagick, xsetroot, zip and unzip for the
# end-to-end run and the disc package).
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libjpeg62-turbo-dev
  clang-format pkg-config libgtk-3-dev libsdl2-dev xvfb xauth xdotool imagemagick x11-utils)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ "${1:-}" = "windows" ]; then
  packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 googletest dpkg-dev python3 wine wine64
    wine32:i386 xvfb xdotool imagemagick zip unzip x11-xserver-utils)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -q
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q "${missing[@]}"
fi
