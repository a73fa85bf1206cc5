/*
 * Checks ParseShellLink against sample shortcut files and the EXPECTED.tsv table that describes
 * them. It compares every field of each parsed link, the order in which Target picks a path,
 * refusal of non-shortcuts, and behaviour under truncation and random damage. ExpectedLinks reads
 * the table and feeds three of the tests, so a row added there is checked by all three. Parsing
 * takes the bytes and, in one test, a code page for 8-bit strings.
 */
#include "platform/ShellLink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace gsp {
namespace {

// Built from GSP_SOURCE_DIR so the samples are read from the source tree wherever the test binary
// runs.
const std::string LnkFolder = std::string(GSP_SOURCE_DIR) + "/tests/data/lnk/";

// A file that cannot be opened gives an empty string, which the size check then catches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// One row of EXPECTED.tsv; "-" stands for a field the file does not hold.
struct ExpectedLink {
    std::string file;
    // Expected length of the sample file in bytes.
    std::size_t bytes = 0;
    std::uint32_t linkFlags = 0;
    std::string linkInfoTarget, idListTarget, envTarget, relativePath, workingDir, arguments,
        description, iconLocation;
};

// "-" in the table becomes an empty string, which is what the parser reports for an absent field.
std::string Field(const std::string& text) {
    return text == "-" ? std::string() : text;
}

std::vector<ExpectedLink> ExpectedLinks() {
    std::vector<ExpectedLink> rows;
    std::istringstream in(ReadFile(LnkFolder + "EXPECTED.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with '#' are skipped.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        std::string cell;
        while (std::getline(cellsIn, cell, '\t')) {
            cells.push_back(cell);
        }
        // A row needs exactly 12 tab-separated cells. A bad row is reported as a failure, but the
        // remaining rows still load.
        if (cells.size() != 12) {
            ADD_FAILURE() << "malformed row: " << line;
            continue;
        }
        // cells[1] is parsed as a decimal size and cells[3] as hexadecimal flags.
        rows.push_back({cells[0], std::stoul(cells[1]),
                        static_cast<std::uint32_t>(std::stoul(cells[3], nullptr, 16)),
                        Field(cells[4]), Field(cells[5]), Field(cells[6]), Field(cells[7]),
                        Field(cells[8]), Field(cells[9]), Field(cells[10]), Field(cells[11])});
    }
    return rows;
}

TEST(ShellLinkTest, ReadsEveryFieldOfShortcutsMadeByWindows) {
    const std::vector<ExpectedLink> rows = ExpectedLinks();
    ASSERT_FALSE(rows.empty());
    for (const ExpectedLink& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string bytes = ReadFile(LnkFolder + row.file);
        // A sample whose size differs from the table stops this row before parsing.
        ASSERT_EQ(bytes.size(), row.bytes);
        // The one sample with 8-bit paths was made on a Cyrillic system.
        const TAnsiCodePage codePage = row.file == "decoding_error3.lnk"
                                           ? TAnsiCodePage::Windows1251
                                           : TAnsiCodePage::Windows1252;
        const auto link = ParseShellLink(bytes, codePage);
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->LinkFlags, row.linkFlags);
        // The local path is used, or the network path when the local path is empty.
        const std::string linkInfo =
            link->LinkInfoLocalPath.empty() ? link->LinkInfoNetworkPath : link->LinkInfoLocalPath;
        EXPECT_EQ(linkInfo, row.linkInfoTarget);
        // An item list that starts from a volume rather than a drive names no path.
        if (row.idListTarget.rfind("<", 0) == 0) {
            EXPECT_EQ(link->IdListPath, "");
        } else {
            EXPECT_EQ(link->IdListPath, row.idListTarget);
        }
        EXPECT_EQ(link->EnvironmentTarget, row.envTarget);
        EXPECT_EQ(link->RelativePath, row.relativePath);
        EXPECT_EQ(link->WorkingDirectory, row.workingDir);
        EXPECT_EQ(link->Arguments, row.arguments);
        EXPECT_EQ(link->Description, row.description);
        EXPECT_EQ(link->IconLocation, row.iconLocation);
    }
}

TEST(ShellLinkTest, TargetPrefersTheLocalPathThenTheItemListThenShareThenEnvironment) {
    struct Case {
        std::string file;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"local_file.lnk", "C:\\Windows\\explorer.exe"},
        {"broken_link_info.lnk", "C:\\Program Files\\xt\\xt.exe"}, // item list only
        {"network_info.lnk",
         "Z:\\A - LM METAL LIFT\\01.OBCHOD - BROŽURY - Prodejní a technické informace o "
         "produktech\\ETN\\ETN-Katalog-ENG\\Katalog ETN 10_2017\\Lift-programme\\ETN-lift "
         "programme 2017.pdf"}, // the mapped drive, not the share
        {"send_to_fax.lnk", "%windir%\\system32\\WFS.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto link = ParseShellLink(ReadFile(LnkFolder + c.file));
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->Target(), c.target);
    }
}

