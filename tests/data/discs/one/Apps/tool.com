stand-in program for the launcher tests
