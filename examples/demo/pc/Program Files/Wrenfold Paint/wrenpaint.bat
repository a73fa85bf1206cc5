@echo off
echo Wrenfold Paint would start here.
