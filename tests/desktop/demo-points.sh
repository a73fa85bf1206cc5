# Where things are on the demo disc's main window, for the end-to-end scripts that
# drive it (tests/desktop/demo-e2e.sh on GTK, scripts/e2e-wine.sh under Wine).
# Source it after setting DEMO_DISC to the disc's folder. Points are relative to
# the main window's top-left corner.

# "#RRGGBB" of pixel ($2, $3) of image $1.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
# A value the script assigns, e.g. prop Nav.LEFT.
prop() { grep -m1 "^$1=" "$DEMO_DISC/launcher.gsp" | cut -d= -f2 | tr -d '\r'; }
# "X Y" of the centre of button graphic $1 (e.g. PlayButton), whose first frame
# is picture $2 (e.g. btn_play_1.bmp).
button_centre() {
  local w h
  read -r w h < <(identify -format '%w %h\n' "$DEMO_DISC/$2")
  echo "$(($(prop "$1.LEFT") + w / 2)) $(($(prop "$1.TOP") + h / 2))"
}
# "X Y" of the gallery's next button: the middle of the blue part of the
# navigation bar's hotspot map.
next_button_point() {
  local x y
  read -r x y < <(convert "$DEMO_DISC/nav_spot.bmp" txt:- | grep '#0000FF' | sed 's/[:,]/ /g' |
    awk '{x += $1; y += $2; n++} END {printf "%d %d\n", x / n, y / n}')
  echo "$(($(prop Nav.LEFT) + x)) $(($(prop Nav.TOP) + y))"
}
