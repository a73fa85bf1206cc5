/*
 * Runs one script command or object method. ExecuteCommand splits the parameter text and wraps it
 * in a TCommandCall. It then looks up the upper-cased word in the shared TCommandTables, either
 * among the plain commands or among the methods registered for the target's dynamic type. Handlers
 * read their parameters through the call's helpers, which evaluate a raw parameter only when
 * asked. The handler's outcome becomes at most one error message through the procedure, and only
 * Success returns true.
 */
#include "interpreter/CommandExecutor.h"

#include "interpreter/Interpreter.h"
#include "interpreter/ScriptProcedure.h"
#include "platform/PathText.h"

namespace gsp {

TCommandCall::TCommandCall(TScriptProcedure& proc, TObject* target, std::vector<std::string> params,
                           std::int32_t lineNo)
    : Proc(proc), Interpreter(proc.Interpreter), Target(target), Params(std::move(params)),
      LineNo(lineNo) {}

// Parameters past the end and empty ones, such as the middle piece of 1,,2, give a default TValue
// without calling the evaluator.
TValue TCommandCall::Evaluate(std::size_t i) {
    if (i >= Params.size() || Params[i].empty()) {
        return TValue{};
    }
    return Proc.EvaluateTerm(Params[i]);
}

// Out is left untouched when the parameter is not a number.
bool TCommandCall::Number(std::size_t i, std::int32_t& out) {
    const TValue value = Evaluate(i);
    if (value.Kind != TValueKind::Number) {
        return false;
    }
    out = value.Number;
    return true;
}

bool TCommandCall::String(std::size_t i, std::string& out) {
    TValue value = Evaluate(i);
    if (value.Kind != TValueKind::String) {
        return false;
    }
    out = std::move(value.Str);
    return true;
}

bool TCommandCall::StringOrNumber(std::size_t i, std::string& out) {
    TValue value = Evaluate(i);
    if (value.Kind == TValueKind::String) {
        out = std::move(value.Str);
        return true;
    }
    if (value.Kind == TValueKind::Number) {
        // std::to_string gives plain decimal text, so -7 becomes "-7".
        out = std::to_string(value.Number);
        return true;
    }
    return false;
}

template <class T> T* TCommandCall::Variable(std::size_t i) const {
    // Looks up the parameter's raw text as a registered name instead of evaluating it; a name
    // bound to another kind gives null through dynamic_cast.
    return i < Params.size() ? dynamic_cast<T*>(Interpreter.FindObject(Params[i])) : nullptr;
}
// Explicit instantiations for the three variable kinds, because the template body lives only in
// this file.
template TNumericVariable* TCommandCall::Variable<TNumericVariable>(std::size_t) const;
template TStringVariable* TCommandCall::Variable<TStringVariable>(std::size_t) const;
template TObjectVariable* TCommandCall::Variable<TObjectVariable>(std::size_t) const;

void TCommandTables::AddCommands(std::initializer_list<TCommandRow> rows) {
    for (const TCommandRow& row : rows) {
        // A later row with the same word replaces the earlier handler. Lookups use the upper-cased
        // word, so a word must be registered in upper case to be found.
        m_commands[std::string(row.Word)] = row.Handler;
    }
}

void TCommandTables::AddMethods(std::type_index kind, std::initializer_list<TCommandRow> rows) {
    // operator[] creates the kind's table on first use.
    Table& table = m_methods[kind];
    for (const TCommandRow& row : rows) {
        table[std::string(row.Word)] = row.Handler;
    }
}

TCommandHandler TCommandTables::FindCommand(const std::string& word) const {
    const auto it = m_commands.find(word);
    return it == m_commands.end() ? nullptr : it->second;
}

TCommandHandler TCommandTables::FindMethod(std::type_index kind, const std::string& word) const {
    const auto table = m_methods.find(kind);
    if (table == m_methods.end()) {
        return nullptr;
    }
    const auto it = table->second.find(word);
    return it == table->second.end() ? nullptr : it->second;
}

std::vector<std::string> SplitParameters(std::string_view text) {
    std::vector<std::string> params;
    std::string current;
    bool quoted = false;
    for (char c : text) {
        // The quote character itself stays in the piece: the text "a,b",3 splits into "a,b" with
        // its quotes kept, and 3.
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == ',' && !quoted) {
            params.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // So 1, gives one piece and an empty text gives none, while ,2 still gives an empty first
    // piece.
    if (!current.empty()) {
        params.push_back(std::move(current));
    }
    return params;
}

bool ExecuteCommand(TScriptProcedure& proc, TObject* target, const std::string& word,
                    const std::string& params, std::int32_t lineNo) {
    // Numeric and string variables have no methods, so calling one fails here before any lookup.
    if (dynamic_cast<TNumericVariable*>(target) != nullptr ||
        dynamic_cast<TStringVariable*>(target) != nullptr) {
        proc.ReportError("Attempt to call methods of simple variable in line ", lineNo);
        return false;
    }
    const std::string upper = UpperAscii(word);
    TCommandCall call(proc, target, SplitParameters(params), lineNo);
    // An object variable stands for the object it holds: methods are looked up on that object's
    // dynamic type, and a variable holding null finds no handler and reports "not supported".
    if (auto* variable = dynamic_cast<TObjectVariable*>(target)) {
        call.Target = variable->Value;
    }
    const TCommandTables& tables = CommandTables();
    TCommandHandler handler = nullptr;
    if (target == nullptr) {
        handler = tables.FindCommand(upper);
    } else if (call.Target != nullptr) {
        handler = tables.FindMethod(std::type_index(typeid(*call.Target)), upper);
    }
    // A missing handler counts as Failed, so an unknown word and a handler returning Failed show
    // the same message.
    const TOutcome outcome = handler != nullptr ? handler(call) : TOutcome::Failed;
    switch (outcome) {
    case TOutcome::Success:
        return true;
    case TOutcome::WrongParameter:
        proc.ReportError("Error in parameters in line ", lineNo);
        break;
    case TOutcome::WrongCount:
        proc.ReportError("Incorrect number of parameters in line ", lineNo);
        break;
    case TOutcome::Failed:
        proc.ReportError("Specified method or procedure not supported in line ", lineNo);
        break;
    }
    return false;
}

TCommandTables& CommandTables() {
    static TCommandTables tables;
    return tables;
}

} // namespace gsp
