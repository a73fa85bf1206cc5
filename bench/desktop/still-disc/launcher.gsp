// A disc whose one window shows a still picture: what the launcher costs while
// nothing moves (bench/desktop/desktop-bench.sh).
[AutoCreate]
SETTITLE "Still"
NEWWINDOW Still
Still.WIDTH=400
Still.HEIGHT=300
Still.CENTER
NEWGRAPHIC Face,Still
Face.WIDTH=400
Face.HEIGHT=300
Face.COLOR=3414800
[Start]
Still.SHOW
