/*
 * Tests the text helpers used to build launch commands. They join relative paths onto folders,
 * replace !!…!! placeholders with launcher and program paths, trim control bytes, take the drive
 * part of a path, and read INI numbers. Each helper is a plain function, checked against tables of
 * input and expected output.
 */
#include "applications/LaunchText.h"
#include "applications/commands/IniNumber.h"

#include <gtest/gtest.h>

namespace gsp::test {

TEST(CombinePath, WalksDotSegmentsExceptTheLast) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Program Files\\App\\Bin\\", "..\\Tools\\tool.exe",
         "C:\\Program Files\\App\\Tools\\tool.exe"},
        {"C:\\Program Files\\App\\Bin\\", ".\\app.exe", "C:\\Program Files\\App\\Bin\\app.exe"},
        {"C:\\App\\Bin", "app.exe", "C:\\App\\Bin\\app.exe"}, // no trailing "\" to drop
        {"C:\\App\\", "..\\..\\..\\x.exe", "C:\\x.exe"},      // ".." stops at the drive
        {"C:\\App\\", "sub\\.\\x.exe", "C:\\App\\sub\\x.exe"},
        {"C:\\App\\", "..", "C:\\App\\.."}, // the last segment is appended as it stands
        {"C:\\App\\", ".", "C:\\App\\."},
        {"C:\\App\\", "", "C:\\App\\"},
        {"C:\\App\\\\", "x.exe", "C:\\App\\\\x.exe"}, // only one trailing "\" goes
        {"", "x.exe", "\\x.exe"},
        {"C:\\App\\", "a\\\\b.exe", "C:\\App\\a\\\\b.exe"}, // an empty segment is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
        EXPECT_EQ(CombinePath(c.folder, c.relative), c.expected);
    }
}

TEST(ExpandPlaceholders, ReplacesEachPlaceholderWithoutRegardToCase) {
    const std::string launcher = "E:\\launch.exe";
    const std::string program = "C:\\Program Files\\App\\app.exe";
    struct Case {
        const char* text;
        const char* expected;
    };
    // PATH placeholders give the folder with its trailing backslash, DRIVE the drive part and EXE
    // the full path. Unknown or unclosed markers stay as text. In both overlap cases launcher
    // drive takes the shared !!, because it is replaced before file to run exe.
    const Case cases[] = {
        {"/data=!!LAUNCHER PATH!!data", "/data=E:\\data"},
        {"!!launcher drive!!", "E:"},
        {"!!File To Run Drive!!", "C:"},
        {"!!file to run path!!", "C:\\Program Files\\App\\"},
        {"!!launcher exe!!", "E:\\launch.exe"},
        {"\"!!file to run exe!!\" /x", "\"C:\\Program Files\\App\\app.exe\" /x"},
        {"!!launcher drive!!!!launcher drive!!", "E:E:"},
        {"no placeholders here", "no placeholders here"},
        {"!!unknown!!", "!!unknown!!"},
        {"!!launcher drive", "!!launcher drive"},
        {"", ""},
        // The earlier placeholder of the list goes first, wherever it stands, and
        // overlapping text is then no longer a placeholder.
        {"!!file to run exe!!launcher drive!!", "!!file to run exeE:"},
        {"!!launcher drive!!file to run exe!!", "E:file to run exe!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandPlaceholders(c.text, program, launcher), c.expected);
    }
}

TEST(ExpandPlaceholders, NetworkPathsGiveServerAndShareAsDrive) {
    // For a UNC path the drive part is the server and share, without the folders below them.
    EXPECT_EQ(ExpandPlaceholders("!!launcher drive!!|!!file to run drive!!",
                                 "\\\\srv\\apps\\tool\\t.exe", "\\\\host\\share\\launch.exe"),
              "\\\\host\\share|\\\\srv\\apps");
}

TEST(ExpandPlaceholders, ReplacedTextIsNotExpandedAgain) {
    // A folder named like a placeholder would otherwise expand for ever.
    const std::string loop = "C:\\!!file to run exe!!\\app.exe";
    // The program path contains the placeholder text itself, yet it comes out once and unchanged.
    EXPECT_EQ(ExpandPlaceholders("!!file to run exe!!", loop, "E:\\l.exe"), loop);
    EXPECT_EQ(
        ExpandPlaceholders("!!file to run path!!", "C:\\!!launcher exe!!\\a.exe", "E:\\l.exe"),
        "C:\\!!launcher exe!!\\");
}

TEST(ExpandPlaceholders, ManyPlaceholdersExpandInLinearSize) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "!!file to run exe!!";
    }
    const std::string program = "C:\\" + std::string(200, 'x') + "\\a.exe";
    const std::string result = ExpandPlaceholders(text, program, "E:\\l.exe");
    // Each 19-character placeholder becomes the 209-character program path, so the result is
    // exactly 20000 × 209 bytes, with no growth from rescanning.
    EXPECT_EQ(result.size(), 20000 * program.size());
}

TEST(TrimControl, RemovesBlanksAndControlCharactersAtBothEnds) {
    // Any byte up to 32 counts as trimmable, tab and 0x01 included. TrimUpper trims the same way
    // and upper-cases the rest.
    EXPECT_EQ(TrimControl(" \t\r\n cd-two \r\n\x01"), "cd-two");
    EXPECT_EQ(TrimUpper(" cd-Two\r\nx "), "CD-TWO\r\nX"); // inner line breaks stay
    EXPECT_EQ(TrimControl("\x7f\xff"), "\x7f\xff");       // only bytes up to 32 go
    EXPECT_EQ(TrimControl("   "), "");
}

TEST(ExtractFileDrive, LetterOrServerAndShare) {
    // A drive letter keeps its case. A UNC path needs both server and share, and a path rooted
    // without a drive has no drive part.
    EXPECT_EQ(ExtractFileDrive("E:\\a\\b.exe"), "E:");
    EXPECT_EQ(ExtractFileDrive("e:"), "e:");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share\\a.exe"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("\\\\srv"), "");
    EXPECT_EQ(ExtractFileDrive("\\a\\b"), "");
    EXPECT_EQ(ExtractFileDrive("a.exe"), "");
}

TEST(ParseIniNumber, DecimalOrHexElseTheDefault) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // Decimal accepts a sign and surrounding blanks. A 0x or 0X prefix starts hex of up to 32
    // bits, read as a signed value, so 0xFFFFFFFF gives -1. Anything outside the int32 range
    // returns the default, 7 here, as do empty text, a lone sign or prefix, and trailing junk.
    const Case cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+5", 5},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 7},  // too large
        {"0x100000000", 7}, // more than 32 bits
        {"", 7},
        {"-", 7},
        {"0x", 7}, // two characters are no hex number; "0x" is not decimal either
        {"12abc", 7},
        {"0xg1", 7},
        {"99999999999999999999999", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniNumber(c.text, 7), c.expected);
    }
}

} // namespace gsp::test
