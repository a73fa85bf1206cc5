// Script timers in a headless run: N running timers of 100 ms, each ticking a
// script procedure, over one second of virtual time (10 N ticks). Prints the
// wall time per tick for each N; with the backend's ordered queue it should stay
// nearly flat as N grows, where a scan of every timer per firing grows with N.

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// A script that creates Count timers under one name (each new one leaves the
// earlier ones running) and counts their ticks.
std::string MakeScript(int count) {
    std::string text = "[Start]\nTicks=0\n";
    for (int i = 0; i < count; ++i) {
        text += "NEWTIMER Swarm\nSwarm.MILLISECONDS=100\nSwarm.ENABLED=1\n";
    }
    return text + "[Swarm_Tick]\nINC Ticks\n";
}

} // namespace

int main() {
    using namespace gsp;
    RegisterObjectKinds();
    std::printf("%8s %10s %12s %14s\n", "timers", "ticks", "wall ms", "ns per tick");
    for (int count : {100, 1000, 10000, 30000}) {
        THeadlessBackend backend(nullptr);
        Application().SetBackend(&backend);
        Application().Reset();
        THeadlessPlatform platform([&] { return backend.Now(); }, {});
        SetPlatform(&platform);
        {
            TInterpreter interpreter;
            interpreter.LoadScriptText(MakeScript(count), "D:\\bench.gsp");
            interpreter.CallProcedure(interpreter.FindProcedure("Start"), true);
            const auto start = std::chrono::steady_clock::now();
            backend.AdvanceBy(1000);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const auto* ticks = dynamic_cast<TNumericVariable*>(interpreter.FindObject("Ticks"));
            const int fired = ticks != nullptr ? ticks->Value : 0;
            std::printf("%8d %10d %12.1f %14.0f\n", count, fired, ms,
                        fired > 0 ? ms * 1e6 / fired : 0.0);
        }
        SetPlatform(nullptr);
        Application().SetBackend(nullptr);
    }
    return 0;
}
