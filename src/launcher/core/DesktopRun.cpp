#include "launcher/core/DesktopRun.h"

#include "framework/Application.h"
#include "framework/DesktopBackend.h"
#include "launcher/core/LauncherRun.h"
#include "platform/DefaultPlatform.h"
#include "platform/TracingPlatform.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace gsp {

namespace fs = std::filesystem;

namespace {

// The executable's own file: the link the kernel keeps for it, else the path the
// program was started with.
fs::path ExecutableFile(const std::string& programPath) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self;
    }
    return fs::weakly_canonical(fs::absolute(programPath, ec), ec);
}

} // namespace

int RunDesktop(const std::string& programPath, std::vector<std::string> args, std::ostream& err) {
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
    const std::unique_ptr<IFrameworkBackend> backend = CreateDesktopBackend();
    if (!backend) {
        err << "launcher: no display to open windows on (is DISPLAY or WAYLAND_DISPLAY set?); "
               "run it with --headless to see what the disc does\n";
        return 2;
    }

    // The launcher's folder is that of the program, or that of the disc it was
    // given: a script file or a folder holding one. Either way the folder's drive
    // is the launcher's own drive.
    const fs::path executable = ExecutableFile(programPath);
    fs::path folder = executable.parent_path();
    std::string script;
    std::error_code ec;
    if (!args.empty() && fs::exists(args.front(), ec)) {
        const fs::path given = fs::weakly_canonical(fs::absolute(args.front(), ec), ec);
        if (fs::is_directory(given, ec)) {
            folder = given;
            args.erase(args.begin());
        } else {
            folder = given.parent_path();
            script = given.filename().string();
        }
    }
    TLauncherOptions options;
    options.ProgramPath = DesktopLauncherPath(folder.string(), executable.filename().string());
    if (!script.empty()) {
        // The script by its Windows-form path on the launcher's drive.
        const auto slash = options.ProgramPath.rfind('\\');
        args.front() = options.ProgramPath.substr(0, slash + 1) + script;
    }
    options.Arguments = std::move(args);
    options.TraceSink = traceFile ? &*traceFile : nullptr;
    options.TraceCalls = options.TraceSink != nullptr;
    TMessageLoopDriver driver;
    if (traceFile) {
        // Processes, the shell and sounds are reported as a headless run reports them.
        TTracingPlatform traced(DefaultPlatform(),
                                [](const std::string& line) { Application().Trace(line); });
        RunLauncher(*backend, traced, options, driver);
    } else {
        RunLauncher(*backend, DefaultPlatform(), options, driver);
    }
    return 0;
}

} // namespace gsp
