/*
 * Tests TCompoundReaderStream, which finds one named member in a container file and reads it as a
 * stream bounded to that member's bytes. The container is a series of entries, each holding a
 * 32-bit little-endian name length, the name, a 32-bit little-endian data size and the data. Le32
 * and Entry build containers in memory, the fixture writes them into a temporary folder, and
 * ReadAll drains a stream in 7-byte chunks. The constructor takes the host path, a second path
 * that the error messages quote, and the member name.
 */
#include "storage/SimpleCompoundFileSystem.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {
namespace {

// Writes the two's-complement bits low byte first: Le32(5) gives 05 00 00 00, and Le32(-7) gives
// F9 FF FF FF.
std::string Le32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// One entry as it is stored: name length, name, data size, data.
std::string Entry(const std::string& name, const std::string& data) {
    // For example, Entry("m", "data") is 4 + 1 + 4 + 4 = 13 bytes.
    return Le32(static_cast<std::int32_t>(name.size())) + name +
           Le32(static_cast<std::int32_t>(data.size())) + data;
}

// Stops at the first Read that returns 0.
std::string ReadAll(TStream& stream) {
    std::string out;
    char buffer[7]; // small on purpose: several reads must join up exactly
    for (std::size_t n; (n = stream.Read(buffer, sizeof buffer)) > 0;) {
        out.append(buffer, n);
    }
    return out;
}

class CompoundReaderTest : public ::testing::Test {
protected:
    CompoundReaderTest() : folder("compound") {}

    // Writes Content as the compound file and returns its host path.
    std::string Container(const std::string& content) {
        folder.File("media.dat", content);
        return folder / "media.dat";
    }

    test::TempFolder folder;
};

// The lookup name differs from "Images\\Logo.BMP" only in letter case. The stream ends after the
// 13 bytes of "BM-logo-bytes" and never reaches the "after" entry. After Seek(3), a 100-byte read
// returns only the 10 bytes that are left.
TEST_F(CompoundReaderTest, OpensAMemberByNameWithoutRegardToCaseAndYieldsOnlyItsBytes) {
    const std::string host =
        Container(Entry("Sounds\\click.wav", "RIFF....") +
                  Entry("Images\\Logo.BMP", "BM-logo-bytes") + Entry("after", "NEXT ENTRY"));
    TCompoundReaderStream reader(host, "D:\\media.dat", "images\\logo.bmp");
    EXPECT_EQ(reader.Size(), 13u);
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(ReadAll(reader), "BM-logo-bytes");
    EXPECT_EQ(reader.Position(), 13u);

    reader.Seek(std::uint64_t{3});
    char buffer[100];
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 10u);
    EXPECT_EQ(std::string(buffer, 10), "logo-bytes");
}

// Both names match "a.Bmp"; the walk stops at the earlier entry.
TEST_F(CompoundReaderTest, TheFirstOfTwoEntriesWithTheSameNameCounts) {
    const std::string host = Container(Entry("a.bmp", "first") + Entry("A.BMP", "second"));
    TCompoundReaderStream reader(host, "D:\\media.dat", "a.Bmp");
    EXPECT_EQ(ReadAll(reader), "first");
}

// "logo.bmp.old" is not taken for "LOGO.BMP" because the whole name must match. The two high bytes
// are compared exactly: a query that changes only ASCII letters matches, while one whose first
// byte differs is not found.
TEST_F(CompoundReaderTest, NamesMatchOnlyAsAWholeAndFoldOnlyAsciiLetters) {
    const std::string host = Container(Entry("logo.bmp.old", "x") +
                                       Entry("\xC9t\xE9.bmp", "latin") + Entry("logo.bmp", "y"));
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "LOGO.BMP")), "y");
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "\xC9T\xE9.BMP")),
              "latin");
    EXPECT_THROW(TCompoundReaderStream(host, "m", "\xE9t\xE9.bmp"), EFileInCompoundFileNotFound);
}

