/*
 * Checks how disc identifiers are read and how drives are ordered, against a headless platform
 * whose drive letters map onto folders of a temporary tree. Each test fakes CD-ROM drives that
 * hold a DiscID.txt file, then calls ReadDiscID with a root and a launcher path, or calls
 * BuildDriveList, and compares the result. The fixture installs its platform before any call and
 * removes it again when the test ends.
 */
#include "applications/DiscRequest.h"
#include "platform/headless/HeadlessPlatform.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

namespace gsp::test {
namespace {

class DiscRequestTest : public ::testing::Test {
protected:
    // discs is declared before platform, so the folder exists before any drive is mapped onto it
    // and outlives the platform when the fixture is destroyed.
    DiscRequestTest() : discs("discid"), platform({}, {}) { SetPlatform(&platform); }
    ~DiscRequestTest() override { SetPlatform(nullptr); }

    // Drive Letter as a CD-ROM whose DiscID.txt holds Content.
    void Disc(char letter, const std::string& content) {
        // Each letter gets its own folder, so several discs can exist at once. Calling this again
        // for the same letter rewrites the file and maps the letter anew.
        const std::string folder(1, letter);
        discs.File(folder + "/DiscID.txt", content);
        platform.Drives().Map(letter, discs / folder, TDriveType::CdRom);
    }

    TempFolder discs;
    THeadlessPlatform platform;
};

TEST_F(DiscRequestTest, IdentifierIsTheTrimmedUpperCaseText) {
    struct Case {
        std::string content;
        std::string id;
    };
    // Control bytes go at both ends and a high byte stays: the 8-byte content NUL, 0x01, Disc, a
    // byte above 127, NUL gives DISC and that byte. The literal is split after \x01 so that D is
    // not read as part of the hex escape. Text made only of blanks and line breaks still reads
    // successfully, as an empty identifier.
    const Case cases[] = {
        {"CD-Two\r\n", "CD-TWO"},
        {"  cd-two  ", "CD-TWO"},
        {"Line one\r\nLine two\r\n", "LINE ONE\r\nLINE TWO"}, // inner line breaks stay
        {" \r\n \n", ""},
        {"", ""},
        {std::string("\0\x01"
                     "Disc\xe9\0",
                     8),
         "DISC\xe9"}, // bytes above 127 are kept as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Disc('E', c.content);
        // The sentinel shows that the identifier is overwritten even when the result is empty.
        std::string id = "unchanged";
        ASSERT_TRUE(ReadDiscID("E:\\", "D:\\launch.exe", id));
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(DiscRequestTest, MissingOrOversizedFilesAreNoIdentifier) {
    platform.Drives().Map('E', discs.Path().string(), TDriveType::CdRom); // no DiscID.txt
    std::string id;
    EXPECT_FALSE(ReadDiscID("E:\\", "D:\\launch.exe", id));
    EXPECT_FALSE(ReadDiscID("Q:\\", "D:\\launch.exe", id)); // no such drive
    // The size limit is inclusive: a file of exactly kMaxDiscIdBytes bytes reads, and one byte
    // more fails.
    Disc('F', std::string(kMaxDiscIdBytes + 1, 'x'));
    EXPECT_FALSE(ReadDiscID("F:\\", "D:\\launch.exe", id));
    Disc('G', std::string(kMaxDiscIdBytes, 'x'));
    EXPECT_TRUE(ReadDiscID("G:\\", "D:\\launch.exe", id));
    // A folder standing where the file should be counts as no identifier.
    discs.Folder("H/DiscID.txt"); // a folder of that name
    platform.Drives().Map('H', discs / "H", TDriveType::CdRom);
    EXPECT_FALSE(ReadDiscID("H:\\", "D:\\launch.exe", id));
}

TEST_F(DiscRequestTest, EmptyRootMeansTheLaunchersDrive) {
    Disc('E', "Launcher Disc");
    Disc('F', "Other Disc");
    std::string id;
    // With an empty root the drive letter comes from the launcher path: E here, F below.
    ASSERT_TRUE(ReadDiscID("", "E:\\Launcher\\launch.exe", id));
    EXPECT_EQ(id, "LAUNCHER DISC");
    ASSERT_TRUE(ReadDiscID("", "F:\\launch.exe", id));
    EXPECT_EQ(id, "OTHER DISC");
}

TEST_F(DiscRequestTest, DriveListPutsDiscDrivesFirstThenRemovableThenFixed) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, TDriveType>> drives;
        std::vector<std::string> order;
    };
    using T = TDriveType;
    // Disc drives come first, then removable, then fixed, each by rising letter. Every other type
    // follows by falling letter, with remote drives and RAM disks mixed together, as N, M, B
    // shows.
    const Case cases[] = {
        {"mixed",
         {{'C', T::Fixed},
          {'D', T::CdRom},
          {'E', T::Fixed},
          {'F', T::CdRom},
          {'A', T::Removable},
          {'Z', T::Remote}},
         {"D:\\", "F:\\", "A:\\", "C:\\", "E:\\", "Z:\\"}},
        {"others descending",
         {{'M', T::RamDisk},
          {'N', T::Remote},
          {'B', T::Remote},
          {'K', T::Removable},
          {'G', T::Removable}},
         {"G:\\", "K:\\", "N:\\", "M:\\", "B:\\"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing every letter first keeps one case's drives out of the next, so the empty case
        // expects an empty list.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            platform.Drives().Unmap(letter);
        }
        for (const auto& [letter, type] : c.drives) {
            // All drives map to the same folder, so only their letter and type tell them apart.
            platform.Drives().Map(letter, discs.Path().string(), type);
        }
        EXPECT_EQ(BuildDriveList(), c.order);
    }
}

} // namespace
} // namespace gsp::test
