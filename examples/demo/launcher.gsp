// Wrenfold demo disc: one shaped main window with a spinning disc, four
// buttons, a sliding gallery of pages, a blinking light and a session clock,
// and a welcome note that closes by itself. The pictures, shapes, sounds and
// media.dat come from tools/demo-assets; scripts/run-demo.sh runs it all.

[First]
LAUNCHERID="Wrenfold Demo Disc"
// Digits of the session clock and the light's state.
Secs=0
Mins=0
Digit=0
LedOn=0
AtEnd=0

[AutoCreate]
SETTITLE "Wrenfold Demo Disc"
NEWSOUND Click
Click.LOAD "click.wav"
NEWSOUND Chime
Chime.LOAD "media.dat:chime.wav"
MakeMain
MakeButtons
MakeGallery
MakeStatus
MakeWelcome
MakeApplications

[Start]
Main.SHOW
Welcome.SHOW

// ---------------------------------------------------------------- main window
[MakeMain]
NEWWINDOW Main
Main.WIDTH=720
Main.HEIGHT=480
Main.CENTER
Main.LOADSHAPE "main.shp"
NEWGRAPHIC Backdrop,Main
Backdrop.LOADFRAME 1,"background.bmp"
// The disc by the title turns all the time: twelve frames from media.dat.
NEWGRAPHIC Disc,Main
Disc.LEFT=30
Disc.TOP=18
Disc.LOADFRAME 1,"media.dat:Disc\turn1.bmp","media.dat:Disc\turn2.bmp","media.dat:Disc\turn3.bmp","media.dat:Disc\turn4.bmp"
Disc.LOADFRAME 5,"media.dat:Disc\turn5.bmp","media.dat:Disc\turn6.bmp","media.dat:Disc\turn7.bmp","media.dat:Disc\turn8.bmp"
Disc.LOADFRAME 9,"media.dat:Disc\turn9.bmp","media.dat:Disc\turn10.bmp","media.dat:Disc\turn11.bmp","media.dat:Disc\turn12.bmp"
NEWANIMATION Spin,Disc,"FORWARD",1,1,70,2,70,3,70,4,70,5,70,6,70,7,70,8,70,9,70,10,70,11,70,12,70
Disc.PLAYANIMATION Spin

// The user moves the window by its background.
[Backdrop_MouseDown]
Main.DRAG

// -------------------------------------------------------------------- buttons
// Each button has three frames (still, under the pointer, pressed), one mask
// that cuts out its rounded shape and one hotspot map whose red names it.
[MakeButtons]
NEWGRAPHIC PlayButton,Main
PlayButton.LEFT=34
PlayButton.TOP=152
PlayButton.LOADFRAME 1,"btn_play_1.bmp","btn_play_2.bmp","btn_play_3.bmp"
PlayButton.LOADMASK 1,"btn_play_mask.bmp"
PlayButton.LOADHOTSPOT 1,"btn_play_spot.bmp"
PlayButton.SINGLEMASK=1
PlayButton.SINGLEHOTSPOT=1
NEWHOTSPOT Play,255,PlayButton
NEWGRAPHIC InstallButton,Main
InstallButton.LEFT=34
InstallButton.TOP=212
InstallButton.LOADFRAME 1,"btn_install_1.bmp","btn_install_2.bmp","btn_install_3.bmp"
InstallButton.LOADMASK 1,"btn_install_mask.bmp"
InstallButton.LOADHOTSPOT 1,"btn_install_spot.bmp"
InstallButton.SINGLEMASK=1
InstallButton.SINGLEHOTSPOT=1
NEWHOTSPOT Install,255,InstallButton
NEWGRAPHIC WebsiteButton,Main
WebsiteButton.LEFT=34
WebsiteButton.TOP=272
WebsiteButton.LOADFRAME 1,"btn_website_1.bmp","btn_website_2.bmp","btn_website_3.bmp"
WebsiteButton.LOADMASK 1,"btn_website_mask.bmp"
WebsiteButton.LOADHOTSPOT 1,"btn_website_spot.bmp"
WebsiteButton.SINGLEMASK=1
WebsiteButton.SINGLEHOTSPOT=1
NEWHOTSPOT Website,255,WebsiteButton
NEWGRAPHIC QuitButton,Main
QuitButton.LEFT=34
QuitButton.TOP=332
QuitButton.LOADFRAME 1,"btn_quit_1.bmp","btn_quit_2.bmp","btn_quit_3.bmp"
QuitButton.LOADMASK 1,"btn_quit_mask.bmp"
QuitButton.LOADHOTSPOT 1,"btn_quit_spot.bmp"
QuitButton.SINGLEMASK=1
QuitButton.SINGLEHOTSPOT=1
NEWHOTSPOT Quit,255,QuitButton

