/*
 * Tests for TScriptLines, which splits a script text into lines without copying it. A line ends at
 * CR LF, LF or a lone CR. A final separator adds no empty line, and the first NUL ends the text
 * even if more follows.
 */
#include "interpreter/ScriptLines.h"
#include "base/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gsp::test {

TEST(ScriptLines, SplitAtEachKindOfSeparatorAndEndAtTheFirstNul) {
    using namespace std::string_literals;
    // "\r\r\n" is a CR and then a CR LF, two separators with an empty line between them. "\n\r" is
    // an LF and then a CR, also two. Trailing spaces and tabs stay in the line.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r", {"a"}},
        {" x \t\r\n", {" x \t"}},
        {"a\nb\0c\nd"s, {"a", "b"}},
        {"\0a"s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const TScriptLines lines(c.text);
        std::vector<std::string> got;
        for (std::int32_t i = 0; i < lines.Count(); ++i) {
            got.emplace_back(lines.Line(i));
        }
        EXPECT_EQ(got, c.lines);
    }
}

// The text is kept once: each line is a view into it, right after the previous
// line and its separator.
TEST(ScriptLines, LinesAreViewsIntoOneText) {
    const TScriptLines lines("[Start]\r\nX=1\nMESSAGE \"a\"\rY=2");
    ASSERT_EQ(lines.Count(), 4);
    // "[Start]" is 7 characters plus CR LF, which gives 9. "X=1" plus LF gives 4. "MESSAGE \"a\""
    // is 11 characters plus CR, which gives 12.
    EXPECT_EQ(lines.Line(1).data(), lines.Line(0).data() + 9);
    EXPECT_EQ(lines.Line(2).data(), lines.Line(1).data() + 4);
    EXPECT_EQ(lines.Line(3).data(), lines.Line(2).data() + 12);
}

} // namespace gsp::test
