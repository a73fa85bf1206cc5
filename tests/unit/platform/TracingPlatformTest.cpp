/*
 * Checks that a tracing platform wrapped around a headless one reports each process start, process
 * exit, shell call and sound purge as one text line passed to a callback. A drive mapping lets
 * "D:\Setup.exe" reach a file in a temporary folder whose exit code is set to 3. A missing program
 * fails to start, and the shell call on a missing file returns 2. Playing bytes that are not a
 * wave adds no line.
 */
#include "platform/TracingPlatform.h"
#include "platform/headless/HeadlessPlatform.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gsp {
namespace {

// The traced platform over a quiet headless one: the lines must read as the
// headless platform's own.
TEST(TracingPlatformTest, ReportsProcessesShellAndSoundInTheHeadlessWords) {
    test::TempFolder disc("traced");
    disc.File("Setup.exe");
    THeadlessPlatform inner({}, nullptr);
    // Mapping D: to the temporary folder lets the Windows-style paths given to Start below reach
    // the file made on disk.
    inner.Drives().Map('D', disc.Path().string(), TDriveType::CdRom);
    // The exit code is set on the host path while Start is given the drive path, so the "exited
    // ... 3" line shows the mapping links the two.
    inner.SetExitCode(disc / "Setup.exe", 3);
    std::vector<std::string> trace;
    TTracingPlatform traced(inner, [&](const std::string& line) { trace.push_back(line); });

    auto process = traced.Processes().Start("D:\\Setup.exe", "\"D:\\Setup.exe\" /S", "D:\\");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Wait(), 3u);
    EXPECT_EQ(process->Wait(), 3u); // reported once
    EXPECT_EQ(traced.Processes().Start("D:\\none.exe", "none", ""), nullptr);
    // The trace records the verb, file, parameters, folder, show value and then the result, in
    // that order.
    EXPECT_EQ(traced.Processes().ShellExecute("open", "D:\\none.txt", "", "", 1), 2);
    EXPECT_FALSE(traced.Sound().Play({1, 2, 3})); // not a wave: nothing to report
    traced.Sound().Purge();

    // These are raw strings, so each doubled backslash and each \" is literal text in the trace:
    // the traced fields escape backslashes and quotes inside their surrounding quotes.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         R"(process "D:\\Setup.exe" "\"D:\\Setup.exe\" /S" "D:\\" -> ok)",
                         R"(exited "D:\\Setup.exe" 3)",
                         R"(process "D:\\none.exe" "none" "" -> failed)",
                         R"(shell open "D:\\none.txt" "" "" 1 -> 2)",
                         "sound purge",
                     }));
}

} // namespace
} // namespace gsp
