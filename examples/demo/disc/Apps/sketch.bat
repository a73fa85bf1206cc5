@echo off
rem Wrenfold Sketch, run straight from the demo disc.
echo Wrenfold Sketch would start here.
