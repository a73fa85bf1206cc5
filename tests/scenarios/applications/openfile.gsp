// OPENFILE and OPENFILEMAXIMIZED hand a file or web address to the shell;
// RUNEXECUTABLEANDWAIT starts a program and waits for its end.
[First]
OPENFILE ":\Apps\notes.txt"
OPENFILEMAXIMIZED ":\Apps\notes.txt","/p",":\Apps"
OPENFILE "E:\Apps\missing.txt"
Web="HTTP:/"
ADD Web,"/example.com/Index.html"
OPENFILE Web
Web="https:/"
ADD Web,"/example.com/secure"
OPENFILE Web,"","E:\"
RUNEXECUTABLEANDWAIT ":\Apps\run.exe","/quiet"
RUNEXECUTABLEANDWAIT "E:\Launcher\setup.exe","","E:\Launcher"
RUNEXECUTABLEANDWAIT "E:\Apps\notes.txt"
MESSAGE "done"
[AutoCreate]
OPENFILE "a","b","c","d"
[Start]
OPENFILE 5
