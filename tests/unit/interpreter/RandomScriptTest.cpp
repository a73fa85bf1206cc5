#include "ScriptFixture.h"

#include <random>
#include <string>

namespace gsp::test {

// Scripts stitched together at random from the language's own pieces: whatever
// they hold, each ends in script errors or runs, and nothing crashes or hangs.
TEST_F(ScriptFixture, RandomScriptsEndInErrorsOrRun) {
    const char* pieces[] = {
        "IF ",         "ENDIF", "THEN",   " AND ", " OR ",   " XOR ",    "=",
        "<>",          "<=",    ">=",     "<",     ">",      ".",        ",",
        "\"",          "\"\"",  " ",      "  ",    "//",     "X",        "Y",
        "S",           "START", "A",      "0",     "-",      "-1",       "99999999999",
        "2147483647",  "INC ",  "ADD ",   "DIV ",  "MOD ",   "MESSAGE ", "CLOSELAUNCHER",
        "LAUNCHERID=", "[",     "]",      "\t",    "\xff",   "LEFT",     "SETTITLE ",
        "MULT ",       "O",     "=\"s\"", "=1",    "=START",
    };
    std::mt19937 random(20261212);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> lines(1, 25);
    for (int round = 0; round < 1500; ++round) {
        std::string text = "[Start]\nX=1\nS=\"s\"\nO=Start\n";
        const int count = lines(random);
        for (int line = 0; line < count; ++line) {
            const int words = length(random);
            for (int w = 0; w < words; ++w) {
                text += pieces[piece(random)];
            }
            text += line % 5 == 4 ? "\n[A]\n" : "\n";
        }
        text += "A\n";
        SCOPED_TRACE(text);
        interpreter.StopRequested = false;
        Application().Reset();
        Run(text);
        EXPECT_EQ(interpreter.CallDepth(), 0);
    }
    // The scripts must get past their first lines, or the test proves nothing.
    EXPECT_GT(interpreter.StatementsExecuted, 1500u * 6);
}

} // namespace gsp::test
