#include "ScriptFixture.h"

#include <random>
#include <string>
#include <vector>

namespace gsp::test {

namespace {

// The texts of the dialogs in a trace, in order, as the trace quotes them. A
// dialog line reads: dialog KIND "TITLE" "TEXT" BUTTONS.
std::vector<std::string> DialogTexts(const std::string& trace) {
    // The end of the quoted text that starts at Open (backslash escapes skipped).
    const auto closing = [&](std::size_t open) {
        std::size_t i = open + 1;
        while (i < trace.size() && trace[i] != '"') {
            i += trace[i] == '\\' ? 2 : 1;
        }
        return i;
    };
    std::vector<std::string> texts;
    std::size_t at = 0;
    while ((at = trace.find(" dialog ", at)) != std::string::npos) {
        const std::size_t title = trace.find('"', at);
        const std::size_t open = trace.find('"', closing(title) + 1);
        const std::size_t close = closing(open);
        texts.push_back(trace.substr(open + 1, close - open - 1));
        at = close;
    }
    return texts;
}

} // namespace

// Which ENDIF closes an IF: lines are read as they stand in the file, and only IF
// and ENDIF lines that begin in the first column count, whatever their case and
// whatever follows the first five characters of an ENDIF.
TEST_F(ScriptFixture, IfBlocksMatchTheirEndIfByFirstColumnLines) {
    struct Case {
        const char* name;
        const char* body;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {"small letters count",
         "IF X=2\nif x=1\nendif\nMESSAGE \"a\"\nENDIF\nMESSAGE \"c\"",
         {"c"}},
        {"ENDIF followed by more text counts",
         "IF X=2\nMESSAGE \"a\"\nENDIF_X\nMESSAGE \"c\"",
         {"c"}},
        {"IF and a tab is no IF", "IF X=2\nIF\tY=1\nENDIF\nMESSAGE \"c\"", {"c"}},
        {"an IF line holding only a comment counts",
         "IF X=2\nIF // note\nENDIF\nMESSAGE \"a\"\nENDIF\nMESSAGE \"c\"",
         {"c"}},
        {"indented inner block is skipped whole",
         "IF X=2\n  IF X=1\n  ENDIF\nMESSAGE \"a\"\nENDIF\nMESSAGE \"c\"",
         {"c"}},
        {"a false indented IF resumes after the outer ENDIF",
         "IF X=1\n  IF X=2\n  MESSAGE \"a\"\n  ENDIF\nMESSAGE \"b\"\nENDIF\nMESSAGE \"c\"",
         {"c"}},
        {"an indented IF is closed by a first-column ENDIF",
         "  IF X=2\nMESSAGE \"a\"\nENDIF\nMESSAGE \"c\"",
         {"c"}},
        {"blocks one after the other",
         "IF X=2\nMESSAGE \"a\"\nENDIF\nIF X=1\nMESSAGE \"b\"\nENDIF",
         {"b"}},
        {"false inner block in a true outer one",
         "IF X=1\nIF X=2\nMESSAGE \"a\"\nENDIF\nMESSAGE \"b\"\nENDIF",
         {"b"}},
        {"only an indented ENDIF",
         "IF X=1\nMESSAGE \"a\"\n  ENDIF",
         {"Invalid IF...ENDIF structure starting at line 2 of procedure \\\"Start\\\"."}},
        {"the ENDIF of the next procedure",
         "IF X=2\n[Other]\nENDIF",
         {"Invalid IF...ENDIF structure starting at line 2 of procedure \\\"Start\\\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(std::string("[Start]\nX=1\n") + c.body + "\n");
        EXPECT_EQ(DialogTexts(TakeTrace()), c.dialogs);
    }
}

// Every IF of random bodies goes where a plain forward search for its ENDIF,
// line by line, would send it.
TEST_F(ScriptFixture, IfBlocksAgreeWithALineByLineSearch) {
    const char* pieces[] = {"IF X=1", "IF X=2", "  IF X=1", "  IF X=2", "if x=2 then",
                            "ENDIF",  "endif",  "  ENDIF",  "MESSAGE",  ""};
    std::mt19937 random(1212);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> lines(1, 30);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> body;
        const int count = lines(random);
        for (int i = 0; i < count; ++i) {
            std::string line = pieces[piece(random)];
            if (line == "MESSAGE") {
                line += " \"" + std::to_string(i) + "\"";
            }
            body.push_back(line);
        }
        const auto firstColumn = [&](std::size_t j, std::string_view word) {
            std::string upper = body[j].substr(0, word.size());
            for (char& ch : upper) {
                ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
            }
            return upper == word;
        };
        // The expected dialogs: run the body with the search written out plainly.
        std::vector<std::string> expected;
        for (std::size_t pc = 0; pc < body.size();) {
            const std::string& line = body[pc];
            if (line.find("IF X") != std::string::npos || line.find("if x") != std::string::npos) {
                int depth = 1;
                std::size_t match = 0;
                for (std::size_t j = pc + 1; j < body.size() && match == 0; ++j) {
                    depth += firstColumn(j, "IF ") ? 1 : 0;
                    if (firstColumn(j, "ENDIF") && --depth == 0) {
                        match = j;
                    }
                }
                if (match == 0) {
                    expected.push_back("Invalid IF...ENDIF structure starting at line " +
                                       std::to_string(pc + 2) + " of procedure \\\"Start\\\".");
                    break;
                }
                pc = line.find("=1") != std::string::npos ? pc + 1 : match + 1;
            } else {
                if (line.rfind("MESSAGE", 0) == 0) {
                    expected.push_back(line.substr(9, line.size() - 10));
                }
                ++pc;
            }
        }
        std::string text = "[Start]\nX=1\n";
        for (const std::string& line : body) {
            text += line + "\n";
        }
        SCOPED_TRACE(text);
        Run(text);
        EXPECT_EQ(DialogTexts(TakeTrace()), expected);
    }
}

// Matching IF blocks reads each line of a procedure once, however deep the
// blocks nest, so large scripts load and run in time proportional to their size.
TEST_F(ScriptFixture, MatchingIfBlocksReadsEachLineOnce) {
    constexpr int n = 3000;
    std::string nested = "[Start]\n";
    std::string indented = "[Start]\n";
    for (int i = 0; i < n; ++i) {
        nested += "IF 1=1\n";
        indented += "  IF 1=1\n";
    }
    for (int i = 0; i < n; ++i) {
        nested += "ENDIF\n";
    }
    indented += "ENDIF\n";
    const struct {
        const char* name;
        std::string text;
        std::uint64_t lines;
    } cases[] = {{"nested", nested, 2 * n}, {"indented", indented, n + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = interpreter.LinesRead;
        EXPECT_TRUE(Run(c.text));
        // Running reads each line once, matching reads each line once more.
        EXPECT_LE(interpreter.LinesRead - before, 2 * c.lines);
        EXPECT_EQ(DialogTexts(TakeTrace()), std::vector<std::string>{});
    }
}

} // namespace gsp::test
