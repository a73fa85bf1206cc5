// Peak memory of a script of five million short lines, most of them empty: run
// with "load" to load it only, or with "run" to load it and run its procedure
// (every line runs once). Prints the script's size, the process's peak resident
// memory before the script text was made and at the end, and how many times its
// size the script costs (its text included).

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kLines = 5000000;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv) {
    using namespace gsp;
    const bool run = argc > 1 && std::strcmp(argv[1], "run") == 0;
    RegisterObjectKinds();
    THeadlessBackend backend(nullptr);
    Application().SetBackend(&backend);
    THeadlessPlatform platform([&] { return backend.Now(); }, {});
    SetPlatform(&platform);

    const double baseline = PeakMegabytes();
    // Reserved exactly, so that building the text does not raise the peak.
    std::string script = "[Start]\nX=0\n";
    script.reserve(script.size() + kLines + (kLines + 7) / 8 * 5);
    for (int i = 0; i < kLines; ++i) {
        script += i % 8 == 0 ? "INC X\n" : "\n";
    }
    const double scriptMegabytes = static_cast<double>(script.size()) / (1024.0 * 1024.0);
    TInterpreter interpreter;
    interpreter.LoadScriptText(std::move(script), "D:\\memory.gsp");
    if (run) {
        interpreter.CallProcedure(interpreter.FindProcedure("Start"), true);
    }
    const double after = PeakMegabytes();
    std::printf("%s: script %.1f MiB, %d lines; peak RSS %.1f MiB before the text was made, "
                "%.1f MiB at the end; the script costs %.1f MiB = %.1fx its size\n",
                run ? "load and run" : "load only", scriptMegabytes, kLines + 2, baseline, after,
                after - baseline, (after - baseline) / scriptMegabytes);
    SetPlatform(nullptr);
    Application().SetBackend(nullptr);
    return 0;
}
