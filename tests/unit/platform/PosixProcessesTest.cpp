/*
 * Tests that run real shell scripts through the POSIX platform: RunExecutable with Windows paths
 * and command lines, ShellExecute through the desktop opener, and special folders. The fixture
 * maps E: to a temporary folder, installs the platform and saves PATH, which the tests replace to
 * decide which fake wine, xdg-open or gio is found; the destructor restores PATH and removes the
 * platform. Script writes a "#!/bin/sh" file and makes it executable.
 */
#include "platform/ShellHelpers.h"
#include "platform/posix/PosixPlatform.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gsp {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes; a missing file gives an empty string, which the polling loop
// further down relies on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Real programs started through drive E:, a host folder of scripts.
class PosixProcessesTest : public ::testing::Test {
protected:
    PosixProcessesTest() : tree("posixproc") {
        platform.Drives().Map('E', tree.Path().string(), TDriveType::Fixed);
        SetPlatform(&platform);
        if (const char* path = std::getenv("PATH")) {
            savedPath = path;
        }
    }
    ~PosixProcessesTest() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        SetPlatform(nullptr);
    }

    // owner_all replaces the permissions, giving the owner read, write and execute.
    void Script(const std::string& relative, const std::string& body) {
        tree.File(relative, "#!/bin/sh\n" + body + "\n");
        fs::permissions(tree / relative, fs::perms::owner_all);
    }

    test::TempFolder tree;
    TPosixPlatform platform;
    std::string savedPath;
};

TEST_F(PosixProcessesTest, StartsAProgramWaitsAndReadsItsExitCode) {
    // The path differs in case from the folder and file on disk ("tools" against "Tools"), so
    // lookup must fold case; calling Wait twice returns the same code.
    Script("Tools/Exit7.exe", "exit 7");
    auto process = RunExecutable("E:\\tools\\exit7.EXE", "", "");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Wait(), 7u);
    EXPECT_EQ(process->Wait(), 7u);
}

TEST_F(PosixProcessesTest, PassesArgumentsSplitWindowsStyleAndTheWorkingFolder) {
    // The script writes its working folder to a file beside itself, then each argument in
    // brackets.
    Script("args.bat", "pwd > \"$0.out\"; for a in \"$@\"; do echo \"[$a]\" >> \"$0.out\"; done");
    tree.Folder("Work Dir");
    // The quoted program path is unquoted, and Windows splitting groups "two words" and turns \"
    // into a plain quote, so the script gets three arguments.
    auto process = RunExecutable("\"E:\\ARGS.bat\"", R"(/s "two words" a\"b)", "E:\\work dir");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Wait(), 0u);
    // The expected folder is the canonical form of Work Dir, as pwd prints it.
    EXPECT_EQ(ReadFile(tree / "args.bat.out"),
              fs::canonical(tree / "Work Dir").string() + "\n[/s]\n[two words]\n[a\"b]\n");
}

// Each failure gives nullptr: a missing file, a file that is not executable with no wine on PATH,
// a missing working folder, an unmapped drive, and a path naming only a folder.
TEST_F(PosixProcessesTest, AFailedStartGivesNoProcess) {
    tree.File("plain.exe", "not a program");
    Script("ok.exe", "exit 0");
    ::setenv("PATH", (tree / "nothing").c_str(), 1); // no wine to run plain.exe
    EXPECT_EQ(RunExecutable("E:\\missing.exe", "", ""), nullptr);
    EXPECT_EQ(RunExecutable("E:\\plain.exe", "", ""), nullptr); // not executable
    EXPECT_EQ(RunExecutable("E:\\ok.exe", "", "E:\\no such folder"), nullptr);
    EXPECT_EQ(RunExecutable("Q:\\ok.exe", "", ""), nullptr);
    EXPECT_EQ(RunExecutable("E:\\", "", ""), nullptr);
}

