// Loads and runs procedures of deeply nested IF blocks: N IF lines followed by N
// ENDIF lines, and N indented IF lines closed by one first-column ENDIF. Every
// condition is true, so every line runs and every IF needs its ENDIF. Prints the
// load and run times for each N; both should grow in proportion to N.

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string MakeScript(int ifLines, bool indented) {
    std::string text = "[Start]\nX=1\n";
    for (int i = 0; i < ifLines; ++i) {
        text += indented ? "  IF X=1 THEN\n" : "IF X=1 THEN\n";
    }
    for (int i = 0; i < (indented ? 1 : ifLines); ++i) {
        text += "ENDIF\n";
    }
    return text;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main() {
    using namespace gsp;
    RegisterObjectKinds();
    THeadlessBackend backend(nullptr);
    Application().SetBackend(&backend);
    THeadlessPlatform platform([&] { return backend.Now(); }, {});
    SetPlatform(&platform);

    std::printf("%-9s %10s %9s %10s %10s %12s\n", "variant", "IF lines", "MB", "load ms", "run ms",
                "statements");
    for (const bool indented : {false, true}) {
        for (const int n : {10000, 100000, 1000000}) {
            std::string script = MakeScript(n, indented);
            const double megabytes = static_cast<double>(script.size()) / 1e6;
            TInterpreter interpreter;
            const auto start = std::chrono::steady_clock::now();
            interpreter.LoadScriptText(std::move(script), "D:\\ifs.gsp");
            const auto loaded = std::chrono::steady_clock::now();
            const bool ok = interpreter.CallProcedure(interpreter.FindProcedure("Start"), true);
            const auto ran = std::chrono::steady_clock::now();
            std::printf("%-9s %10d %9.1f %10.1f %10.1f %12llu%s\n",
                        indented ? "indented" : "nested", n, megabytes,
                        Milliseconds(loaded - start), Milliseconds(ran - loaded),
                        static_cast<unsigned long long>(interpreter.StatementsExecuted),
                        ok ? "" : " (ended in an error)");
        }
    }
    SetPlatform(nullptr);
    Application().SetBackend(nullptr);
    return 0;
}
