// The Win32 platform against the real system (run under Wine on Linux hosts).

#include "platform/win32/Win32Platform.h"
#include "base/Exception.h"
#include "platform/ShellHelpers.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace gsp {
namespace {

// Makes the path absolute and turns forward slashes into backslashes, so temporary-folder paths
// are handed to the platform in Windows form.
std::string Windows(const std::filesystem::path& path) {
    std::string text = std::filesystem::absolute(path).string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// gtest builds a new fixture for each test, so every test gets its own TWin32Platform.
class Win32PlatformTest : public ::testing::Test {
protected:
    TWin32Platform platform;
};

TEST_F(Win32PlatformTest, ListsFilesAndFoldersWithoutDotEntries) {
    test::TempFolder folder("w32-find");
    folder.File("Setup.exe", "MZ");
    folder.File("readme.txt", "text");
    folder.Folder("Data");
    // The "\\*" pattern lists everything in the folder, and exactly three entries are expected, so
    // "." and ".." must not appear.
    auto all = platform.Files().FindFiles(Windows(folder.Path()) + "\\*");
    // The listing is sorted because its order is not relied on. Byte comparison puts "Data" and
    // "Setup.exe" before "readme.txt", since capital letters sort first.
    std::sort(all.begin(), all.end(),
              [](const TDirEntry& a, const TDirEntry& b) { return a.Name < b.Name; });
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, "Data");
    EXPECT_TRUE(all[0].IsDirectory);
    EXPECT_EQ(all[1].Name, "Setup.exe");
    EXPECT_FALSE(all[1].IsDirectory);
    // Patterns match without regard to case, as on every Windows file system.
    const auto exe = platform.Files().FindFiles(Windows(folder.Path()) + "\\*.EXE");
    ASSERT_EQ(exe.size(), 1u);
    EXPECT_EQ(exe[0].Name, "Setup.exe");
    EXPECT_TRUE(platform.Files().FindFiles(Windows(folder.Path()) + "\\none*").empty());
    EXPECT_EQ(platform.Files().ReadWholeFile(Windows(folder.Path()) + "\\readme.txt"), "text");
    // A missing file throws EFileError rather than yielding empty text.
    EXPECT_THROW(platform.Files().ReadWholeFile(Windows(folder.Path()) + "\\none.txt"), EFileError);
}

TEST_F(Win32PlatformTest, FolderLinksAreListedAsLinks) {
    // tests/data/folder-links holds "loop", a link to its own folder, and "real", a
    // plain folder. A checkout without links has a file "loop" instead: nothing to see.
    const std::string folder = Windows(std::filesystem::path(GSP_TESTDATA_DIR) / "folder-links");
    const auto entries = platform.Files().FindFiles(folder + "\\*");
    const auto named = [&](const std::string& name) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const TDirEntry& e) { return e.Name == name; });
    };
    ASSERT_NE(named("real"), entries.end());
    EXPECT_TRUE(named("real")->IsDirectory);
    EXPECT_FALSE(named("real")->IsLink);
    const auto loop = named("loop");
    // A checkout that stored "loop" as a plain file has no link to check, so the test is skipped
    // rather than failed.
    if (loop == entries.end() || !loop->IsDirectory) {
        GTEST_SKIP() << "this checkout holds no folder link";
    }
    EXPECT_TRUE(loop->IsLink);
}

TEST_F(Win32PlatformTest, DriveTypesAreAskedOnlyOfRoots) {
    EXPECT_EQ(platform.Files().DriveType("C:\\"), TDriveType::Fixed);
    // A drive letter with a colon counts as a root in either case, with or without the trailing
    // backslash.
    EXPECT_EQ(platform.Files().DriveType("c:"), TDriveType::Fixed);
    // Paths below the root, a bare letter, an empty string, a non-letter drive and a UNC share
    // must all give NoDrive.
    for (const char* notRoot : {"C:\\Windows", "C", "", "1:\\", "\\\\server\\share"}) {
        SCOPED_TRACE(notRoot);
        EXPECT_EQ(platform.Files().DriveType(notRoot), TDriveType::NoDrive);
    }
}