TEST_F(PosixProcessesTest, WindowsProgramsRunThroughWineWithTheirArgumentsAndFolder) {
    // The fake wine records its arguments and working folder.
    tree.Folder("bin");
    Script("bin/wine", "pwd > \"${0%/*}/ran\"; printf '[%s]\\n' \"$@\" >> \"${0%/*}/ran\"; exit 5");
    tree.File("Disc/Setup.exe", "MZ\x90");
    tree.File("Disc/Data.msi", "\xD0\xCF");
    tree.File("Disc/Go.bat", "@echo off");
    tree.Folder("Disc/Work");
    Script("Disc/native.exe", "exit 3"); // a "#!" script: the host runs it itself
    const std::string wine = tree / "bin";
    const std::string disc = fs::canonical(tree / "Disc").string();
    // Builds the Z: form that msiexec and cmd get: "Z:" followed by the host path with
    // backslashes.
    const auto zPath = [](std::string host) {
        std::replace(host.begin(), host.end(), '/', '\\');
        return "Z:" + host;
    };
    struct TCase {
        std::string Program;
        std::string Arguments;
        std::string Expected; // folder and arguments wine got
    };
    // An .exe reaches wine as its host path, an .msi goes through msiexec /i and a .bat through
    // cmd /c, both with Z: paths; in each case wine runs in the host form of E:\disc\work.
    const std::vector<TCase> cases = {
        {"E:\\disc\\setup.EXE", R"(/S "two words")",
         disc + "/Work\n[" + disc + "/Setup.exe]\n[/S]\n[two words]\n"},
        {"E:\\disc\\data.msi", "/quiet",
         disc + "/Work\n[msiexec]\n[/i]\n[" + zPath(disc + "/Data.msi") + "]\n[/quiet]\n"},
        {"E:\\disc\\go.bat", "", disc + "/Work\n[cmd]\n[/c]\n[" + zPath(disc + "/Go.bat") + "]\n"},
    };
    ::setenv("PATH", wine.c_str(), 1);
    for (const TCase& c : cases) {
        // The record is removed first, so a case that never runs wine cannot pass on the file the
        // last case left.
        fs::remove(tree / "bin/ran");
        auto process = RunExecutable("\"" + c.Program + "\"", c.Arguments, "E:\\disc\\work");
        ASSERT_NE(process, nullptr) << c.Program;
        EXPECT_EQ(process->Wait(), 5u) << c.Program;
        EXPECT_EQ(ReadFile(tree / "bin/ran"), c.Expected) << c.Program;
    }
    // A "#!" file runs directly despite its .exe name, so its own code 3 comes back, not wine's 5.
    auto native = RunExecutable("E:\\disc\\native.exe", "", "");
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->Wait(), 3u);

    // Without wine a Windows program cannot start, as if it were missing.
    ::setenv("PATH", (tree / "nothing").c_str(), 1);
    EXPECT_EQ(RunExecutable("E:\\disc\\setup.exe", "", ""), nullptr);
    // ShellExecute on it returns 31, the same result it gives below when no opener is found or the
    // opener exits with 4.
    EXPECT_EQ(platform.Processes().ShellExecute("Open", "E:\\disc\\setup.exe", "", "", 1), 31);
}

