/*
 * Tests the headless platform's process, shell, system, INI and shortcut services through drives
 * C: and D:, each mapped to a fresh temporary folder. The fixture collects every trace line the
 * platform emits into a vector and installs the platform globally. That way the free helpers
 * RunExecutable, GetSpecialFolder and GetShortcut* reach the same drives. Most tests clear the
 * trace before each case and compare the whole list, so the exact text, count and order of trace
 * lines are all checked. Outcomes follow only from what exists under the mapped folders and what
 * the test configures.
 */
#include "base/TraceText.h"
#include "platform/ShellHelpers.h"
#include "platform/headless/HeadlessPlatform.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gsp {
namespace {

// Folder of sample shortcut files in the source tree, copied onto drive D: by CopyLink.
const std::string LnkFolder = std::string(GSP_SOURCE_DIR) + "/tests/data/lnk/";

// A headless platform with C: and D: mapped to fresh folders, collecting the trace.
class HeadlessServicesTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so trace is constructed before the platform whose
    // callback captures this and appends to it.
    HeadlessServicesTest()
        : driveC("headless-c"), driveD("headless-d"),
          platform({}, [this](const std::string& line) { trace.push_back(line); }) {
        platform.Drives().Map('C', driveC.Path().string(), TDriveType::Fixed);
        platform.Drives().Map('D', driveD.Path().string(), TDriveType::CdRom);
        SetPlatform(&platform);
    }
    ~HeadlessServicesTest() override { SetPlatform(nullptr); }

    // Creates the parent folder first because copy_file does not. With default options, copy_file
    // throws if the target already exists.
    void CopyLink(const std::string& sample, const std::string& relative) {
        driveD.Folder(std::filesystem::path(relative).parent_path().string());
        std::filesystem::copy_file(LnkFolder + sample, driveD / relative);
    }

    test::TempFolder driveC;
    test::TempFolder driveD;
    std::vector<std::string> trace;
    THeadlessPlatform platform;
};

TEST_F(HeadlessServicesTest, ProcessesStartWhenTheProgramExistsAndEndWithTheirCode) {
    driveD.File("Setup.EXE");
    driveD.File("tools/run.bat");
    driveD.File("readme.txt");
    driveD.Folder("folder.exe");
    // The exit code is set per host path; programs without one exit with 0.
    platform.SetExitCode(driveD / "tools/run.bat", 7);
    struct Case {
        std::string program;
        bool started;
        std::uint32_t code;
    };
    // An existing .exe or .bat starts. A text file, a folder named like a program, a missing file,
    // an empty name, a wildcard and an unmapped drive do not.
    const std::vector<Case> cases = {
        {"D:\\setup.exe", true, 0},   {"d:\\TOOLS\\run.bat", true, 7},
        {"D:\\readme.txt", false, 0}, {"D:\\missing.exe", false, 0},
        {"D:\\folder.exe", false, 0}, {"", false, 0},
        {"D:\\*.exe", false, 0},      {"X:\\setup.exe", false, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.program);
        trace.clear();
        auto process =
            platform.Processes().Start(row.program, "\"" + row.program + "\" /s", "D:\\");
        ASSERT_EQ(process != nullptr, row.started);
        std::vector<std::string> expected = {"process " + QuoteTraceText(row.program) + " " +
                                             QuoteTraceText("\"" + row.program + "\" /s") +
                                             " \"D:\\\\\" -> " + (row.started ? "ok" : "failed")};
        if (process) {
            EXPECT_EQ(process->Wait(), row.code);
            // A second Wait returns the same code, and the expected list holds exactly one
            // "exited" line.
            EXPECT_EQ(process->Wait(), row.code); // a second wait is not traced again
            expected.push_back("exited " + QuoteTraceText(row.program) + " " +
                               std::to_string(row.code));
        }
        EXPECT_EQ(trace, expected);
    }
}

TEST_F(HeadlessServicesTest, RunExecutableQuotesTheProgramAndTracesTheStart) {
    driveD.File("App/run.exe");
    // Surrounding whitespace is trimmed from the program and its arguments, and the program is
    // quoted in front of them. The empty working directory is traced as "".
    auto process = RunExecutable("  D:\\App\\run.exe\t", " /s ", "");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Wait(), 0u);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         R"(process "D:\\App\\run.exe" "\"D:\\App\\run.exe\" /s" "" -> ok)",
                         R"(exited "D:\\App\\run.exe" 0)"}));
}