// The member is the ten digits 0 to 9. A target outside 0..10 returns -1 and leaves the position
// as it was. Position 10 is allowed, but reading there yields nothing instead of the 'T' of
// "tail".
TEST_F(CompoundReaderTest, SeekStaysWithinTheMember) {
    const std::string host =
        Container(Entry("head", "HH") + Entry("m", "0123456789") + Entry("tail", "TT"));
    struct Case {
        std::int32_t startAt;
        std::int32_t offset;
        TSeekOrigin origin;
        std::int32_t expected; // -1: refused, position unchanged
    };
    const std::vector<Case> cases = {
        {0, 0, TSeekOrigin::End, 10},        {0, 1, TSeekOrigin::End, -1},
        {0, -1, TSeekOrigin::Beginning, -1}, {0, 10, TSeekOrigin::Beginning, 10},
        {0, 11, TSeekOrigin::Beginning, -1}, {0, -10, TSeekOrigin::End, 0},
        {0, -11, TSeekOrigin::End, -1},      {5, 3, TSeekOrigin::Current, 8},
        {5, -5, TSeekOrigin::Current, 0},    {5, -6, TSeekOrigin::Current, -1},
        {5, 6, TSeekOrigin::Current, -1},    {5, 0, TSeekOrigin::Current, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startAt) + " offset " + std::to_string(c.offset) +
                     " origin " + std::to_string(static_cast<int>(c.origin)));
        TCompoundReaderStream reader(host, "D:\\media.dat", "M");
        ASSERT_EQ(reader.Seek(c.startAt, TSeekOrigin::Beginning), c.startAt);
        EXPECT_EQ(reader.Seek(c.offset, c.origin), c.expected);
        // Example: start 5 with offset -6 from Current aims at -1, is refused, and stays at 5, so
        // the byte read is '5'.
        const std::int32_t now = c.expected < 0 ? c.startAt : c.expected;
        EXPECT_EQ(reader.Position(), static_cast<std::uint64_t>(now));
        char byte = 0;
        if (now < 10) {
            ASSERT_EQ(reader.Read(&byte, 1), 1u);
            EXPECT_EQ(byte, static_cast<char>('0' + now));
        } else {
            EXPECT_EQ(reader.Read(&byte, 1), 0u) << "read into the next entry";
        }
    }
}

// The member has 40 bytes, so 10 before the end is position 30. A 100-byte read returns 10, and
// the next read returns 0, not the 'n' bytes that follow.
TEST_F(CompoundReaderTest, ReadsNearTheEndReturnWhatIsLeft) {
    const std::string data(40, 'd');
    const std::string host = Container(Entry("m", data) + Entry("next", std::string(50, 'n')));
    TCompoundReaderStream reader(host, "D:\\media.dat", "m");
    ASSERT_EQ(reader.Seek(-10, TSeekOrigin::End), 30);
    std::vector<char> buffer(100);
    EXPECT_EQ(reader.Read(buffer.data(), 100), 10u);
    EXPECT_EQ(std::string(buffer.data(), 10), std::string(10, 'd'));
    EXPECT_EQ(reader.Read(buffer.data(), 100), 0u);
}

TEST_F(CompoundReaderTest, AnEmptyMemberOpensWithSizeZero) {
    const std::string host = Container(Entry("empty", "") + Entry("full", "abc"));
    TCompoundReaderStream reader(host, "D:\\media.dat", "EMPTY");
    EXPECT_EQ(reader.Size(), 0u);
    // For the empty member, Stop sits one before Start.
    EXPECT_EQ(reader.Stop(), reader.Start() - 1);
    char byte;
    EXPECT_EQ(reader.Read(&byte, 1), 0u);
    EXPECT_EQ(reader.Seek(0, TSeekOrigin::End), 0);
    EXPECT_EQ(reader.Seek(1, TSeekOrigin::Beginning), -1);
}

// Each container lacks a readable entry for the wanted name. "\x05\x00" gives only 2 of the 4
// length bytes. In the last case the first 7 bytes are one's name length and name, followed by a
// huge data size. That size jumps past "two", so "two" is never found.
TEST_F(CompoundReaderTest, AMissingMemberIsReportedWithTheNamesAsGiven) {
    const std::string complete = Entry("one", "1") + Entry("two", "22");
    struct Case {
        const char* what;
        std::string content;
        std::string member;
    };
    const std::vector<Case> cases = {
        {"not among the entries", complete, "Three.bmp"},
        {"empty compound file", "", "one"},
        {"file ends inside a name length", complete + "\x05\x00", "x"},
        {"file ends inside a name", complete + Le32(5) + "ab", "abcde"},
        {"file ends inside a data size", complete + Le32(1) + "x" + "\x01", "x"},
        {"name length past the end", Le32(0x7FFFFFFF) + "abc", "abc"},
        {"data size skips past the end",
         Entry("one", "1").substr(0, 7) + Le32(0x7FFFFFFF) + Entry("two", "2"), "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string host = Container(c.content);
        try {
            TCompoundReaderStream reader(host, "D:\\Disc\\MEDIA.DAT", c.member);
            ADD_FAILURE() << "opened";
        } catch (const EFileInCompoundFileNotFound& e) {
            // The message quotes the member and the display path exactly as given, with no change
            // of case.
            EXPECT_EQ(e.Message(),
                      "File \"" + c.member + "\" could not be found in \"D:\\Disc\\MEDIA.DAT\"");
        }
    }
}

// "m" claims 1000 bytes, but only the 5 of "short" remain. Size, reading and seeking all stop at
// 5.
TEST_F(CompoundReaderTest, AMemberWhoseSizeRunsPastTheEndIsCutToTheFile) {
    const std::string host = Container(Entry("a", "aa") + Le32(1) + "m" + Le32(1000) + "short");
    TCompoundReaderStream reader(host, "D:\\media.dat", "m");
    EXPECT_EQ(reader.Size(), 5u);
    EXPECT_EQ(ReadAll(reader), "short");
    EXPECT_EQ(reader.Seek(0, TSeekOrigin::End), 5);
}

// The -7 length and the 0 length both make an empty name that takes no bytes, followed by the data
// "xyz" and "qq". An empty query opens the first of them.
TEST_F(CompoundReaderTest, NonPositiveNameLengthsAreEmptyNamesTakingNoBytes) {
    const std::string host =
        Container(Le32(-7) + Le32(3) + "xyz" + Le32(0) + Le32(2) + "qq" + Entry("b", "found"));
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "b")), "found");
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "")), "xyz");
}

