// Program entry of the launcher: "--headless" first runs on the headless backend,
// anything else on the desktop backend of the build.

#include "launcher/core/DesktopRun.h"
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
    return gsp::RunDesktop(argc > 0 ? argv[0] : "", std::move(args), std::cerr);
}
