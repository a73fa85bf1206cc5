#pragma once

#include "interpreter/Variables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gsp {

class TInterpreter;
class TScriptProcedure;

// How a command ended. Anything but Success shows one message: a wrong
// parameter before a wrong count before "not supported".
enum class TOutcome { Success, WrongCount, WrongParameter, Failed };

// One command or method call being executed: its parameters and the helpers that
// evaluate them by kind.
class TCommandCall {
public:
    TCommandCall(TScriptProcedure& proc, TObject* target, std::vector<std::string> params,
                 std::int32_t lineNo);

    TScriptProcedure& Proc;
    TInterpreter& Interpreter;
    TObject* Target; // null for a command without an object
    std::vector<std::string> Params;
    std::int32_t LineNo;

    std::size_t Count() const { return Params.size(); }
    // The parameter's value as a term; an empty parameter is kind E.
    TValue Evaluate(std::size_t i);
    bool Number(std::size_t i, std::int32_t& out);
    bool String(std::size_t i, std::string& out);
    // A string, or a number as its decimal text.
    bool StringOrNumber(std::size_t i, std::string& out);
    template <class T> T* Object(std::size_t i) {
        const TValue value = Evaluate(i);
        return value.Kind == TValueKind::Object ? dynamic_cast<T*>(value.Obj) : nullptr;
    }
    // The parameter as written, not evaluated.
    const std::string& Name(std::size_t i) const { return Params[i]; }
    // The registered variable of kind T named by parameter I, or null.
    template <class T> T* Variable(std::size_t i) const;
};

using TCommandHandler = TOutcome (*)(TCommandCall&);

struct TCommandRow {
    std::string_view Word;
    TCommandHandler Handler;
};

// The command words without an object, and the methods of each object kind.
class TCommandTables {
public:
    void AddCommands(std::initializer_list<TCommandRow> rows);
    void AddMethods(std::type_index kind, std::initializer_list<TCommandRow> rows);
    TCommandHandler FindCommand(const std::string& word) const;
    TCommandHandler FindMethod(std::type_index kind, const std::string& word) const;

private:
    using Table = std::unordered_map<std::string, TCommandHandler>;
    Table m_commands;
    std::unordered_map<std::type_index, Table> m_methods;
};

// The one set of tables the executor looks words up in. It starts empty: the
// program (the launcher, a test) registers the object kinds it is made of.
TCommandTables& CommandTables();

// Cuts a parameter text at every comma outside double quotes. The pieces are not
// trimmed; the text after the last comma counts only when it is not empty.
std::vector<std::string> SplitParameters(std::string_view text);

// Runs a command (Target null) or a method of Target. False after an error
// message was shown.
bool ExecuteCommand(TScriptProcedure& proc, TObject* target, const std::string& word,
                    const std::string& params, std::int32_t lineNo);

} // namespace gsp
