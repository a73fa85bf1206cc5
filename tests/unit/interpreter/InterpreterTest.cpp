/*
 * Unit tests for the script interpreter, run through ScriptFixture so that calls, dialogs and
 * script errors land in a trace string the tests compare. They cover case-insensitive lookup in
 * TRegistry, how loaded text splits into procedures, and how script references resolve against the
 * script's folder and the program's drive. They also cover behaviour under stress: thousands of
 * procedures sharing one name, a ten-megabyte line, endless recursion, a reload during a call and
 * a stop request. Each test loads its own script, so no script state passes from one test to the
 * next.
 */
#include "ScriptFixture.h"
#include "interpreter/CommandExecutor.h"
#include "interpreter/Registry.h"

#include <string>

namespace gsp::test {

TEST(Registry, NamesCompareWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    TRegistry registry;
    TObject a;
    TObject b;
    EXPECT_EQ(registry.Put("Caf\xE9", &a), nullptr);
    EXPECT_EQ(registry.Find("CAF\xC9"), &a); // accented letters fold too
    EXPECT_EQ(registry.Put("CAF\xC9", &b), &a);
    EXPECT_EQ(registry.Find("caf\xe9"), &b);
    // The stored key keeps the spelling of the first Put, even after the second Put replaced the
    // object under it.
    EXPECT_EQ(registry.Entries().begin()->first, "Caf\xE9");
    // A name that differs in its last byte is a different name, so folding does not make such
    // spellings equal.
    EXPECT_EQ(registry.Find("CAFE"), nullptr);
    EXPECT_EQ(registry.Remove("caf\xc9"), &b);
    EXPECT_TRUE(registry.Empty());
}

TEST_F(ScriptFixture, ProceduresSplitAtHeadersWithTheirLineCounts) {
    // Text lines are counted from 0: junk is 0, [A] is 1, the blank is 2, [B] is 3, [C] is 4, x is
    // 5 and y is 6. Text before the first header belongs to no procedure, and a header may carry a
    // trailing comment, as [C] does.
    interpreter.LoadScriptText("junk\n[A]\n\n[B]\n[C]// note\nx\ny", "D:\\t.gsp");
    const struct {
        const char* name;
        std::int32_t first;
        std::int32_t count;
    } expected[] = {{"A", 2, 1}, {"B", 4, 0}, {"C", 5, 2}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        TScriptProcedure* proc = interpreter.FindProcedure(e.name);
        ASSERT_NE(proc, nullptr);
        EXPECT_EQ(proc->FirstLine, e.first);
        EXPECT_EQ(proc->LineCount, e.count);
    }
    // GetLine takes an index within the body. An index outside 0 to LineCount-1, such as 0 on the
    // empty B or -1 on C, throws instead of reading a neighbour's line.
    EXPECT_THROW(interpreter.FindProcedure("B")->GetLine(0), EInternalInterpretterError);
    EXPECT_THROW(interpreter.FindProcedure("C")->GetLine(-1), EInternalInterpretterError);
    EXPECT_EQ(interpreter.FindProcedure("C")->GetLine(1), "y");
}

TEST_F(ScriptFixture, ResolvesScriptPaths) {
    // Relative references resolve against the folder of this script file name, not the program's
    // folder.
    interpreter.LoadScriptText("", "E:\\Disc\\Menu\\launcher.gsp");
    interpreter.ProgramPath = "F:\\Run\\launcher.exe";
    struct Case {
        const char* reference;
        bool plain;
        const char* path;
        const char* container;
    };
    // A bare name or subfolder joins the script's folder. A leading ":\" takes ProgramPath's
    // drive, and a full drive path stays as it is. A colon after a longer name splits the
    // reference into a container, resolved like a plain name, and a member path. "AB:C" shows that
    // two letters before the colon already make a container, not a drive.
    const Case cases[] = {
        {"PIC.BMP", true, "E:\\Disc\\Menu\\PIC.BMP", ""},
        {"SUB\\PIC.BMP", true, "E:\\Disc\\Menu\\SUB\\PIC.BMP", ""},
        {":\\SETUP.EXE", true, "F:\\SETUP.EXE", ""},
        {"C:\\X.TXT", true, "C:\\X.TXT", ""},
        {"ART.DAT:LOGO.BMP", false, "LOGO.BMP", "E:\\Disc\\Menu\\ART.DAT"},
        {"AB:C", false, "C", "E:\\Disc\\Menu\\AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const auto resolved = interpreter.ResolveScriptPath(c.reference);
        EXPECT_EQ(resolved.IsPlainFile, c.plain);
        EXPECT_EQ(resolved.Path, c.path);
        EXPECT_EQ(resolved.Container, c.container);
    }
    // With a UNC program path there is no drive letter, so ":\" roots at the \\server\share part.
    interpreter.ProgramPath = "\\\\server\\share\\dir\\launcher.exe";
    EXPECT_EQ(interpreter.ResolveScriptPath(":\\A.EXE").Path, "\\\\server\\share\\A.EXE");
}

TEST_F(ScriptFixture, ThousandsOfProceduresWithOneNameRunTheLast) {
    std::string text;
    // All 5000 procedures share one name. The call "same" in small letters must still find them,
    // and the last one loaded is the one that runs.
    for (int i = 0; i < 5000; ++i) {
        text += "[Same]\nMESSAGE " + std::to_string(i) + "\n";
    }
    text += "[Start]\nsame\n";
    ASSERT_TRUE(Run(text));
    EXPECT_EQ(TakeTrace(), "T0 call Start\nT0 call Same\nT0 dialog none \"\" \"4999\" OK -> OK\n");
}

TEST_F(ScriptFixture, AHugeSingleLineIsAnOrdinaryStatement) {
    std::string text = "[Start]\nMESSAGE \"" + std::string(10 * 1024 * 1024, 'x') + "\"\n";
    ASSERT_TRUE(Run(text));
    std::string unterminated = "[Start]\nS=\"" + std::string(10 * 1024 * 1024, 'y') + "\n";
    EXPECT_FALSE(Run(unterminated));
    EXPECT_NE(TakeTrace().find("Unterminated quote in line 1"), std::string::npos);
}

// Lines are prepared when they first run and reused after: small letters, quotes,
// comments and blanks give the same statement every time.
TEST_F(ScriptFixture, APreparedLineRunsTheSameEachTime) {
    // The text mixes a lower-case command, leading spaces, a trailing comment, a blank line and a
    // quoted "//" that must stay part of the string.
    interpreter.LoadScriptText("[Start]\n  message \"Mixed Case\" // note\nx=1\n\n"
                               "if x=1 then\nMESSAGE \"in\"\nendif\nS=\"a//b\"\nmessage s\n",
                               "D:\\t.gsp");
    const std::string expected = "T0 call Start\nT0 dialog none \"\" \"Mixed Case\" OK -> OK\n"
                                 "T0 dialog none \"\" \"in\" OK -> OK\n"
                                 "T0 dialog none \"\" \"a//b\" OK -> OK\n";
    // The second pass reuses the prepared lines, so an equal trace shows that preparing a line
    // leaves nothing behind that changes the next run.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(interpreter.CallProcedure(interpreter.FindProcedure("Start"), true));
        EXPECT_EQ(TakeTrace(), expected);
    }
}

TEST_F(ScriptFixture, RecursionEndsInAScriptErrorAndTheLauncherGoesOn) {
    // Again calls itself without end. The nesting limit turns this into a script error, so Run
    // returns false instead of overflowing the stack.
    EXPECT_FALSE(Run("[Start]\nAgain\n[Again]\nAgain\n"));
    const std::string text = TakeTrace();
    EXPECT_NE(text.find("Too many nested procedure calls in line 1 of procedure \\\"Again\\\"."),
              std::string::npos);
    // The depth unwinds to 0 after the error, and a null procedure from a failed FindProcedure is
    // then expected to be called without failing.
    EXPECT_EQ(interpreter.CallDepth(), 0);
    EXPECT_TRUE(interpreter.CallProcedure(interpreter.FindProcedure("NOSUCH"), true));
}

// A command made for this test: loads another script while procedures run.
TEST_F(ScriptFixture, ReloadingWhileACallRunsFreesNothingTheCallUses) {
    // A lambda without captures can reach the fixture's interpreter only through a variable with
    // static storage like this one.
    static TInterpreter* target = nullptr;
    target = &interpreter;
    // RELOADFORTEST replaces the whole script while Start and Inner are still on the call stack.
    CommandTables().AddCommands({{"RELOADFORTEST", [](TCommandCall&) {
                                      target->LoadScriptText("[Other]\nMESSAGE \"new\"\n",
                                                             "D:\\new.gsp");
                                      return TOutcome::Success;
                                  }}});
    // After the reload the old procedures keep running on their own lines; their
    // variables are gone, so X is unknown to the message.
    EXPECT_FALSE(Run("[Start]\nX=1\nInner\nMESSAGE \"after\"\n[Inner]\nRELOADFORTEST\n"
                     "MESSAGE \"inner goes on\"\nMESSAGE X\n"));
    const std::string text = TakeTrace();
    EXPECT_NE(text.find("\"inner goes on\""), std::string::npos);
    EXPECT_NE(text.find("Error in parameters in line 3 of procedure \\\"Inner\\\"."),
              std::string::npos);
    EXPECT_NE(interpreter.FindProcedure("Other"), nullptr);
    EXPECT_EQ(interpreter.FindProcedure("Start"), nullptr);
}

TEST_F(ScriptFixture, AStopRequestEndsEveryProcedureAndFiresOnStopOnce) {
    int stops = 0;
    interpreter.OnStop = [&](TInterpreter& sender) {
        EXPECT_EQ(&sender, &interpreter);
        ++stops;
    };
    // CLOSELAUNCHER inside A ends both A and Start before either "no" message runs, yet Run
    // returns true, so a stop is not counted as an error.
    EXPECT_TRUE(Run("[Start]\nA\nMESSAGE \"no\"\n[A]\nCLOSELAUNCHER\nMESSAGE \"no\"\n"));
    EXPECT_EQ(stops, 1);
    // The request is cleared once it has been handled, so the interpreter can run again.
    EXPECT_FALSE(interpreter.StopRequested);
    EXPECT_EQ(TakeTrace().find("\"no\""), std::string::npos);
}

} // namespace gsp::test
