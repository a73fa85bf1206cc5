/*
 * Table-driven tests pin down the INI rules: IniLookup finds a key's value in a section, IniEdit
 * rewrites or adds one key and leaves every other byte alone, and IniWritable refuses names and
 * values that would add lines, sections or keys. The edit cases feed their expected output back to
 * IniLookup, so writing and reading must agree. A last test builds a file of about 50 MB to check
 * that lookup and edit each stay a single pass over the text.
 */
#include "platform/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gsp {
namespace {

using namespace std::string_literals;

// Section and key names match without regard to case and with the blanks around them trimmed.
// Values lose their outer blanks unless a matching pair of quotes wraps them, and a lone opening
// quote is kept as text. Only the first section of a given name is searched.
TEST(IniTextTest, LookupFollowsTheSystemsReadingRules) {
    // A file as a user might have edited it by hand.
    const std::string handEdited = "; installed applications\r\n"
                                   "\r\n"
                                   "  [ Apps ]  \r\n"
                                   "7-12 = C:\\Games\\Kestrel\\kestrel.exe  \r\n"
                                   "\tSpaced Key\t=\tvalue with  inner  blanks \r\n"
                                   "quoted=\"  kept blanks  \"\r\n"
                                   "single='x'\r\n"
                                   "halfquoted=\"abc\r\n"
                                   "empty=\r\n"
                                   "no equals sign\r\n"
                                   ";commented=1\r\n"
                                   "eq=a=b\r\n"
                                   "[Storage]\n"
                                   "Score=0x1F\n"
                                   "[Apps]\r\n"
                                   "second=from the duplicate section\r\n";
    // One lookup: the text searched, the section and key asked for, and the value expected, where
    // nullopt means the key must not be found.
    struct Case {
        std::string text;
        std::string section;
        std::string key;
        std::optional<std::string> expected;
    };
    // Worked examples: "eq=a=b" splits at the first "=", giving "a=b". With "k=first" then
    // "K=second" in one section, keys compare without case and the first match wins. A line
    // starting with ";" is a comment even when it holds "=".
    const std::vector<Case> cases = {
        {handEdited, "APPS", "7-12", "C:\\Games\\Kestrel\\kestrel.exe"},
        {handEdited, "apps", "spaced key", "value with  inner  blanks"},
        {handEdited, "Apps", "quoted", "  kept blanks  "},
        {handEdited, "Apps", "single", "x"},
        {handEdited, "Apps", "halfquoted", "\"abc"},
        {handEdited, "Apps", "empty", ""},
        {handEdited, "Apps", "no equals sign", std::nullopt},
        {handEdited, "Apps", ";commented", std::nullopt},
        {handEdited, "Apps", "eq", "a=b"},
        {handEdited, "Storage", "score", "0x1F"},
        {handEdited, "Apps", "second", std::nullopt}, // only the first [Apps] counts
        {handEdited, "Apps", "Score", std::nullopt},
        {handEdited, "Missing", "7-12", std::nullopt},
        {"", "Apps", "k", std::nullopt},
        {"k=before any section\r\n[Apps]\r\n", "Apps", "k", std::nullopt},
        {"[Apps]\r\nk=first\r\nK=second\r\n", "apps", "k", "first"},
        {"[Apps\r\nk=v\r\n", "Apps", "k", "v"},             // header without "]"
        {"[A]b]\r\nk=v\r\n", "A]b", "k", "v"},              // name runs to the last "]"
        {"[Apps]\nk=v", "Apps", "k", "v"},                  // no final line end
        {"[Apps]\r\nk=ab\0cd\r\n"s, "Apps", "k", "ab"},     // a NUL ends the value
        {"[Apps]\r\nk\0x=1\r\nk=2\r\n"s, "Apps", "k", "2"}, // a NUL inside a key
        {"\x01\x02\x7f junk\r\n[Apps]\r\n\x80\x81=\x82\r\nk=v\r\n", "Apps", "\x80\x81", "\x82"},
        {"[Apps]\r\r\nk=v\r\n", "Apps", "k", "v"},
        {"\xEF\xBB\xBF[Apps]\r\nk=v\r\n", "Apps", "k", "v"}, // saved as UTF-8 with a mark
    };
    for (const Case& c : cases) {
        // The section and key tell the cases apart; only the start of the text is shown, to keep
        // failure messages short.
        SCOPED_TRACE(c.section + "/" + c.key + " in: " + c.text.substr(0, 40));
        // Comparing optionals checks presence as well as value, so an empty value and a missing
        // key fail differently.
        EXPECT_EQ(IniLookup(c.text, c.section, c.key), c.expected);
    }
}

// A replaced key's line is rewritten as key=value with no blanks, but the key keeps its spelling
// in the file ("K" asked, "k=3" written). A new key goes right after the section's last key line,
// ahead of the blank lines and comments that follow it. A missing section is added at the end.
// Added lines end in CRLF even in an LF file, and a last line without an end gets one first.
TEST(IniTextTest, EditKeepsEveryOtherLineAndAddsWhatIsMissing) {
    struct Case {
        std::string text;
        std::string section;
        std::string key;
        std::string value;
        std::string expected;
    };
    const std::string file = "; note\r\n[Apps]\r\n 7-12 = old \r\n\r\n; trailing note\r\n"
                             "[Storage]\r\nA=1\r\n";
    // Bytes above 127 and control characters in other lines or in the value are copied through
    // unchanged.
    const std::vector<Case> cases = {
        {file, "apps", "7-12", "new",
         "; note\r\n[Apps]\r\n7-12=new\r\n\r\n; trailing note\r\n[Storage]\r\nA=1\r\n"},
        {file, "Apps", "7-13", "added",
         "; note\r\n[Apps]\r\n 7-12 = old \r\n7-13=added\r\n\r\n; trailing note\r\n"
         "[Storage]\r\nA=1\r\n"},
        {file, "Storage", "B", "2", file + "B=2\r\n"},
        {file, "New", "k", "v", file + "[New]\r\nk=v\r\n"},
        {"", "Storage", "k", "v", "[Storage]\r\nk=v\r\n"},
        {"[Storage]\nA=1", "Storage", "B", "2", "[Storage]\nA=1\r\nB=2\r\n"},
        {"[Storage]", "Storage", "B", "2", "[Storage]\r\nB=2\r\n"},
        {"x=1", "S", "k", "v", "x=1\r\n[S]\r\nk=v\r\n"},
        {"[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "S", "k", "3", "[S]\r\nk=3\r\n[s]\r\nk=2\r\n"},
        {"[S]\r\nk=1\r\nk=2\r\n", "S", "K", "3", "[S]\r\nk=3\r\nk=2\r\n"},
        {"\xEF\xBB\xBF[S]\r\n", "S", "k", "1", "\xEF\xBB\xBF[S]\r\nk=1\r\n"},
        {"[S]\r\n\x01\x80junk\r\nk=1\r\n", "S", "k", "\xe9", "[S]\r\n\x01\x80junk\r\nk=\xe9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.key + " in: " + c.text);
        EXPECT_EQ(IniEdit(c.text, c.section, c.key, c.value), c.expected);
        // Reading the expected text back must return the written value, so every edit case doubles
        // as a lookup case.
        EXPECT_EQ(IniLookup(c.expected, c.section, c.key), c.value);
    }
}

// Values may hold "=", ";" and brackets, but no line break or NUL. Keys may not hold "=", start
// with "[" or ";", or be empty or blank. Section names may not be empty or hold "]" or a line
// break.
TEST(IniTextTest, RefusesNamesAndValuesThatWouldChangeTheFilesStructure) {
    struct Case {
        std::string section, key, value;
        bool writable;
    };
    const std::vector<Case> cases = {
        {"Storage", "Key", "any text = with; [brackets]", true},
        {"Storage", "Key", "", true},
        {"Storage", "Key", "two\r\nlines", false},
        {"Storage", "Key", "[Apps]\nk", false},
        {"Storage", "Key", "a\0b"s, false},
        {"Storage", "a=b", "v", false},
        {"Storage", "[k", "v", false},
        {"Storage", ";k", "v", false},
        {"Storage", " ", "v", false},
        {"Storage", "", "v", false},
        {"St]orage", "k", "v", false},
        {"", "k", "v", false},
        {"Sto\nrage", "k", "v", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
        EXPECT_EQ(IniWritable(c.section, c.key, c.value), c.writable);
    }
}

// A 50 MB file with the wanted section at its end: one pass each, so this runs in
// well under a second (a quadratic edit would take minutes).
TEST(IniTextTest, HandlesAFileOfFiftyMegabytes) {
    std::string text;
    // Reserving 52 MB up front keeps the string from reallocating as it grows past 50 MB.
    text.reserve(52u << 20);
    // Section names repeat every 1000 sections, so "Section999" occurs many times; the first one
    // is at i = 999, and its Key19 holds "value number 999", which the lookup below must return.
    for (int i = 0; text.size() < (50u << 20); ++i) {
        text += "[Section" + std::to_string(i % 1000) + "]\r\n";
        for (int k = 0; k < 20; ++k) {
            text += "Key" + std::to_string(k) + "=value number " + std::to_string(i) + "\r\n";
        }
    }
    text += "[Last]\r\nwanted=here\r\n";
    EXPECT_EQ(IniLookup(text, "last", "WANTED"), "here");
    EXPECT_EQ(IniLookup(text, "Section999", "Key19"), "value number 999");
    const std::string edited = IniEdit(text, "Last", "wanted", "changed");
    // "changed" is three characters longer than "here", so the size check shows that nothing else
    // in the file moved or was lost.
    EXPECT_EQ(edited.size(), text.size() + 3);
    EXPECT_EQ(IniLookup(edited, "Last", "wanted"), "changed");
}

} // namespace
} // namespace gsp
