/*
 * Tests TDriveTable, which maps drive letters to host folders and converts paths in both
 * directions. C: maps to the whole tree and D: to its Disc subfolder, so a host path under Disc
 * lies under both and ToWindows must prefer the drive with the longer folder. ToHost matches each
 * component without regard to case, returns the host spelling of entries that exist and keeps the
 * given spelling for parts that do not. It returns an empty string when no mapped drive applies.
 */
#include "platform/DriveTable.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace gsp {
namespace {

namespace fs = std::filesystem;

// A disc authored on Windows, with names in mixed case.
class DriveTableTest : public ::testing::Test {
protected:
    DriveTableTest() : tree("drives") {
        tree.File("Disc/Launcher.GSP", "x");
        tree.File("Disc/SubDir/Inner.TXT", "x");
        tree.Folder("Disc/SubDir/deeper");
        tree.File("Other/file.txt", "x");
        tree.File("DiscX/z.txt", "x");
        table.Map('C', tree.Path().string(), TDriveType::Fixed);
        // Mapped with a lower-case letter; lookups below use "D:" and "d:" alike, so drive letters
        // ignore case.
        table.Map('d', tree / "Disc", TDriveType::CdRom);
    }

    test::TempFolder tree;
    TDriveTable table;
};

TEST_F(DriveTableTest, ToHostFindsComponentsWithoutRegardToCase) {
    struct Case {
        std::string windows;
        std::string host; // relative to the tree; "-" for no host path
    };
    // Forward slashes, "." parts and doubled separators are accepted. Missing parts such as
    // "NewFile.txt" keep the caller's spelling, and "D:" alone means the root. Relative, UNC,
    // unmapped and empty paths have no host path.
    const std::vector<Case> cases = {
        {"D:\\launcher.gsp", "Disc/Launcher.GSP"},
        {"d:\\SUBDIR\\inner.txt", "Disc/SubDir/Inner.TXT"},
        {"D:/subdir/INNER.txt", "Disc/SubDir/Inner.TXT"},
        {"D:\\subdir\\.\\DEEPER\\..\\inner.txt", "Disc/SubDir/Inner.TXT"},
        {"D:\\subdir\\\\deeper", "Disc/SubDir/deeper"},
        {"D:\\..\\..\\launcher.gsp", "Disc/Launcher.GSP"}, // ".." stops at the root
        {"D:\\subdir\\NewFile.txt", "Disc/SubDir/NewFile.txt"},
        {"D:\\Missing\\Sub\\New.txt", "Disc/Missing/Sub/New.txt"},
        {"D:", "Disc"},
        {"D:\\", "Disc"},
        {"C:\\OTHER\\File.TXT", "Other/file.txt"},
        {"E:\\file.txt", "-"},
        {"launcher.gsp", "-"},
        {"\\\\server\\share\\x", "-"},
        {"", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        // "-" marks rows whose result is the empty string.
        const std::string expected = c.host == "-" ? "" : tree / c.host;
        EXPECT_EQ(table.ToHost(c.windows), expected);
    }
}

TEST_F(DriveTableTest, ToWindowsTakesTheDriveWithTheLongestFolder) {
    struct Case {
        std::string host; // relative to the tree
        std::string windows;
    };
    // Output uses the host spelling and normalises "..". "DiscX" begins with the same letters as
    // D's folder "Disc" but is not inside it, so the match must end at a folder boundary and C:
    // wins. The tree itself maps to C:\.
    const std::vector<Case> cases = {
        {"Disc/SubDir/Inner.TXT", "D:\\SubDir\\Inner.TXT"},
        {"Disc", "D:\\"},
        {"Disc/", "D:\\"},
        {"Disc/SubDir/../Launcher.GSP", "D:\\Launcher.GSP"},
        {"Other/file.txt", "C:\\Other\\file.txt"},
        {"DiscX/z.txt", "C:\\DiscX\\z.txt"}, // shares a prefix with D's folder only
        {"", "C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(table.ToWindows(tree / c.host), c.windows);
    }
    // The tree's parent lies outside every mapped folder, so there is no Windows path.
    EXPECT_EQ(table.ToWindows(tree.Path().parent_path().string()), "");
}

TEST_F(DriveTableTest, RootFolderHoldsEveryHostPath) {
    // A drive on "/" covers every host path, yet D: still wins below Disc because its folder is
    // longer. The root converts back to "/", not to a doubled separator.
    table.Map('Z', "/", TDriveType::Fixed);
    EXPECT_EQ(table.ToWindows("/"), "Z:\\");
    EXPECT_EQ(table.ToWindows("/no/such/place"), "Z:\\no\\such\\place");
    EXPECT_EQ(table.ToWindows(tree / "Disc/Launcher.GSP"), "D:\\Launcher.GSP");
    EXPECT_EQ(table.ToHost("Z:\\"), "/");
}

// A drive given as "--drive D:cdrom:disc" names a folder relative to where the
// launcher was started; both directions must work with it.
TEST_F(DriveTableTest, FoldersGivenInAnyFormAreMatched) {
    // Relative to the working directory the test runs in. Each form, including trailing "/", "/.",
    // ".." and doubled slashes, must resolve to the same folder in both directions. Each form gets
    // a fresh table.
    const std::string relative = fs::relative(tree.Path() / "Disc", fs::current_path()).string();
    const std::vector<std::string> forms = {relative, relative + "/", relative + "/.",
                                            tree / "Disc/SubDir/..", tree / "Disc//"};
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        TDriveTable other;
        other.Map('R', form, TDriveType::CdRom);
        EXPECT_EQ(other.ToWindows(tree / "Disc/SubDir/Inner.TXT"), "R:\\SubDir\\Inner.TXT");
        EXPECT_EQ(other.ToHost("R:\\subdir\\inner.txt"), tree / "Disc/SubDir/Inner.TXT");
    }
}

TEST_F(DriveTableTest, MapReplacesAndUnmapRemoves) {
    // Mapping an existing letter replaces both its folder and its type; Find ignores letter case.
    table.Map('D', tree / "Other", TDriveType::Removable);
    ASSERT_NE(table.Find('d'), nullptr);
    EXPECT_EQ(table.Find('d')->Type, TDriveType::Removable);
    EXPECT_EQ(table.ToHost("D:\\file.txt"), tree / "Other/file.txt");
    // After Unmap the letter resolves to nothing.
    table.Unmap('d');
    EXPECT_EQ(table.Find('D'), nullptr);
    EXPECT_EQ(table.ToHost("D:\\file.txt"), "");
}

TEST(DriveType, ParsesTheWordsOfTheCommandLine) {
    // The words ignore case. Anything else, including "cd-rom" and the empty string, parses as
    // Unknown.
    const std::vector<std::pair<std::string, TDriveType>> cases = {
        {"fixed", TDriveType::Fixed},
        {"CDROM", TDriveType::CdRom},
        {"Removable", TDriveType::Removable},
        {"remote", TDriveType::Remote},
        {"ramdisk", TDriveType::RamDisk},
        {"cd-rom", TDriveType::Unknown},
        {"", TDriveType::Unknown},
    };
    for (const auto& [word, type] : cases) {
        EXPECT_EQ(ParseDriveType(word), type) << word;
    }
}

} // namespace
} // namespace gsp