TEST_F(HeadlessServicesTest, ShellOpensWhatExistsAndEveryWebAddress) {
    driveD.File("Manual.pdf");
    struct Case {
        std::string file;
        int result;
    };
    // Existing files, folders and http addresses give 42, while a mailto address, a missing file
    // or an empty name give 2. This follows the Windows ShellExecute convention that results above
    // 32 mean success and 2 means file not found.
    const std::vector<Case> cases = {
        {"D:\\manual.PDF", 42},
        {"http://example.invalid/x", 42},
        {"mailto:x", 2},
        {"D:\\missing.pdf", 2},
        {"", 2},
        {"D:\\", 42},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.file);
        trace.clear();
        EXPECT_EQ(platform.Processes().ShellExecute("Open", row.file, "-p", "D:\\", 3), row.result);
        ASSERT_EQ(trace.size(), 1u);
        // One line per call: verb, quoted file, parameters and directory, show command, then the
        // result.
        EXPECT_EQ(trace[0], "shell Open " + QuoteTraceText(row.file) + " \"-p\" \"D:\\\\\" 3 -> " +
                                std::to_string(row.result));
    }
}

TEST_F(HeadlessServicesTest, SpecialFoldersAreThoseOfAWindowsTenMachine) {
    struct Case {
        TSpecialFolder kind;
        std::string folder;
    };
    // Fixed paths for a user profile named User on drive C:.
    const std::vector<Case> cases = {
        {TSpecialFolder::Windows, "C:\\Windows\\"},
        {TSpecialFolder::System, "C:\\Windows\\System32\\"},
        {TSpecialFolder::Programs,
         "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"},
        {TSpecialFolder::CommonPrograms,
         "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\"},
        {TSpecialFolder::StartMenu,
         "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\"},
        {TSpecialFolder::Temp, "C:\\Users\\User\\AppData\\Local\\Temp\\"},
        {TSpecialFolder::ProgramFiles, "C:\\Program Files\\"},
        {TSpecialFolder::CommonAppData, "C:\\ProgramData\\"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(GetSpecialFolder(row.kind), row.folder) << static_cast<int>(row.kind);
    }
    // Every numeric kind from 0 to 18 yields a folder ending in a backslash; 19 and -1 below yield
    // an empty string.
    for (int kind = 0; kind <= 18; ++kind) {
        const std::string folder = platform.System().SpecialFolder(kind);
        ASSERT_FALSE(folder.empty()) << kind;
        EXPECT_EQ(folder.back(), '\\') << kind;
    }
    EXPECT_EQ(platform.System().SpecialFolder(19), "");
    EXPECT_EQ(platform.System().SpecialFolder(-1), "");
    // The program folder is the launcher path up to and including its last backslash; an empty
    // path gives an empty folder.
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFolder, "D:\\launcher.exe"), "D:\\");
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFolder, "D:\\Disc\\Run\\launcher.exe"),
              "D:\\Disc\\Run\\");
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::ProgramFolder, ""), "");
}

TEST_F(HeadlessServicesTest, VersionDriveTypesAndErrorMode) {
    const TOsVersion standard = platform.System().Version();
    // The default version is 10.0 with platform 2. SetOsVersion changes only major and minor.
    EXPECT_EQ(standard.Major, 10u);
    EXPECT_EQ(standard.Minor, 0u);
    EXPECT_EQ(standard.Platform, 2u);
    platform.SetOsVersion(5, 1);
    const TOsVersion xp = platform.System().Version();
    EXPECT_EQ(xp.Major, 5u);
    EXPECT_EQ(xp.Minor, 1u);
    EXPECT_EQ(xp.Platform, 2u);

    struct Case {
        std::string root;
        TDriveType type;
    };
    // A root may be "D:" or "D:\" with either letter case. Anything beyond the root, an empty
    // string or a non-letter drive gives NoDrive.
    const std::vector<Case> cases = {
        {"C:\\", TDriveType::Fixed},   {"d:\\", TDriveType::CdRom},      {"D:", TDriveType::CdRom},
        {"E:\\", TDriveType::NoDrive}, {"D:\\Sub", TDriveType::NoDrive}, {"", TDriveType::NoDrive},
        {"1:\\", TDriveType::NoDrive},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(platform.Files().DriveType(row.root), row.type) << row.root;
    }
    // Set through System and read back through SystemInfo, so both views share one error mode.
    platform.System().SetErrorMode(1);
    EXPECT_EQ(platform.SystemInfo().ErrorMode(), 1u);
}