TEST_F(CompoundReaderTest, ANegativeDataSizeIsRefusedInsteadOfWalkingBackwards) {
    // Size -8 would lead the walk back to this very entry, for ever.
    const std::string host = Container(Entry("one", "1") + Le32(0) + Le32(-8) + Entry("b", "x"));
    try {
        TCompoundReaderStream reader(host, "D:\\media.dat", "b");
        ADD_FAILURE() << "opened";
    } catch (const EFileError& e) {
        // The error is an EInvalidCompoundFile, caught here as an EFileError, and its message
        // quotes the display path.
        EXPECT_NE(dynamic_cast<const EInvalidCompoundFile*>(&e), nullptr);
        EXPECT_NE(e.Message().find("\"D:\\media.dat\""), std::string::npos) << e.Message();
    }
    // A member found before the bad entry still opens.
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "one")), "1");
}

// Write throws ECompoundFileWriteNotSupported and does not move the read position, which is still
// 0 afterwards.
TEST_F(CompoundReaderTest, WritingIsRefused) {
    TCompoundReaderStream reader(Container(Entry("m", "data")), "D:\\media.dat", "m");
    try {
        reader.Write("x", 1);
        ADD_FAILURE() << "wrote";
    } catch (const ECompoundFileWriteNotSupported& e) {
        EXPECT_EQ(e.Message(), "TCompoundReaderStream does not supporting writing");
    }
    EXPECT_EQ(ReadAll(reader), "data");
}

// A missing file, a folder and an empty path all give the same EFileError. It names the display
// path, not the host path.
TEST_F(CompoundReaderTest, AContainerThatCannotBeOpenedIsAFileError) {
    for (const std::string& host :
         {folder / "missing.dat", folder.Path().string(), std::string()}) {
        SCOPED_TRACE(host);
        try {
            TCompoundReaderStream reader(host, "D:\\missing.dat", "m");
            ADD_FAILURE() << "opened";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.Message(),
                      "Cannot open file \"D:\\missing.dat\". The system cannot find the file "
                      "specified");
        }
    }
}

// Each reader keeps its own position: draining b between two reads of a leaves a at byte 2.
TEST_F(CompoundReaderTest, ReadersOnTheSameFileAreIndependent) {
    const std::string host = Container(Entry("a", "AAAA") + Entry("b", "BBBB"));
    TCompoundReaderStream a(host, "m", "a");
    TCompoundReaderStream b(host, "m", "b");
    char buffer[2];
    ASSERT_EQ(a.Read(buffer, 2), 2u);
    EXPECT_EQ(ReadAll(b), "BBBB");
    EXPECT_EQ(ReadAll(a), "AA");
}

// The container holds 100,001 entries, and every third one has no data. 99998 % 3 is 2, so
// "M99998" holds "data". "m100000" was never written, because i stops at 99999.
TEST_F(CompoundReaderTest, FindsTheLastOfManyMembers) {
    std::string content;
    content.reserve(100000 * 24);
    for (int i = 0; i < 100000; ++i) {
        content += Entry("m" + std::to_string(i), i % 3 == 0 ? "" : "data");
    }
    content += Entry("Last", "the end");
    const std::string host = Container(content);
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "last")), "the end");
    EXPECT_EQ(ReadAll(*std::make_unique<TCompoundReaderStream>(host, "m", "M99998")), "data");
    EXPECT_THROW(TCompoundReaderStream(host, "m", "m100000"), EFileInCompoundFileNotFound);
}

} // namespace
} // namespace gsp
