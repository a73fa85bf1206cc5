#include "launcher/core/DesktopRun.h"

#include "framework/DesktopBackend.h"
#include "launcher/core/LauncherRun.h"
#include "platform/DefaultPlatform.h"

#include <fstream>
#include <optional>

namespace gsp {

int RunDesktop(const std::string& programPath, std::vector<std::string> args, std::ostream& err) {
    const std::unique_ptr<IFrameworkBackend> backend = CreateDesktopBackend();
    if (!backend) {
        err << "launcher: this build has no desktop backend yet; run it with --headless\n";
        return 2;
    }
    std::optional<std::ofstream> traceFile;
    if (!args.empty() && args.front() == "--trace") {
        if (args.size() < 2 || args[1].empty()) {
            err << "launcher: --trace needs a file\n";
            return 2;
        }
        traceFile.emplace(args[1], std::ios::binary | std::ios::trunc);
        if (!*traceFile) {
            err << "launcher: cannot write the trace file " << args[1] << '\n';
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    TLauncherOptions options;
    // FIXME: the program's path in Windows form comes with the desktop drive table.
    options.ProgramPath = programPath;
    options.Arguments = std::move(args);
    options.TraceSink = traceFile ? &*traceFile : nullptr;
    options.TraceCalls = options.TraceSink != nullptr;
    TMessageLoopDriver driver;
    RunLauncher(*backend, DefaultPlatform(), options, driver);
    return 0;
}

} // namespace gsp
