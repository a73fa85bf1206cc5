@echo off
rem Installs Wrenfold Paint: copies it where the launcher will find it.
set DEST=%ProgramFiles%\Wrenfold Paint
mkdir "%DEST%" 2>nul
copy /y "%~dp0paint\*.*" "%DEST%" >nul
