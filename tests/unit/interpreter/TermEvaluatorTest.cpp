/*
 * Tests for EvaluateTerm on procedure Start after a short script has set N to a number, S to a
 * string, 12A to a number and O to an object. Each term yields a kind and a value. Unknown names
 * and malformed operands give the Error kind, but empty or out-of-range numbers throw
 * EConvertError naming the text.
 */
#include "ScriptFixture.h"

namespace gsp::test {

using TermTest = ScriptFixture;

TEST_F(TermTest, OperandsGiveTheirKindAndValue) {
    // Running the script first defines the variables the cases look up.
    Run("[Start]\nN=41\nS=\"text\"\n12A=3\nO=Start\n");
    struct Case {
        const char* text;
        TValueKind kind;
        std::int32_t number;
        const char* str;
    };
    // The lowest int32 is written as -2147483647 - 1 because 2147483648 alone is not an int
    // literal. Inside quotes a doubled quote yields one quote.
    const Case cases[] = {
        {"007", TValueKind::Number, 7, ""},
        {"-12", TValueKind::Number, -12, ""},
        {"2147483647", TValueKind::Number, 2147483647, ""},
        {"-2147483648", TValueKind::Number, -2147483647 - 1, ""},
        {"N", TValueKind::Number, 41, ""},
        {"S", TValueKind::String, 0, "text"},
        {"12A", TValueKind::Number, 3, ""}, // digits then a letter: a name
        {"1.5", TValueKind::Error, 0, ""},  // looks up an object named 1
        {"+5", TValueKind::Error, 0, ""},   // no plus sign
        {"\"a\"\"b\"", TValueKind::String, 0, "a\"b"},
        {"\"\"\"\"", TValueKind::String, 0, "\""},
        {"\"a.b\"", TValueKind::String, 0, "a.b"},   // a literal with a dot is no property
        {"\"", TValueKind::String, 0, ""},           // one quote: the empty string
        {"\"x\"y\"", TValueKind::String, 0, "x\"y"}, // a lone inner quote is copied
        {"NOSUCH", TValueKind::Error, 0, ""},
        {"NOSUCH.LEFT", TValueKind::Error, 0, ""},
        {"N.LEFT", TValueKind::Error, 0, ""}, // variables have no properties
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Proc() is Start, so names resolve among the variables the script above set.
        const TValue value = Proc().EvaluateTerm(c.text);
        EXPECT_EQ(value.Kind, c.kind);
        if (c.kind == TValueKind::Number) {
            EXPECT_EQ(value.Number, c.number);
        }
        if (c.kind == TValueKind::String) {
            EXPECT_EQ(value.Str, c.str);
        }
    }
}

TEST_F(TermTest, ObjectVariableGivesItsTarget) {
    // O=Start stores the procedure itself, so the term gives back the very object FindProcedure
    // returns.
    Run("[Start]\nO=Start\n");
    const TValue value = Proc().EvaluateTerm("O");
    EXPECT_EQ(value.Kind, TValueKind::Object);
    EXPECT_EQ(value.Obj, interpreter.FindProcedure("Start"));
}

TEST_F(TermTest, NumbersThatDoNotFitRaiseAConversionErrorNamingTheValue) {
    Run("[Start]\n");
    // The empty term and a lone minus raise the conversion error too, as does any value one past
    // either end of the int32 range.
    for (const char* text : {"", "-", "2147483648", "-2147483649", "99999999999999999999999"}) {
        SCOPED_TRACE(text);
        try {
            Proc().EvaluateTerm(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

} // namespace gsp::test
