#include "framework/win32/Win32Backend.h"

#include "framework/Application.h"
#include "framework/Form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gsp {
namespace {

// The Win32 backend installed as the application's, its trace kept without the
// times (they are the real clock's).
class Win32Backend : public ::testing::Test {
protected:
    Win32Backend() {
        backend.SetTraceSink(&trace);
        Application().SetBackend(&backend);
        Application().Reset();
    }
    ~Win32Backend() override {
        Application().Reset();
        Application().SetBackend(nullptr);
    }

    std::vector<std::string> UntimedTrace() const {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) {
            const auto blank = line.find(' ');
            EXPECT_EQ(line[0], 'T') << line;
            lines.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
        }
        return lines;
    }

    std::ostringstream trace;
    TWin32Backend backend;
};

// A Windows run's trace must read like a headless one: the same lines for what
// the user sees, so that the two can be compared.
TEST_F(Win32Backend, TracesWindowsTitleAndCursorInTheHeadlessWords) {
    Application().SetTitle("Demo \"Disc\"");
    auto& form = *new TForm("MAIN");
    form.SetBounds(10, 20, 300, 200);
    form.SetRegion({{0, 0, 10, 10}, {5, 10, 20, 30}});
    form.Show();
    form.SetStayOnTop(true);
    Application().SetCursor(TCursor::Wait);
    Application().SetCursor(TCursor::Arrow);
    form.Hide();
    form.Release();
    Application().ProcessMessages();
    EXPECT_EQ(UntimedTrace(), (std::vector<std::string>{
                                  "title \"Demo \\\"Disc\\\"\"",
                                  "window MAIN bounds 10 20 300 200",
                                  "window MAIN shape 2",
                                  "window MAIN show 10 20 300 200",
                                  "window MAIN front",
                                  "window MAIN ontop 1",
                                  "cursor wait",
                                  "cursor arrow",
                                  "window MAIN hide",
                                  "window MAIN released",
                              }));
}

} // namespace
} // namespace gsp