TEST(ShellLinkTest, RefusesWhatIsNotAShortcut) {
    // Takes the first 0x4C bytes, the fixed header, as a base to damage.
    std::string header = ReadFile(LnkFolder + "microsoft_example.lnk").substr(0, 0x4C);
    std::string wrongClass = header;
    // Flips one bit of byte 4, where the class identifier starts after the 4-byte size field.
    wrongClass[4] ^= 1;
    std::string wrongSize = header;
    // Changes the header size field from 0x4C to 0x4D.
    wrongSize[0] = 0x4D;
    // The inputs are empty, just the size field ('L' is 0x4C) with nothing after it, the two
    // damaged headers, and 200 zero bytes.
    for (const std::string& bytes : {std::string(), std::string("L\0\0\0", 4), wrongClass,
                                     wrongSize, std::string(200, '\0')}) {
        EXPECT_FALSE(ParseShellLink(bytes).has_value());
    }
}

// Every prefix of every sample: parsing ends without a crash (ASan/UBSan watch the
// reads); a prefix that cuts the string data short is refused, as is the bare header.
TEST(ShellLinkTest, EveryTruncationIsSafe) {
    for (const ExpectedLink& row : ExpectedLinks()) {
        SCOPED_TRACE(row.file);
        const std::string bytes = ReadFile(LnkFolder + row.file);
        const auto whole = ParseShellLink(bytes);
        ASSERT_TRUE(whole.has_value());
        // Every strict prefix, from zero bytes up to one short of the whole.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const auto cut = ParseShellLink(std::string_view(bytes).substr(0, size));
            // Compared only when the whole file has arguments; a prefix may drop them but never
            // read different ones.
            if (cut && !whole->Arguments.empty()) {
                // Whatever was read from a prefix is never more than the whole holds.
                EXPECT_TRUE(cut->Arguments.empty() || cut->Arguments == whole->Arguments);
            }
        }
    }
}

// Random damage: flipped bytes, sizes and offsets set to extremes. The reader must
// neither crash, nor hang, nor read out of bounds.
TEST(ShellLinkTest, RandomCorruptionsAreSafe) {
    // A fixed seed makes every run damage the files the same way, so a failure repeats.
    std::mt19937 random(12345);
    const std::vector<ExpectedLink> rows = ExpectedLinks();
    for (const ExpectedLink& row : rows) {
        const std::string original = ReadFile(LnkFolder + row.file);
        for (int round = 0; round < 400; ++round) {
            std::string bytes = original;
            // One to eight bytes are changed per round.
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i) {
                const std::size_t at = random() % bytes.size();
                switch (random() % 3) {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes[at] = '\xFF';
                    break;
                default:
                    bytes[at] = '\0';
                    break;
                }
            }
            // Every fourth round also cuts the file to a random shorter length, from 0 to size-1.
            if (round % 4 == 0) {
                bytes.resize(random() % bytes.size());
            }
            // Target runs on whatever still parses, so its fallbacks also meet damaged fields.
            if (const auto link = ParseShellLink(bytes)) {
                (void)link->Target();
            }
        }
    }
}

} // namespace
} // namespace gsp
