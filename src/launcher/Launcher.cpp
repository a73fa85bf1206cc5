// Program entry of the launcher: "--help" and "--version" print and exit,
// "--headless" first runs on the headless backend, anything else on the desktop
// backend of the build.

#include "launcher/core/DesktopRun.h"
#include "launcher/core/HeadlessOptions.h"
#include "launcher/core/HeadlessRun.h"

#include <iostream>
#include <string>
#include <vector>

#ifndef GSP_VERSION
// Fallback used when the build does not define GSP_VERSION; --version then prints "launcher
// unknown".
#define GSP_VERSION "unknown"
#endif

namespace {

// The desktop usage is followed by HeadlessUsage's own synopsis, so the headless options are
// listed twice: once explained, once as a synopsis.
void PrintUsage(std::ostream& out) {
    out << "usage: launcher [--trace FILE] [SCRIPT | DISC-FOLDER] [ARGUMENTS]...\n"
           "       launcher --headless [options] [SCRIPT]\n"
           "       launcher --help | --version\n"
           "\n"
           "Runs a disc's launcher script (launcher.gsp, or the first .gsp file, in the\n"
           "program's folder or the given disc folder) in real windows.\n"
           "\n"
           "  --trace FILE   write what the launcher does (windows, dialogs, procedure\n"
           "                 calls) to FILE as it happens\n"
           "  --headless     run without a display on a virtual screen and clock, printing\n"
           "                 the trace; its options:\n"
           "    --events FILE            input and answers to play after the start\n"
           "    --screen WxH             virtual screen size (default 1024x768)\n"
           "    --drive L:TYPE:HOSTDIR   drive L is the folder HOSTDIR; TYPE is fixed,\n"
           "                             cdrom, removable, remote or ramdisk (repeatable)\n"
           "    --program WINPATH        the launcher's own path in Windows form\n"
           "    --config-dir HOSTDIR     folder of the INI files (Wrenfold.ini)\n"
           "    --hold-mutex NAME        another launcher holds the named mutex NAME\n"
           "    --os-version MAJOR.MINOR the Windows version the run reports\n"
           "    --run MS                 milliseconds of time to let pass after the events\n"
           "    --trace FILE             also write the trace to FILE\n"
           "  --help         print this text and exit\n"
           "  --version      print the version and exit\n"
           "\n"
        << gsp::HeadlessUsage();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument is checked for these switches. A "--help" in a later position is
    // passed on to the script or the headless option parser.
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    if (!args.empty() && args.front() == "--version") {
        std::cout << "launcher " << GSP_VERSION << '\n';
        return 0;
    }
    if (!args.empty() && args.front() == "--headless") {
        // "--headless" is removed so that ParseHeadlessOptions sees only its own options and the
        // script.
        args.erase(args.begin());
        return gsp::RunHeadless(args, std::cout, std::cerr);
    }
    // argv[0] is passed so that RunDesktop has a start path to fall back on when the kernel link
    // to the executable cannot be read. The exit status is that of the run.
    return gsp::RunDesktop(argc > 0 ? argv[0] : "", std::move(args), std::cerr);
}
