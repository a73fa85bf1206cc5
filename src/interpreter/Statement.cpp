#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptProcedure.h"
#include "interpreter/ScriptText.h"

namespace gsp {

namespace {

constexpr auto npos = std::string::npos;

// Splits "WORD PARAMS" at the first blank.
void SplitCall(const std::string& text, std::string& word, std::string& params) {
    const auto blank = text.find(' ');
    word = text.substr(0, blank);
    params = blank == npos ? std::string() : text.substr(blank + 1);
}

} // namespace

std::int32_t TScriptProcedure::Execute(std::int32_t index) {
    const std::int32_t lineNo = index + 1;
    const TPrepared& prepared = Prepared(index);
    if (prepared.Unterminated) {
        ReportError("Unterminated quote in line ", lineNo);
        return -1;
    }
    const std::string& line = prepared.Text;
    if (line.empty()) {
        return index + 1;
    }

    if (line.compare(0, 3, "IF ") == 0) {
        std::string condition = line.substr(3);
        if (condition.size() >= 4 && condition.compare(condition.size() - 4, 4, "THEN") == 0) {
            condition.resize(condition.size() - 4);
        }
        const std::int32_t match = MatchingEndIf(index);
        if (match < 0) {
            ReportError("Invalid IF...ENDIF structure starting at line ", lineNo);
            return -1;
        }
        std::string errorText;
        if (EvaluateCondition(condition, errorText)) {
            return index + 1;
        }
        if (errorText.empty()) {
            return match + 1;
        }
        ReportError(errorText + " - line ", lineNo);
        return -1;
    }

    const std::size_t dot = prepared.Dot;
    const std::size_t equals = prepared.Equals;
    const std::string& target = prepared.Target;
    if (target.empty()) {
        // A line that begins with "=" or ".": nothing to assign to or call.
        ReportError("Statement not understood in line ", lineNo);
        return -1;
    }
    const bool hasEquals = equals != npos;
    const bool dotBeforeEquals = dot != npos && hasEquals && dot < equals;
    TObject* object = Interpreter.FindObject(target);

    if (object == nullptr && !hasEquals) {
        std::string word;
        std::string params;
        SplitCall(line, word, params);
        return ExecuteCommand(*this, nullptr, word, params, lineNo, false) ? index + 1 : -1;
    }

    if (object == nullptr) {
        if (dotBeforeEquals) {
            ReportError("Invalid variable name in line ", lineNo);
            return -1;
        }
        const TValue value = EvaluateTerm(TrimBlanks(std::string_view(line).substr(equals + 1)));
        switch (value.Kind) {
        case TValueKind::Number:
            Interpreter.Register(target, new TNumericVariable(target, value.Number));
            break;
        case TValueKind::String:
            Interpreter.Register(target, new TStringVariable(target, value.Str));
            if (target == "LAUNCHERID") {
                Interpreter.SetLauncherID(value.Str);
            }
            break;
        case TValueKind::Object:
            Interpreter.Register(target, new TObjectVariable(value.Obj));
            break;
        default:
            ReportError("Expression not understood - line ", lineNo);
            return -1;
        }
        return index + 1;
    }

    if (!hasEquals) {
        if (auto* proc = dynamic_cast<TScriptProcedure*>(object)) {
            if (Interpreter.CallDepth() >= TInterpreter::kMaxCallDepth) {
                ReportError("Too many nested procedure calls in line ", lineNo);
                return -1;
            }
            return Interpreter.CallProcedure(proc, false) ? index + 1 : -1;
        }
        if (dot == npos) {
            ReportError("Procedure name or method call expected - line ", lineNo);
            return -1;
        }
        std::string word;
        std::string params;
        SplitCall(line.substr(dot + 1), word, params);
        return ExecuteCommand(*this, object, word, params, lineNo, false) ? index + 1 : -1;
    }

    if (!dotBeforeEquals) {
        const TValue value = EvaluateTerm(TrimBlanks(std::string_view(line).substr(equals + 1)));
        if (value.Kind == TValueKind::Error) {
            ReportError("Expression not understood - line ", lineNo);
            return -1;
        }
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
            ReportError("Variable (\"" + target + "\") previously set to a different type - line ",
                        lineNo);
            return -1;
        }
        return index + 1;
    }

    const std::string property = line.substr(dot + 1, equals - dot - 1);
    const TValue value = EvaluateTerm(std::string_view(line).substr(equals + 1));
    if (value.Kind == TValueKind::Error) {
        ReportError("Expression not understood - line ", lineNo);
        return -1;
    }
    return WriteProperty(*this, object, property, lineNo, value) ? index + 1 : -1;
}

} // namespace gsp