[Play_MouseEnter]
PlayButton.CURRENTFRAME=2
[Play_MouseExit]
PlayButton.CURRENTFRAME=1
[Play_MouseDown]
PlayButton.CURRENTFRAME=3
Click.PLAY
[Play_MouseUp]
PlayButton.CURRENTFRAME=2
[Play_Click]
Sketch.LAUNCH

[Install_MouseEnter]
InstallButton.CURRENTFRAME=2
[Install_MouseExit]
InstallButton.CURRENTFRAME=1
[Install_MouseDown]
InstallButton.CURRENTFRAME=3
Click.PLAY
[Install_MouseUp]
InstallButton.CURRENTFRAME=2
[Install_Click]
// Installed: run it. Not yet: run the installer and wait for it, then look
// again; the search finds the new copy and records where it is.
IF Paint.INSTALLED=1 THEN
Paint.LAUNCH
ENDIF
IF Paint.INSTALLED=0 THEN
Paint.LAUNCHANDWAIT
MESSAGE "Setup has finished. Click OK to start Wrenfold Paint."
Paint.LAUNCH
ENDIF

[Website_MouseEnter]
WebsiteButton.CURRENTFRAME=2
[Website_MouseExit]
WebsiteButton.CURRENTFRAME=1
[Website_MouseDown]
WebsiteButton.CURRENTFRAME=3
Click.PLAY
[Website_MouseUp]
WebsiteButton.CURRENTFRAME=2
[Website_Click]
OPENFILE "https://wrenfold.example.com/demo"

[Quit_MouseEnter]
QuitButton.CURRENTFRAME=2
[Quit_MouseExit]
QuitButton.CURRENTFRAME=1
[Quit_MouseDown]
QuitButton.CURRENTFRAME=3
Click.PLAY
[Quit_MouseUp]
QuitButton.CURRENTFRAME=2
[Quit_Click]
Main.POSHHIDE
CLOSELAUNCHER

[Launcher_Close]
STOPSOUNDS

// -------------------------------------------------------------------- gallery
// Four pages side by side inside a viewport; the scroll list slides the chosen
// one to the middle. The bar under it has two hotspot colours, red for back
// and blue for next; the dots show which page is up.
[MakeGallery]
NEWGRAPHIC Viewport,Main
Viewport.LEFT=282
Viewport.TOP=144
Viewport.WIDTH=400
Viewport.HEIGHT=220
Viewport.COLOR=3414800
NEWGRAPHIC Page1,Viewport
Page1.LOADFRAME 1,"media.dat:Pages\page1.bmp"
NEWGRAPHIC Page2,Viewport
Page2.LOADFRAME 1,"media.dat:Pages\page2.bmp"
Page2.LEFT=420
NEWGRAPHIC Page3,Viewport
Page3.LOADFRAME 1,"media.dat:Pages\page3.bmp"
Page3.LEFT=840
NEWGRAPHIC Page4,Viewport
Page4.LOADFRAME 1,"media.dat:Pages\page4.bmp"
Page4.LEFT=1260
NEWSCROLLTOLIST Pages,Viewport,Page1,Page2,Page3,Page4
Pages.FIRST
NEWGRAPHIC Nav,Main
Nav.LEFT=282
Nav.TOP=374
Nav.LOADFRAME 1,"nav.bmp"
Nav.LOADHOTSPOT 1,"nav_spot.bmp"
NEWHOTSPOT Back,255,Nav
NEWHOTSPOT Forward,16711680,Nav
NEWGRAPHIC Dots,Main
Dots.LEFT=452
Dots.TOP=383
Dots.LOADFRAME 1,"dots_1.bmp","dots_2.bmp","dots_3.bmp","dots_4.bmp"
// The gallery turns a page by itself every eight seconds.
NEWTIMER PageTurner
PageTurner.MILLISECONDS=8000
PageTurner.ENABLED=1

[Back_Click]
Click.PLAY
Pages.PREVIOUS 350
[Forward_Click]
Click.PLAY
NextPage
[PageTurner_Tick]
NextPage
// After the last page the gallery glides back to the first.
[NextPage]
AtEnd=0
IF Pages.CURRENTNO=4 THEN
AtEnd=1
Pages.FIRST 700
ENDIF
IF AtEnd=0 THEN
Pages.NEXT 350
ENDIF
[Pages_Change]
Dots.CURRENTFRAME=Pages.CURRENTNO
// The next visit opens the gallery at this page (Wrenfold.ini, "Storage").
SAVETOINI "GalleryPage",Pages.CURRENTNO
// A page the user picked stays up a full period.
PageTurner.ENABLED=0
PageTurner.ENABLED=1