TEST_F(HeadlessServicesTest, IniFilesLiveInTheWindowsFolderOrTheConfigFolder) {
    // With no config folder, INI files go into C:\Windows on the host.
    ASSERT_TRUE(platform.Ini().WriteString("Wrenfold.ini", "Storage", "Score", "5"));
    EXPECT_TRUE(std::filesystem::exists(driveC / "Windows/Wrenfold.ini"));
    // The file name is looked up with its host spelling, so another case finds nothing. Section
    // and key, by contrast, match regardless of case.
    EXPECT_EQ(platform.Ini().ReadString("WRENFOLD.INI", "storage", "score", ""), "");
    EXPECT_EQ(platform.Ini().ReadString("Wrenfold.ini", "storage", "score", ""), "5");

    test::TempFolder config("headless-config");
    // Once a config folder is set, the file in C:\Windows is no longer consulted, so the default
    // comes back.
    platform.SetConfigFolder(config.Path().string());
    EXPECT_EQ(platform.Ini().ReadString("Wrenfold.ini", "Storage", "Score", "none"), "none");
    ASSERT_TRUE(platform.Ini().WriteString("Wrenfold.ini", "Storage", "Score", "6"));
    EXPECT_TRUE(std::filesystem::exists(config / "Wrenfold.ini"));
    EXPECT_EQ(platform.Ini().ReadString("Wrenfold.ini", "Storage", "Score", ""), "6");
}

TEST_F(HeadlessServicesTest, ShortcutsAreReadThroughTheDriveTable) {
    CopyLink("local_file.lnk", "links/Explorer.lnk");
    CopyLink("sample9.lnk", "links/Browser.LNK");
    CopyLink("microsoft_example.lnk", "moved/example.lnk");
    driveD.File("moved/a.txt");
    driveD.File("links/not a link.lnk", "plain text, not a shortcut");

    // Without resolution the stored target comes back whether it exists or not.
    EXPECT_EQ(GetShortcutTarget("D:\\links\\Explorer", false), "C:\\Windows\\explorer.exe");
    // With resolution on, a target that is missing gives an empty string.
    EXPECT_EQ(GetShortcutTarget("D:\\links\\Explorer", true), "");
    driveC.File("WINDOWS/Explorer.exe");
    // The target was created as "WINDOWS/Explorer.exe" on the host, yet resolution finds it
    // through the case-insensitive drive table and returns the stored spelling. The ".lnk"
    // extension may be omitted or written in any case.
    EXPECT_EQ(GetShortcutTarget("D:\\links\\Explorer.lnk", true), "C:\\Windows\\explorer.exe");
    // A target that moved with its shortcut is found by the relative path.
    EXPECT_EQ(GetShortcutTarget("D:\\moved\\example.LNK", true), "D:\\moved\\a.txt");

    EXPECT_EQ(GetShortcutArguments("D:\\links\\browser.lnk"), "no_ipcheck no_resize");
    EXPECT_EQ(GetShortcutWorkingDirectory("D:\\links\\Browser"), "C:\\AnonymusBrowser-v2.0");
    {
        std::ifstream in(LnkFolder + "local_file.lnk", std::ios::binary);
        std::ostringstream bytes;
        // 2 << 20 is 2 MiB of zero bytes appended to a valid shortcut, so only its size makes it
        // unreadable.
        bytes << in.rdbuf() << std::string(2 << 20, '\0'); // a shortcut is never this big
        driveD.File("links/huge.lnk", bytes.str());
    }
    // Missing, non-shortcut, folder, empty, unmapped, wildcard and oversized paths all give empty
    // results from all three getters rather than throwing.
    for (const std::string path : {"D:\\links\\missing", "D:\\links\\not a link", "D:\\links", "",
                                   "Q:\\x.lnk", "D:\\links\\*", "D:\\links\\huge"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(GetShortcutTarget(path, false), "");
        EXPECT_EQ(GetShortcutArguments(path), "");
        EXPECT_EQ(GetShortcutWorkingDirectory(path), "");
    }
}

} // namespace
} // namespace gsp
