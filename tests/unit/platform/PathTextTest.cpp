/*
 * Table tests for the path helpers: wildcard matching that follows the FindFirstFile rules,
 * splitting a Windows path into folder, name and extension, and case folding limited to ASCII. A
 * timed test checks that patterns full of stars do not slow the matcher down.
 */
#include "platform/PathText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace gsp {
namespace {

// Matching ignores case. "*.*" also matches names without a dot, and "name.*" matches the bare
// name. "?" needs exactly one character, so "a?c" rejects "ac" and "?" rejects the empty name.
TEST(PathText, WildcardsMatchAsFindFirstFileDoes) {
    struct Case {
        std::string name;
        std::string pattern;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"launcher.gsp", "*.*", true},
        {"README", "*.*", true}, // no dot, still matched
        {"README", "*", true},
        {"launcher.gsp", "*.GSP", true},
        {"LAUNCHER.GSP", "*.gsp", true},
        {"launcher.gspx", "*.GSP", false},
        {"launcher.gsp.bak", "*.GSP", false},
        {"gsp", "*.GSP", false},
        {".gsp", "*.GSP", true},
        {"launcher.gsp", "L*R.?SP", true},
        {"launcher.gsp", "launcher.*", true},
        {"launcher", "launcher.*", true},
        {"launcher", "launch.*", false},
        {"launcher.gsp", "launcher.gs?", true},
        {"launcher.gs", "launcher.gs?", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"setup.exe", "SETUP.EXE", true},
        {"setup.exe", "setup", false},
        {"a*b", "a*b", true},
        {"aXbXb", "a*b", true},
        {"aXbXc", "a*b", false},
        {"", "*", true},
        {"", "?", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches)
            << c.name << " against " << c.pattern;
    }
}

// A matcher that backtracks over every star takes exponential time here.
TEST(PathText, ManyStarsTakeLinearTime) {
    // With 20000 a's and no b, nothing matches, so every star must be tried against the whole
    // name; the five-second limit would catch exponential backtracking.
    const std::string name(20000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(MatchesWildcard(name, "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(MatchesWildcard(name + "b", "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_FALSE(MatchesWildcard(name + ".txt", "*a*a*a*a*a*b.*"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PathText, SplitsPathsIntoFolderNameAndExtension) {
    struct Case {
        std::string path;
        std::string folder;
        std::string name;
        std::string ext;
    };
    // The folder keeps its trailing backslash or drive colon. The extension runs from the last dot
    // of the name, so "archive.tar.gz" gives ".gz", and a dot in a folder name is ignored.
    const std::vector<Case> cases = {
        {"C:\\Games\\Setup.EXE", "C:\\Games\\", "Setup.EXE", ".EXE"},
        {"C:\\Games\\", "C:\\Games\\", "", ""},
        {"C:Setup.exe", "C:", "Setup.exe", ".exe"},
        {"D:", "D:", "", ""},
        {"Setup.exe", "", "Setup.exe", ".exe"},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz"},
        {"C:\\My.Folder\\readme", "C:\\My.Folder\\", "readme", ""},
        {"C:\\dir\\.hidden", "C:\\dir\\", ".hidden", ".hidden"},
        {"name.", "", "name.", "."},
        {"", "", "", ""},
        // "/" is no separator for these, as on Windows.
        {"C:/dir/file.txt", "C:", "/dir/file.txt", ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), c.folder);
        EXPECT_EQ(ExtractFileName(c.path), c.name);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    }
}

// Bytes above 127 are never folded, and a trailing blank makes two names differ.
TEST(PathText, CaseFoldsOnlyAToZ) {
    EXPECT_EQ(UpperAscii("launcher-1.gsp \xE9"), "LAUNCHER-1.GSP \xE9");
    EXPECT_TRUE(SameTextAscii("Launcher.GSP", "lAUNCHER.gsp"));
    EXPECT_FALSE(SameTextAscii("\xE9t\xE9", "\xC9T\xC9"));
    EXPECT_FALSE(SameTextAscii("a", "a "));
}

} // namespace
} // namespace gsp
