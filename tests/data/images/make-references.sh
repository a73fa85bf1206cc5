#!/bin/sh
# Regenerates the reference images and JPEG fixtures in this folder. Not needed to run
# the tests; kept so that every file here can be checked and remade.
#
#   tests/data/images/make-references.sh BMPSUITE TESTIMAGES
#
# BMPSUITE:   a BMP Suite 2.8 folder with its html/ reference pictures
# TESTIMAGES: libjpeg-turbo's testimages/ folder (Debian source package libjpeg-turbo)
#
# Needs ImageMagick (convert) and libjpeg-turbo-progs (djpeg, jpegtran).
set -eu
suite=$1
testimages=$2
here=$(dirname "$0")
convert=/usr/bin/convert

# BMP Suite: its hand-made "correct display" PNGs as 8-bit PPM, or PAM where the
# picture has alpha (the tests ignore fully transparent pixels).
mkdir -p "$here/bmpsuite"
for name in pal1 pal1bg pal1p1 pal4 pal4gs pal4rlecut-0 pal4rletrns-0 pal8 pal8gs \
    pal8nonsquare-e pal8rlecut-0 pal8rletrns-0 pal8w124 pal8w125 pal8w126 rgb16 rgb16-231 \
    rgb16-3103 rgb16-565 rgb24 rgb32-7187; do
    $convert "$suite/html/$name.png" -alpha off -depth 8 -type TrueColor "ppm:$here/bmpsuite/$name.ppm"
done
for name in rgba16-1924 rgba16-4444 rgba16-5551 rgba32 rgba32-1010102 rgba32-61754 \
    rgba32-81284; do
    $convert "$suite/html/$name.png" -depth 8 "pam:$here/bmpsuite/$name.pam"
done
# rgb24prof2.bmp stores red and green swapped and carries a profile that swaps them
# back; the decoder does not apply colour profiles.
$convert "$suite/html/rgb24.png" -alpha off -depth 8 -separate -swap 0,1 -combine \
    "ppm:$here/bmpsuite/rgb24-swaprg.ppm"

# JPEG: libjpeg-turbo's test image, and lossless variants of a 96 x 64 piece of it.
mkdir -p "$here/jpeg"
cp "$testimages/testorig.jpg" "$testimages/testorig12.jpg" "$here/jpeg/"
jpegtran -crop 96x64+64+48 -progressive "$testimages/testorig.jpg" >"$here/jpeg/progressive.jpg"
jpegtran -crop 96x64+64+48 -arithmetic "$testimages/testorig.jpg" >"$here/jpeg/arithmetic.jpg"
jpegtran -crop 96x64+64+48 -grayscale "$testimages/testorig.jpg" >"$here/jpeg/gray.jpg"
djpeg -ppm "$here/jpeg/progressive.jpg" | $convert ppm:- -colorspace CMYK -quality 90 \
    "jpeg:$here/jpeg/cmyk.jpg"
jpegtran -progressive "$here/jpeg/cmyk.jpg" >"$here/jpeg/cmyk-progressive.jpg"
# References: djpeg with its default settings, which the decoder shares.
for name in testorig progressive arithmetic gray cmyk cmyk-progressive; do
    djpeg -pnm "$here/jpeg/$name.jpg" >"$here/jpeg/$name.pnm"
done
