/*
 * Tests the interpreter's command layer: SplitParameters, property tables and method tables.
 * Property tables map an upper-case name on an object kind to a read kind, a write kind, a getter
 * and an optional setter. Method tables are looked up by the dynamic type of the target, including
 * through an object variable. Each property test loads a script, registers a new gadget as "G",
 * then runs "Start" and checks both the gadget's fields and the dialog trace returned by
 * TakeTrace.
 */
#include "interpreter/CommandExecutor.h"
#include "ScriptFixture.h"
#include "interpreter/Properties.h"

#include <typeindex>

namespace gsp::test {

TEST(SplitParameters, CutsAtCommasOutsideQuotesWithoutTrimming) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A,B", {"A", "B"}},
        {"A, B", {"A", " B"}},
        {"A,,B", {"A", "", "B"}},
        {"A,", {"A"}}, // the text after the last comma counts only when not empty
        {",", {""}},
        {"\"a,b\",C", {"\"a,b\"", "C"}},
        {"\"a\"\",b\",C", {"\"a\"\",b\"", "C"}}, // a doubled quote keeps the string open
        {"\"open,still", {"\"open,still"}},
    };
    // SCOPED_TRACE makes a failure name the input text of that case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitParameters(c.text), c.params);
    }
}

// An object kind with properties, made for these tests.
class TGadget : public TObject {
public:
    // The defaults 1 and "none" are the values the refused-write test expects to survive.
    std::int32_t Size = 1;
    std::string Label = "none";
};

class PropertyTest : public ScriptFixture {
protected:
    // Runs once before the suite's tests, so the TGadget table is added a single time for all of
    // them.
    static void SetUpTestSuite() {
        PropertyTables().Add(
            std::type_index(typeid(TGadget)),
            {
                {"SIZE", TValueKind::Number, TValueKind::Number,
                 [](TObject& o) { return TValue::OfNumber(Gadget(o).Size); },
                 [](TObject& o, const TValue& v, std::string&) {
                     // Only a Number reaches this setter; writing a string to SIZE fails with the
                     // generic property message instead.
                     Gadget(o).Size = v.Number;
                     return true;
                 }},
                {"LABEL", TValueKind::String, TValueKind::String,
                 [](TObject& o) { return TValue::OfString(Gadget(o).Label); },
                 [](TObject& o, const TValue& v, std::string& lead) {
                     if (v.Str.find('-') != std::string::npos) {
                         // A setter refuses by filling Lead and returning false. The expected
                         // trace shows the line and procedure appended to it.
                         lead = "No hyphens - line ";
                         return false;
                     }
                     Gadget(o).Label = v.Str;
                     return true;
                 }},
                {"AREA", TValueKind::Number, TValueKind::None,
                 [](TObject& o) { return TValue::OfNumber(Gadget(o).Size * 2); }, nullptr},
            });
    }
    static TGadget& Gadget(TObject& o) { return static_cast<TGadget&>(o); }

    // Holds the most recently registered gadget so that tests can inspect its fields after a run.
    TGadget* gadget = nullptr;
};

TEST_F(PropertyTest, StatementsUseTheTableAndLookThroughObjectVariables) {
    // The script is loaded first, then the gadget registered, then the procedure run.
    interpreter.LoadScriptText("[Start]\nG.SIZE=7\nG.LABEL=\"big\"\nV=G\nV.SIZE=9\nX=V.AREA\n"
                               "MESSAGE X\nMESSAGE G.LABEL\n",
                               "D:\\test.gsp");
    // Registered after loading, so G is resolved only when the procedure runs.
    interpreter.Register("G", gadget = new TGadget);
    TakeTrace();
    EXPECT_TRUE(interpreter.CallProcedure(interpreter.FindProcedure("Start"), true));
    EXPECT_EQ(gadget->Size, 9);
    EXPECT_EQ(gadget->Label, "big");
    // V=G makes V refer to the same gadget, so V.SIZE=9 changes it, and V.AREA gives 9 * 2 = 18.
    EXPECT_EQ(TakeTrace(), "T0 call Start\n"
                           "T0 dialog none \"\" \"18\" OK -> OK\n"
                           "T0 dialog none \"\" \"big\" OK -> OK\n");
}

TEST_F(PropertyTest, RefusedWritesShowTheirMessageAndLeaveTheValue) {
    struct Case {
        const char* statement;
        const char* lead;
    };
    const Case cases[] = {
        {"G.SIZE=\"7\"", "Unknown or read-only property, or wrong property type - line "},
        {"G.LABEL=7", "Unknown or read-only property, or wrong property type - line "},
        {"G.AREA=7", "Unknown or read-only property, or wrong property type - line "},
        {"G.COLOUR=7", "Unknown or read-only property, or wrong property type - line "},
        {"G.SIZE=G", "Unknown or read-only property, or wrong property type - line "},
        {"G.LABEL=\"a-b\"", "No hyphens - line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // Each case reloads the script and registers a fresh gadget, so the defaults are checked
        // anew every time.
        interpreter.LoadScriptText(std::string("[Start]\n") + c.statement + "\n", "D:\\test.gsp");
        interpreter.Register("G", gadget = new TGadget);
        TakeTrace();
        EXPECT_FALSE(interpreter.CallProcedure(interpreter.FindProcedure("Start"), true));
        EXPECT_EQ(gadget->Size, 1);
        EXPECT_EQ(gadget->Label, "none");
        EXPECT_EQ(TakeTrace(), std::string("T0 call Start\nT0 dialog error \"Error\" \"") + c.lead +
                                   "1 of procedure \\\"Start\\\".\" OK -> OK\n");
    }
}

TEST_F(PropertyTest, ReadsOfUnknownPropertiesAreErrorsOfTheOperand) {
    Run("[Start]\n");
    interpreter.Register("G", gadget = new TGadget);
    // EvaluateTerm does no upper-casing, so the lower-case "size" is not found.
    EXPECT_EQ(Proc().EvaluateTerm("G.COLOUR").Kind, TValueKind::Error);
    EXPECT_EQ(Proc().EvaluateTerm("G.size").Kind,
              TValueKind::Error); // statements arrive upper-cased
    EXPECT_EQ(Proc().EvaluateTerm("G.AREA").Number, 2);
}

TEST_F(ScriptFixture, MethodsOfAKindAreFoundByTheTargetsType) {
    // Static so the captureless lambda can add to it; it accumulates the argument count of every
    // POKE call.
    static int shown = 0;
    CommandTables().AddMethods(std::type_index(typeid(TGadget)),
                               {{"POKE", [](TCommandCall& call) {
                                     shown += static_cast<int>(call.Count());
                                     return TOutcome::Success;
                                 }}});
    interpreter.LoadScriptText("[Start]\nG.POKE 1,2\nV=G\nV.poke\nG.PROD\n", "D:\\test.gsp");
    interpreter.Register("G", new TGadget);
    EXPECT_FALSE(interpreter.CallProcedure(interpreter.FindProcedure("Start"), true));
    EXPECT_EQ(shown, 2);
    EXPECT_NE(TakeTrace().find("Specified method or procedure not supported in line 4"),
              std::string::npos);
}

} // namespace gsp::test
