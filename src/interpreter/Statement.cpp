/*
 * Executes one prepared line of a script procedure and returns the index of the next line to run,
 * or -1 after reporting an error. Execute looks at the shape of the line: IF lines go to
 * ExecuteIf, a target that is not registered becomes a new variable or a command, and a registered
 * target is called, assigned, or has a property written. Which of these happens depends on whether
 * the statement has Equals and Dot positions and in which order they fall. The caller moves
 * through the procedure by feeding each returned index back in. Error messages give the line as
 * index + 1.
 */
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptProcedure.h"
#include "interpreter/ScriptText.h"

namespace gsp {

namespace {

constexpr auto npos = std::string_view::npos;

// Splits "WORD PARAMS" at the first blank.
void SplitCall(std::string_view text, std::string& word, std::string& params) {
    // Only the first blank splits the text. "MSG a b" gives the word "MSG" and the parameters "a
    // b". With no blank, substr(0, npos) takes the whole text as the word and the parameters are
    // empty.
    const auto blank = text.find(' ');
    word = text.substr(0, blank);
    params = blank == npos ? std::string() : std::string(text.substr(blank + 1));
}

} // namespace

std::int32_t TScriptProcedure::Execute(std::int32_t index) {
    const TStatement statement = Prepared(index);
    // This check comes before any dispatch, so no part of a line with an open quote ever runs.
    if (statement.Unterminated) {
        ReportError("Unterminated quote in line ", index + 1);
        return -1;
    }
    const std::string_view line = statement.Text;
    if (line.empty()) {
        return index + 1;
    }
    // The comparison is exact and needs the blank, so a word such as "IFX" is not taken as an IF.
    if (line.substr(0, 3) == "IF ") {
        return ExecuteIf(index, line);
    }
    const std::string_view target = statement.Target();
    if (target.empty()) {
        // A line that begins with "=" or ".": nothing to assign to or call.
        ReportError("Statement not understood in line ", index + 1);
        return -1;
    }
    TObject* object = Interpreter.FindObject(target);
    const bool hasEquals = statement.Equals != npos;
    // For an unregistered name, a line with "=" creates a variable. Without "=", the whole line
    // runs as a command word with its parameters.
    if (object == nullptr) {
        return hasEquals ? CreateVariable(index, statement) : RunCommand(index, line);
    }
    if (!hasEquals) {
        return CallOrMethod(index, statement, object);
    }
    // A dot before the "=" belongs to the target, as in "T.ENABLED=1". A dot only after it, as in
    // "X=T.ENABLED", leaves a plain variable assignment.
    if (statement.Dot != npos && statement.Dot < statement.Equals) {
        return AssignProperty(index, statement, object);
    }
    return AssignVariable(index, statement, object);
}

// IF condition [THEN]: runs on into the block, or resumes after its ENDIF.
std::int32_t TScriptProcedure::ExecuteIf(std::int32_t index, std::string_view line) {
    std::string_view condition = line.substr(3);
    // Only a trailing THEN is dropped, and the blank before it is not. "IF X=1 THEN" leaves the
    // condition "X=1 " with a blank at the end.
    if (condition.size() >= 4 && condition.substr(condition.size() - 4) == "THEN") {
        condition.remove_suffix(4);
    }
    // The matching ENDIF is located before the condition is evaluated, so a broken structure is
    // reported even when the condition would be true.
    const std::int32_t match = MatchingEndIf(index);
    if (match < 0) {
        ReportError("Invalid IF...ENDIF structure starting at line ", index + 1);
        return -1;
    }
    std::string errorText;
    if (EvaluateCondition(condition, errorText)) {
        return index + 1;
    }
    // Empty error text means the condition was simply false, so execution resumes after the ENDIF.
    // Any error text means the condition could not be evaluated.
    if (errorText.empty()) {
        return match + 1;
    }
    ReportError(errorText + " - line ", index + 1);
    return -1;
}

// A word that names nothing registered: a command with its parameters.
std::int32_t TScriptProcedure::RunCommand(std::int32_t index, std::string_view line) {
    std::string word;
    std::string params;
    SplitCall(line, word, params);
    // The null object marks a command without a target object.
    return ExecuteCommand(*this, nullptr, word, params, index + 1) ? index + 1 : -1;
}

// NAME=VALUE for a name not registered yet: the value's kind fixes the
// variable's kind for good.
std::int32_t TScriptProcedure::CreateVariable(std::int32_t index, const TStatement& statement) {
    // A dotted target whose object is not registered, such as "X.Y=1" for an unknown X, cannot
    // become a variable.
    if (statement.Dot != npos && statement.Dot < statement.Equals) {
        ReportError("Invalid variable name in line ", index + 1);
        return -1;
    }
    const std::string target(statement.Target());
    // The value text after "=" is trimmed here and in AssignVariable, but not in AssignProperty.
    const TValue value = EvaluateTerm(TrimBlanks(statement.Text.substr(statement.Equals + 1)));
    switch (value.Kind) {
    case TValueKind::Number:
        Interpreter.Register(target, new TNumericVariable(target, value.Number));
        break;
    case TValueKind::String:
        Interpreter.Register(target, new TStringVariable(target, value.Str));
        // This is an exact, case-sensitive test of the name. Only a string value updates the
        // launcher ID.
        if (target == "LAUNCHERID") {
            Interpreter.SetLauncherID(value.Str);
        }
        break;
    case TValueKind::Object:
        Interpreter.Register(target, new TObjectVariable(value.Obj));
        break;
    // An Error value registers nothing, so the name stays unknown.
    default:
        ReportError("Expression not understood - line ", index + 1);
        return -1;
    }
    return index + 1;
}

// A registered name alone runs its procedure; NAME.METHOD calls a method.
std::int32_t TScriptProcedure::CallOrMethod(std::int32_t index, const TStatement& statement,
                                            TObject* object) {
    if (auto* proc = dynamic_cast<TScriptProcedure*>(object)) {
        // Depth is checked before the call. The false argument makes this a nested call, unlike
        // the timer's top-level one.
        if (Interpreter.CallDepth() >= TInterpreter::kMaxCallDepth) {
            ReportError("Too many nested procedure calls in line ", index + 1);
            return -1;
        }
        return Interpreter.CallProcedure(proc, false) ? index + 1 : -1;
    }
    if (statement.Dot == npos) {
        ReportError("Procedure name or method call expected - line ", index + 1);
        return -1;
    }
    std::string word;
    std::string params;
    // The text after the dot splits into method and parameters, so "S.PLAY" calls the method word
    // "PLAY" with no parameters.
    SplitCall(statement.Text.substr(statement.Dot + 1), word, params);
    return ExecuteCommand(*this, object, word, params, index + 1) ? index + 1 : -1;
}

// NAME=VALUE for an existing variable: the value must be of the variable's kind.
std::int32_t TScriptProcedure::AssignVariable(std::int32_t index, const TStatement& statement,
                                              TObject* object) {
    const TValue value = EvaluateTerm(TrimBlanks(statement.Text.substr(statement.Equals + 1)));
    if (value.Kind == TValueKind::Error) {
        ReportError("Expression not understood - line ", index + 1);
        return -1;
    }
    // Each branch needs both the variable's class and the value's kind to match. A string given to
    // a numeric variable is not converted and falls to the error.
    if (auto* n = dynamic_cast<TNumericVariable*>(object);
        n != nullptr && value.Kind == TValueKind::Number) {
        n->Value = value.Number;
    } else if (auto* s = dynamic_cast<TStringVariable*>(object);
               s != nullptr && value.Kind == TValueKind::String) {
        s->Value = value.Str;
    } else if (auto* o = dynamic_cast<TObjectVariable*>(object);
               o != nullptr && value.Kind == TValueKind::Object) {
        o->Value = value.Obj;
    } else {
        ReportError("Variable (\"" + std::string(statement.Target()) +
                        "\") previously set to a different type - line ",
                    index + 1);
        return -1;
    }
    return index + 1;
}

// OBJECT.PROPERTY=VALUE: neither the property word nor the value is trimmed.
std::int32_t TScriptProcedure::AssignProperty(std::int32_t index, const TStatement& statement,
                                              TObject* object) {
    // The property word is exactly the text between the dot and the "=". "T.INTERVAL = 500" gives
    // "INTERVAL " as the word and " 500" as the value text.
    const std::string property(
        statement.Text.substr(statement.Dot + 1, statement.Equals - statement.Dot - 1));
    const TValue value = EvaluateTerm(statement.Text.substr(statement.Equals + 1));
    if (value.Kind == TValueKind::Error) {
        ReportError("Expression not understood - line ", index + 1);
        return -1;
    }
    return WriteProperty(*this, object, property, index + 1, value) ? index + 1 : -1;
}

} // namespace gsp
