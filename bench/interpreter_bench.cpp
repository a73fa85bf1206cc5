// Loads a large generated script (100,000 procedures, over 5 MB) and runs more than
// a million statements through nested calls and IF blocks, printing the load time
// and the statements per second.

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kProcedures = 100000;

std::string MakeScript() {
    std::string text;
    text.reserve(6 * 1024 * 1024);
    text += "// generated benchmark script\n[Start]\nI=0\nN=0\nT=0\nLoop\n"
            "[Loop]\nINC I\nIF I<900 THEN\nWork\nLoop\nENDIF\n"
            "[Work]\nADD N,1\nIF N>0 AND I>0 THEN\nSUB N,1\n  IF N<0 THEN\n  MESSAGE \"never\"\n"
            "  ENDIF\nENDIF\nIF N<0 THEN\nMESSAGE \"never\"\nENDIF\n";
    // Work calls a spread of the generated procedures.
    for (int k = 0; k < 8; ++k) {
        // The eight procedures called are P0, P12347, P24694, P37041, P49388, P61735, P74082 and
        // P86429.
        text += "P" + std::to_string((k * 12347) % kProcedures) + "\n";
    }
    for (int i = 0; i < kProcedures; ++i) {
        // Each generated procedure adds i % 7 to T and resets T once it passes 1,000,000.
        text += "[P" + std::to_string(i) + "]\n// procedure number " + std::to_string(i) +
                " of the generated benchmark script\nADD T," + std::to_string(i % 7) +
                "\nIF T>1000000 THEN\nT=0\nENDIF\n";
    }
    return text;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main() {
    using namespace gsp;
    RegisterObjectKinds();
    THeadlessBackend backend(nullptr);
    Application().SetBackend(&backend);
    // The platform's clock function returns backend.Now().
    THeadlessPlatform platform([&] { return backend.Now(); }, {});
    SetPlatform(&platform);

    const std::string script = MakeScript();
    std::vector<double> loads;
    TInterpreter interpreter;
    // Loads the same text five times; after the sort, the median is loads[2].
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        interpreter.LoadScriptText(script, "D:\\bench.gsp");
        loads.push_back(Seconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(loads.begin(), loads.end());

    std::vector<double> rates;
    std::uint64_t perRun = 0;
    for (int round = 0; round < 5; ++round) {
        const std::uint64_t before = interpreter.StatementsExecuted;
        const auto start = std::chrono::steady_clock::now();
        int runs = 0;
        // Calls Start until at least 1,000,000 statements have run in this round, so each rate
        // covers whole runs of Start.
        while (interpreter.StatementsExecuted - before < 1000000) {
            interpreter.CallProcedure(interpreter.FindProcedure("Start"), true);
            ++runs;
        }
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        // Statements per call of Start, averaged over the round; the value from the last round is
        // the one printed.
        perRun = (interpreter.StatementsExecuted - before) / static_cast<std::uint64_t>(runs);
        rates.push_back(static_cast<double>(interpreter.StatementsExecuted - before) / seconds);
    }
    std::sort(rates.begin(), rates.end());

    // Plus 3 for Start, Loop and Work.
    std::printf("script: %.1f MB, %d procedures\n", static_cast<double>(script.size()) / 1e6,
                kProcedures + 3);
    std::printf("load (median of 5): %.1f ms\n", loads[2] * 1000);
    std::printf("statements per run of Start: %llu (nested calls 900 deep, IF blocks)\n",
                static_cast<unsigned long long>(perRun));
    std::printf("statements per second (median of 5 rounds of >= 1,000,000): %.2f million\n",
                rates[2] / 1e6);
    // Unset in the reverse order of setup.
    SetPlatform(nullptr);
    Application().SetBackend(nullptr);
    return 0;
}