// ---------------------------------------------------------------- status bar
// A light that blinks and a clock of the time since the launcher started.
[MakeStatus]
NEWGRAPHIC Led,Main
Led.LEFT=34
Led.TOP=436
Led.LOADFRAME 1,"led_off.bmp","led_on.bmp"
NEWTIMER Blinker
Blinker.MILLISECONDS=600
Blinker.ENABLED=1
NEWGRAPHIC Minutes10,Main
NEWGRAPHIC Minutes1,Main
NEWGRAPHIC Seconds10,Main
NEWGRAPHIC Seconds1,Main
Minutes10.LEFT=606
Minutes1.LEFT=620
Seconds10.LEFT=642
Seconds1.LEFT=656
Minutes10.TOP=435
Minutes1.TOP=435
Seconds10.TOP=435
Seconds1.TOP=435
Minutes10.LOADFRAME 1,"digit_0.bmp","digit_1.bmp","digit_2.bmp","digit_3.bmp","digit_4.bmp","digit_5.bmp","digit_6.bmp","digit_7.bmp","digit_8.bmp","digit_9.bmp"
Minutes1.LOADFRAME 1,"digit_0.bmp","digit_1.bmp","digit_2.bmp","digit_3.bmp","digit_4.bmp","digit_5.bmp","digit_6.bmp","digit_7.bmp","digit_8.bmp","digit_9.bmp"
Seconds10.LOADFRAME 1,"digit_0.bmp","digit_1.bmp","digit_2.bmp","digit_3.bmp","digit_4.bmp","digit_5.bmp","digit_6.bmp","digit_7.bmp","digit_8.bmp","digit_9.bmp"
Seconds1.LOADFRAME 1,"digit_0.bmp","digit_1.bmp","digit_2.bmp","digit_3.bmp","digit_4.bmp","digit_5.bmp","digit_6.bmp","digit_7.bmp","digit_8.bmp","digit_9.bmp"
NEWSTOPWATCH Session
Session.START
NEWTIMER Clock
Clock.MILLISECONDS=1000
Clock.ENABLED=1

[Blinker_Tick]
IF LedOn=0 THEN
Led.CURRENTFRAME=2
ENDIF
IF LedOn=1 THEN
Led.CURRENTFRAME=1
ENDIF
SUB LedOn,1
MULT LedOn,-1

[Clock_Tick]
Secs=Session.MILLISECONDS
DIV Secs,1000
Mins=Secs
DIV Mins,60
MOD Mins,100
MOD Secs,60
Digit=Mins
DIV Digit,10
ADD Digit,1
Minutes10.CURRENTFRAME=Digit
Digit=Mins
MOD Digit,10
ADD Digit,1
Minutes1.CURRENTFRAME=Digit
Digit=Secs
DIV Digit,10
ADD Digit,1
Seconds10.CURRENTFRAME=Digit
Digit=Secs
MOD Digit,10
ADD Digit,1
Seconds1.CURRENTFRAME=Digit

// -------------------------------------------------------------- welcome note
// A small note over the main window that greets the user and closes itself
// after four seconds (or at a click).
[MakeWelcome]
NEWWINDOW Welcome
Welcome.WIDTH=340
Welcome.HEIGHT=96
Welcome.CENTER
Welcome.STAYONTOP=1
Welcome.LOADSHAPE "welcome.shp"
Welcome.CLOSEAFTER=4000
NEWGRAPHIC Note,Welcome
Note.LOADFRAME 1,"welcome.bmp"
[Welcome_Show]
Chime.PLAY
[Note_Click]
Welcome.HIDE

// --------------------------------------------------------------- applications
// Sketch runs straight from the disc; Paint is installed from it first. Both
// ask for this disc (DiscID.txt holds "Wrenfold Demo").
[MakeApplications]
CDNumber="WRENFOLD-DEMO-1"
NEWAPPLICATION Sketch
Sketch.DESCRIPTION="Wrenfold Sketch"
Sketch.DIRECTFROMCD=1
Sketch.DIRECTFROMCDFILENAME="Apps\sketch.bat"
Sketch.CDID="Wrenfold Demo"
Sketch.INSERTCDMESSAGE="Please insert the Wrenfold demo disc."
NEWAPPLICATION Paint
Paint.DESCRIPTION="Wrenfold Paint"
Paint.UNIQUENUMBER="1"
Paint.UNIQUEFILENAME="wrenpaint.id"
Paint.FILETORUN="wrenpaint.bat"
Paint.FILETORUNPARAMETERS="/disc=!!launcher drive!!"
Paint.INSTALLERFILENAME="DRIVE ROOT:Setup\setup.bat"
Paint.CDID="Wrenfold Demo"
Paint.INSERTCDMESSAGE="Please insert the Wrenfold demo disc."
// The gallery opens where the last visit left it.
GalleryPage=1
LOADFROMINI "GalleryPage",GalleryPage
IF GalleryPage>1 THEN
Pages.SCROLLTO GalleryPage,0
ENDIF