// The opener gets the host path or the URL as its one argument. FAIL sets xdg-open's exit code, so
// the test maps exits to results: 0 gives 42, 4 gives 31 and 2 gives 2. A missing file gives 2 and
// the "print" verb 31. With only gio on PATH, "gio open" is used.
TEST_F(PosixProcessesTest, ShellOpensThroughTheDesktopsOpenerFoundOnPath) {
    tree.File("Manual.pdf", "%PDF");
    tree.Folder("bin");
    tree.Folder("gio-bin");
    Script("bin/xdg-open", "echo \"$@\" > \"${0%/*}/opened\"; exit ${FAIL:-0}");
    Script("gio-bin/gio", "echo \"$@\" > \"${0%/*}/opened\"");

    ::setenv("PATH", (tree / "bin").c_str(), 1);
    auto& processes = platform.Processes();
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\manual.PDF", "", "", 1), 42);
    // The opener gets the host spelling Manual.pdf for E:\manual.PDF.
    EXPECT_EQ(ReadFile(tree / "bin/opened"), (tree / "Manual.pdf") + "\n");
    // A URL is passed on as it is, not mapped as a drive path.
    EXPECT_EQ(processes.ShellExecute("open", "https://example.invalid/a?b", "", "", 1), 42);
    EXPECT_EQ(ReadFile(tree / "bin/opened"), "https://example.invalid/a?b\n");
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\missing.pdf", "", "", 1), 2);
    EXPECT_EQ(processes.ShellExecute("print", "E:\\Manual.pdf", "", "", 1), 31);
    ::setenv("FAIL", "4", 1);
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\Manual.pdf", "", "", 1), 31);
    ::setenv("FAIL", "2", 1);
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\Manual.pdf", "", "", 1), 2);
    ::unsetenv("FAIL");

    ::setenv("PATH", (tree / "gio-bin").c_str(), 1);
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\Manual.pdf", "", "", 1), 42);
    EXPECT_EQ(ReadFile(tree / "gio-bin/opened"), "open " + (tree / "Manual.pdf") + "\n");

    ::setenv("PATH", (tree / "nothing").c_str(), 1);
    EXPECT_EQ(processes.ShellExecute("Open", "E:\\Manual.pdf", "", "", 1), 31);
}

TEST_F(PosixProcessesTest, ShellStartsProgramsWithTheirParameters) {
    Script("Setup.exe", "echo \"$@\" > \"$0.out\"");
    ::setenv("PATH", (tree / "nothing").c_str(), 1); // no opener needed for a program
    // With no opener on PATH, ShellExecute starts the program itself, passing the parameters as
    // its arguments.
    EXPECT_EQ(platform.Processes().ShellExecute("Open", "E:\\setup.exe", "/quiet", "E:\\", 1), 42);
    // The program runs on its own; wait until it has written its output.
    for (int i = 0; i < 500 && ReadFile(tree / "Setup.exe.out").empty(); ++i) {
        ::usleep(10000);
    }
    // The wait above lasts at most 500 tries of 10 ms, five seconds in all.
    EXPECT_EQ(ReadFile(tree / "Setup.exe.out"), "/quiet\n");
}

TEST_F(PosixProcessesTest, SpecialFoldersAreXdgFoldersNamedThroughTheDriveTable) {
    // XDG_CONFIG_HOME is saved and restored here, since the fixture restores only PATH.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = config != nullptr ? config : "";
    ::setenv("XDG_CONFIG_HOME", (tree / "config").c_str(), 1);
    // The Windows folder is a subfolder of the config folder, named through E: because it lies in
    // the mapped tree.
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Windows), "E:\\config\\wrenfold\\");
    // The INI writer puts its file in that folder with CRLF lines.
    ASSERT_TRUE(platform.Ini().WriteString("Wrenfold.ini", "Storage", "k", "v"));
    EXPECT_EQ(ReadFile(tree / "config/wrenfold/Wrenfold.ini"), "[Storage]\r\nk=v\r\n");
    if (savedConfig.empty()) {
        ::unsetenv("XDG_CONFIG_HOME");
    } else {
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    }
    // Fonts gives an empty string, the version reads as 10 with platform 2, and an unmapped letter
    // has no drive.
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Fonts), "");
    const TOsVersion version = platform.System().Version();
    EXPECT_EQ(version.Major, 10u);
    EXPECT_EQ(version.Platform, 2u);
    EXPECT_EQ(platform.Files().DriveType("E:\\"), TDriveType::Fixed);
    EXPECT_EQ(platform.Files().DriveType("Y:\\"), TDriveType::NoDrive);
}

} // namespace
} // namespace gsp
