// A CDNumber variable that holds a number is no CDNumber: not installed, and
// launching says so.
[First]
CDNumber=5
NEWAPPLICATION App
App.UNIQUENUMBER="4"
App.UNIQUEFILENAME="app.id"
MESSAGE App.INSTALLED
App.LAUNCH
MESSAGE "still running"
