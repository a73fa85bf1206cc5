/*
 * Tests the headless platform's file services against a temporary tree mapped as CD-ROM drive D:.
 * It covers wildcard search, file-only existence checks, byte-exact whole-file reads and relative
 * paths that follow a current directory. The fixture builds the tree, maps it and installs the
 * platform globally with SetPlatform, so the free function FileExistsNotFolder reaches the same
 * drives. The destructor clears the global again. Results go through Listed, which turns entries
 * into name and folder-flag pairs so whole lists, order included, compare with EXPECT_EQ.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "base/Exception.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gsp {
namespace {

using Entries = std::vector<std::pair<std::string, bool>>; // name, is a folder

// Keeps the order FindFiles returned, so every expectation below also checks the listing order,
// not just its contents.
Entries Listed(const std::vector<TDirEntry>& found) {
    Entries out;
    for (const TDirEntry& entry : found) {
        out.emplace_back(entry.Name, entry.IsDirectory);
    }
    return out;
}

// The files of a disc on drive D:, through the platform the core uses.
class DriveFileSystemTest : public ::testing::Test {
protected:
    DriveFileSystemTest() : tree("driveplatform"), platform({}, {}) {
        // The length 10 is given so the embedded NUL and the CR LF stay in the content;
        // ReadWholeFile must hand them back untouched.
        tree.File("Launcher.GSP", std::string("GSP\0data\r\n", 10));
        tree.Folder("Folder.gsp");
        tree.File("readme", "r");
        tree.File("SubDir/Inner.TXT", "inner");
        tree.Folder("SubDir/deeper");
        platform.Drives().Map('D', tree.Path().string(), TDriveType::CdRom);
        // Installed after mapping so global helpers see drive D:; the destructor resets it to
        // nullptr so no later test reaches this fixture's platform once it is gone.
        SetPlatform(&platform);
    }
    ~DriveFileSystemTest() override { SetPlatform(nullptr); }

    test::TempFolder tree;
    THeadlessPlatform platform;
};

TEST_F(DriveFileSystemTest, FindFilesMatchesTheLastComponentAndFlagsFolders) {
    struct Case {
        std::string pattern;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"D:\\*.gsp", {{"Folder.gsp", true}, {"Launcher.GSP", false}}},
        {"D:\\*.*",
         {{"Folder.gsp", true}, {"Launcher.GSP", false}, {"readme", false}, {"SubDir", true}}},
        {"d:\\SUBDIR\\*", {{"deeper", true}, {"Inner.TXT", false}}},
        {"D:\\subdir\\????.txt", {}},
        {"D:\\subdir\\?????.txt", {{"Inner.TXT", false}}},
        {"D:\\LAUNCHER.gsp", {{"Launcher.GSP", false}}},
        {"D:\\subdir", {{"SubDir", true}}},
        {"D:\\subdir\\deeper\\..\\inner.txt", {{"Inner.TXT", false}}},
        {"D:\\nothing.*", {}},
        {"D:\\missing\\*.*", {}},
        {"D:\\", {}},
        {"E:\\*.*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Listed(platform.Files().FindFiles(c.pattern)), c.expected);
    }
}

// "The first script in the folder" must not depend on the host's file system.
TEST_F(DriveFileSystemTest, FindFilesListsByNameWithoutRegardToCase) {
    test::TempFolder order("order");
    // Names differ only in case and in '.' against '_'. In the expected order "a.GSP" precedes
    // "A_.gsp" because '.' (0x2E) sorts below '_' (0x5F) once case is folded.
    for (const char* name : {"B.gsp", "a.GSP", "c.gsp", "A_.gsp", "b_.GSP"}) {
        order.File(name);
    }
    platform.Drives().Map('O', order.Path().string(), TDriveType::Fixed);
    EXPECT_EQ(Listed(platform.Files().FindFiles("O:\\*.gsp")), (Entries{{"a.GSP", false},
                                                                        {"A_.gsp", false},
                                                                        {"B.gsp", false},
                                                                        {"b_.GSP", false},
                                                                        {"c.gsp", false}}));
}

TEST_F(DriveFileSystemTest, FileExistsNotFolder) {
    // True only for files, so the folders "subdir" and "Folder.GSP" are false. With a wildcard the
    // first listed match decides: "*.gsp" lists Folder.gsp first, a folder, so false, while
    // "L*.gsp" reaches Launcher.GSP, so true.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"D:\\launcher.gsp", true},
        {"D:\\SubDir\\INNER.TXT", true},
        {"D:\\subdir", false},
        {"D:\\Folder.GSP", false},
        {"D:\\missing.txt", false},
        {"D:\\missing\\inner.txt", false},
        {"D:\\", false},
        {"E:\\launcher.gsp", false},
        // With wildcards the first match decides.
        {"D:\\L*.gsp", true},
        {"D:\\*.gsp", false},
        {"D:\\subdir\\*.txt", true},
    };
    for (const auto& [path, exists] : cases) {
        EXPECT_EQ(FileExistsNotFolder(path), exists) << path;
    }
}

TEST_F(DriveFileSystemTest, ReadWholeFileReadsEveryByte) {
    EXPECT_EQ(platform.Files().ReadWholeFile("d:\\LAUNCHER.gsp"), std::string("GSP\0data\r\n", 10));
    tree.File("empty.txt");
    // An empty file reads as an empty string, not as a failure.
    EXPECT_EQ(platform.Files().ReadWholeFile("D:\\empty.txt"), "");
}

TEST_F(DriveFileSystemTest, ReadWholeFileOfSomethingUnreadableNamesThePath) {
    for (const std::string path : {"D:\\nope.txt", "D:\\SubDir", "E:\\launcher.gsp", "nope.txt"}) {
        SCOPED_TRACE(path);
        try {
            platform.Files().ReadWholeFile(path);
            ADD_FAILURE() << "no exception";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(DriveFileSystemTest, RelativePathsFollowTheCurrentDirectory) {
    EXPECT_EQ(platform.Files().CurrentDirectory(), "C:\\");
    ASSERT_TRUE(platform.Files().SetCurrentDirectory("D:\\subdir"));
    // The stored current directory keeps the caller's spelling, not the host's.
    EXPECT_EQ(platform.Files().CurrentDirectory(), "D:\\subdir");
    EXPECT_EQ(platform.Files().ReadWholeFile("inner.txt"), "inner");
    EXPECT_EQ(platform.Files().HostPath("Inner.txt"), tree / "SubDir/Inner.TXT");
    // A leading backslash means the root of the current drive.
    EXPECT_EQ(platform.Files().HostPath("\\launcher.gsp"), tree / "Launcher.GSP");
    EXPECT_EQ(platform.Files().HostPath("..\\readme"), tree / "readme");
    EXPECT_TRUE(FileExistsNotFolder("INNER.TXT"));
    EXPECT_EQ(Listed(platform.Files().FindFiles("*")),
              (Entries{{"deeper", true}, {"Inner.TXT", false}}));

    struct Case {
        std::string path;
        bool ok;
        std::string current; // afterwards
    };
    // A failed change, whether to a missing folder, a file or an unmapped drive, leaves the
    // current directory as it was. "." parts and trailing separators are dropped, and ".." above
    // the root stops at D:\.
    const std::vector<Case> cases = {
        {"deeper", true, "D:\\subdir\\deeper"},
        {"..", true, "D:\\subdir"},
        {".\\deeper\\.\\", true, "D:\\subdir\\deeper"},
        {"\\", true, "D:\\"},
        {"D:\\SubDir\\deeper\\..\\", true, "D:\\SubDir"},
        {"D:\\missing", false, "D:\\SubDir"},
        {"D:\\launcher.gsp", false, "D:\\SubDir"},
        {"E:\\", false, "D:\\SubDir"},
        {"D:\\subdir\\..\\..", true, "D:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform.Files().SetCurrentDirectory(c.path), c.ok);
        EXPECT_EQ(platform.Files().CurrentDirectory(), c.current);
    }
}

} // namespace
} // namespace gsp
