/*
 * Tests shell-related string helpers: building a quoted command line and program name, splitting a
 * command line into arguments, taking the parameter text after the program, adding the shortcut
 * extension, and resolving special folders through a replaced headless platform. Each test walks a
 * table of rows, and SCOPED_TRACE names the row that failed. The last test installs its own
 * platform with SetPlatform and must put back null before its platform object is destroyed.
 */
#include "platform/ShellHelpers.h"
#include "platform/CommandLineArgs.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gsp {
namespace {

TEST(ShellHelpersTest, RunExecutableQuotesTheProgramAndAddsParameters) {
    struct Case {
        std::string program, parameters;
        std::string commandLine, programName;
    };
    // The program is trimmed of whitespace and control characters (the \x01 and \x02 rows), any
    // surrounding quotes are dropped, and it is quoted again. Parameters are trimmed but keep
    // their inner spacing ("-a  -b"). Whitespace-only parameters add nothing, not even the
    // separating space. A lone opening quote with no closing one stays part of the name and is
    // wrapped again.
    const std::vector<Case> cases = {
        {"C:\\App\\run.exe", "/s", "\"C:\\App\\run.exe\" /s", "C:\\App\\run.exe"},
        {"\"C:\\My App\\run.exe\"", "/s", "\"C:\\My App\\run.exe\" /s", "C:\\My App\\run.exe"},
        {"C:\\App\\run.exe", "", "\"C:\\App\\run.exe\"", "C:\\App\\run.exe"},
        {"C:\\App\\run.exe", " \t\r\n", "\"C:\\App\\run.exe\"", "C:\\App\\run.exe"},
        {" \tC:\\App\\run.exe\x01 ", "\x02 -a  -b \n", "\"C:\\App\\run.exe\" -a  -b",
         "C:\\App\\run.exe"},
        {"\"C:\\half.exe", "", "\"\"C:\\half.exe\"", "\"C:\\half.exe"},
        {"\"", "", "\"\"\"", "\""},
        {"", "", "\"\"", ""},
    };
    for (const Case& row : cases) {
        // Program and parameters are joined with "|" so a failure shows both inputs.
        SCOPED_TRACE(row.program + "|" + row.parameters);
        EXPECT_EQ(ExecutableCommandLine(row.program, row.parameters), row.commandLine);
        EXPECT_EQ(ExecutableProgramName(row.program), row.programName);
    }
}

TEST(ShellHelpersTest, CommandLinesSplitAsWindowsProgramsSeeThem) {
    struct Case {
        std::string line;
        std::vector<std::string> args;
    };
    // The first token toggles quoting with no backslash escapes. In later arguments, 2n
    // backslashes before a quote give n backslashes and the quote toggles, while 2n+1 give n
    // backslashes and a literal quote. Backslashes not before a quote stay literal, "" inside
    // quotes gives one quote, and an unterminated quote runs to the end. An empty line yields one
    // empty argument. The second row holds a tab between one and two.
    const std::vector<Case> cases = {
        {R"("C:\My App\run.exe" /s)", {R"(C:\My App\run.exe)", "/s"}},
        {R"(C:\a\b.exe   one	two )", {R"(C:\a\b.exe)", "one", "two"}},
        {R"(C:\dir\"x y"\p.exe a)", {R"(C:\dir\x y\p.exe)", "a"}}, // no escapes in the name
        {R"(p "a b" c)", {"p", "a b", "c"}},
        {R"(p a\\b a\"b)", {"p", R"(a\\b)", R"(a"b)"}},
        {R"(p "a\\" b)", {"p", R"(a\)", "b"}},
        {R"(p "a\\\"b" c)", {"p", R"(a\"b)", "c"}},
        {R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "unterminated arg)", {"p", "unterminated arg"}},
        {R"(p C:\path\)", {"p", R"(C:\path\)"}},
        {"", {""}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(SplitCommandLine(row.line), row.args);
    }
}

// The parameters an elevated restart through the shell passes: everything after
// the program, quoted or not, kept exactly as written.
TEST(ShellHelpersTest, ParametersAreWhatFollowsTheProgram) {
    struct Case {
        std::string line, parameters;
    };
    // The result starts after the program and the whitespace that follows it, and keeps trailing
    // spaces ("-x  y "). An unterminated quoted program leaves nothing.
    const std::vector<Case> cases = {
        {R"("C:\My App\setup.exe" /s "D:\a b")", R"(/s "D:\a b")"},
        {R"(C:\setup.exe)", ""},
        {R"("C:\setup.exe")", ""},
        {"C:\\setup.exe \t  -x  y ", "-x  y "},
        {R"(C:\dir\"x y"\p.exe a\"b)", R"(a\"b)"},
        {R"("C:\unterminated x)", ""},
        {"", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(CommandLineParameters(row.line), row.parameters);
    }
}

TEST(ShellHelpersTest, ShortcutPathsGainTheExtensionUnlessTheyHaveIt) {
    struct Case {
        std::string path, file;
    };
    // The extension test ignores case (".LnK" is kept) and looks only at the very end, so
    // ".lnk.txt" gets another. "lnk" without a dot gains one, and an empty path becomes just
    // ".lnk".
    const std::vector<Case> cases = {
        {"C:\\Start\\Editor", "C:\\Start\\Editor.lnk"},
        {"C:\\Start\\Editor.lnk", "C:\\Start\\Editor.lnk"},
        {"C:\\Start\\Editor.LnK", "C:\\Start\\Editor.LnK"},
        {"C:\\Start\\Editor.lnk.txt", "C:\\Start\\Editor.lnk.txt.lnk"},
        {"lnk", "lnk.lnk"},
        {"", ".lnk"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(ShortcutFileName(row.path), row.file) << row.path;
    }
}

// A system whose shell knows no Program Files folder and whose Windows folder is
// on another drive.
class TNoProgramFilesSystem : public THeadlessSystemInfo {
public:
    using THeadlessSystemInfo::THeadlessSystemInfo;
    // Public so the test can change the answer between calls.
    std::string windows = "E:\\WINNT\\";
    // Kind 0 is answered from windows, kind 15 gets an empty string, and every other kind goes to
    // the headless base.
    std::string SpecialFolder(int kind) override {
        if (kind == 0) {
            return windows;
        }
        return kind == 15 ? std::string() : THeadlessSystemInfo::SpecialFolder(kind);
    }
};

class TNoProgramFilesPlatform : public THeadlessPlatform {
public:
    TNoProgramFilesPlatform() : THeadlessPlatform({}, {}), system({}, {}) {}
    // GetSpecialFolder reaches this system through the platform, so the override is what it
    // queries.
    ISystemInfo& System() override { return system; }
    TNoProgramFilesSystem system;
};

TEST(ShellHelpersTest, ProgramFilesFallsBackToTheWindowsFoldersDrive) {
    TNoProgramFilesPlatform platform;
    SetPlatform(&platform);
    // With kind 15 empty, the folder is built from the Windows folder's drive: "E:\WINNT\" gives
    // "E:" plus "\Program Files\".
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFiles), "E:\\Program Files\\");
    platform.system.windows = "C:\\Windows"; // a trailing "\" is added where missing
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Windows), "C:\\Windows\\");
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFiles), "C:\\Program Files\\");
    // With no Windows folder there is no drive to take, so the fallback is empty as well.
    platform.system.windows = "";
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFiles), "");
    EXPECT_EQ(GetSpecialFolder(static_cast<TSpecialFolder>(20)), "");
    // Cleared so no later test reaches this platform once it goes out of scope.
    SetPlatform(nullptr);
}

} // namespace
} // namespace gsp
