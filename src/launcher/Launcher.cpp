// Program entry of the launcher.

#include "launcher/core/HeadlessRun.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--headless") {
        args.erase(args.begin());
        return gsp::RunHeadless(args, std::cout, std::cerr);
    }
    // FIXME: the desktop backends (GTK, Win32) are not built yet.
    std::cerr << "launcher: this build has no desktop backend yet; run it with --headless\n";
    return 2;
}