TEST_F(Win32PlatformTest, IniValuesGoToTheWindowsFolderAndBack) {
    const std::string name = "gsp-w32-test.ini";
    // File paths are built by appending the name straight onto this folder, which relies on its
    // trailing backslash; SystemFoldersEndInABackslash checks that.
    const std::string windowsFolder = platform.System().SpecialFolder(0);
    ASSERT_FALSE(windowsFolder.empty());
    // Any file left by an earlier run is removed, so the first read must fall back to the default.
    std::filesystem::remove(windowsFolder + name);
    EXPECT_EQ(platform.Ini().ReadString(name, "Storage", "Score", "none"), "none");
    ASSERT_TRUE(platform.Ini().WriteString(name, "Storage", "Score", "42"));
    ASSERT_TRUE(platform.Ini().WriteString(name, "Apps", "Game", "C:\\Games\\Game"));
    // Section and key are given in a different case from the write and still match.
    EXPECT_EQ(platform.Ini().ReadString(name, "storage", "SCORE", "none"), "42");
    EXPECT_EQ(platform.Ini().ReadString(name, "Apps", "Game", ""), "C:\\Games\\Game");
    EXPECT_TRUE(std::filesystem::exists(windowsFolder + name));
    // A long value is read whole, not cut at the first buffer's size.
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(platform.Ini().WriteString(name, "Storage", "Long", longValue));
    EXPECT_EQ(platform.Ini().ReadString(name, "Storage", "Long", ""), longValue);
    // Names with a folder part would reach outside the Windows folder.
    for (const char* refused : {"..\\escape.ini", "C:\\escape.ini", "sub/escape.ini", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(platform.Ini().WriteString(refused, "Storage", "Score", "1"));
        EXPECT_EQ(platform.Ini().ReadString(refused, "Storage", "Score", "dflt"), "dflt");
    }
    std::filesystem::remove(windowsFolder + name);
}

TEST_F(Win32PlatformTest, AMutexHeldByAnotherThreadIsNotOwned) {
    // Both handles name the same mutex. The stage counter orders the steps: the helper thread
    // takes the mutex and sets 1, the main thread fails to take it and sets 2, and the helper then
    // releases it.
    auto mine = platform.System().CreateNamedMutex("GSPW32TESTMUTEX");
    std::atomic<int> stage{0};
    std::thread holder([&] {
        auto theirs = platform.System().CreateNamedMutex("GSPW32TESTMUTEX");
        EXPECT_TRUE(theirs->TryWait());
        stage = 1;
        while (stage != 2) {
            std::this_thread::yield();
        }
        theirs->Release();
    });
    // Spinning until stage 1 guarantees the helper holds the mutex before the main thread tries
    // it.
    while (stage != 1) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(mine->TryWait());
    stage = 2;
    // Joining first ensures the helper's Release has happened before the second TryWait.
    holder.join();
    EXPECT_TRUE(mine->TryWait());
    mine->Release();
}

TEST_F(Win32PlatformTest, StartedProgramsAreWaitedForWithTheirExitCode) {
    // Appending "cmd.exe" relies on SpecialFolder(1) ending in a backslash.
    const std::string cmd = platform.System().SpecialFolder(1) + "cmd.exe";
    // The command line repeats the program, quoted, as its first word, as Start expects.
    auto process = platform.Processes().Start(cmd, "\"" + cmd + "\" /c exit 7", "");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Wait(), 7u);
    // A second Wait returns the same exit code once the program has ended.
    EXPECT_EQ(process->Wait(), 7u);
    EXPECT_EQ(platform.Processes().Start("C:\\no\\such.exe", "C:\\no\\such.exe", ""), nullptr);
    // A missing working folder fails the start rather than running elsewhere.
    EXPECT_EQ(platform.Processes().Start(cmd, "\"" + cmd + "\" /c exit 0", "C:\\no\\folder"),
              nullptr);
}

TEST_F(Win32PlatformTest, SystemFoldersEndInABackslash) {
    // For each of these kinds, the folder must be a drive-letter path ending in a backslash.
    for (int kind : {0, 1, 14, 16}) {
        SCOPED_TRACE(kind);
        const std::string folder = platform.System().SpecialFolder(kind);
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.back(), '\\');
        EXPECT_EQ(folder[1], ':');
    }
    // Kinds that are not answered give an empty string rather than throwing.
    EXPECT_EQ(platform.System().SpecialFolder(-1), "");
    EXPECT_EQ(platform.System().SpecialFolder(19), "");
    EXPECT_EQ(platform.System().Version().Platform, 2u);
}

TEST_F(Win32PlatformTest, SoundRefusesWhatIsNoWave) {
    EXPECT_FALSE(platform.Sound().Play({}));
    // The second input is a RIFF header whose form type is not "WAVE". Purge is then called with
    // nothing playing and must not fail.
    EXPECT_FALSE(platform.Sound().Play({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}));
    platform.Sound().Purge();
}

} // namespace
} // namespace gsp
