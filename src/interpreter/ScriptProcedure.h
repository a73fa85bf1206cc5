#pragma once

#include "base/Exception.h"
#include "framework/Object.h"
#include "interpreter/Variables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gsp {

class TInterpreter;

using TScriptLines = std::vector<std::string>;

class EInternalInterpretterError : public Exception {
public:
    using Exception::Exception;
};

// One named procedure of the script: the body lines after its header up to the
// next header. It shares the script's lines with the interpreter, so a procedure
// that is still running stays valid when a new script is loaded.
class TScriptProcedure : public TObject {
public:
    TScriptProcedure(TInterpreter& interpreter, std::shared_ptr<const TScriptLines> lines,
                     std::int32_t firstLine, std::string name);

    std::int32_t FirstLine;
    std::shared_ptr<const TScriptLines> Lines;
    std::int32_t LineCount = 0;
    TInterpreter& Interpreter;
    std::string Name;

    // The body line with 0-based Index. Throws EInternalInterpretterError outside
    // the procedure.
    const std::string& GetLine(std::int32_t index) const;

    // Runs the body line Index; returns the index of the next line to run, or -1
    // after an error that has been reported to the user.
    std::int32_t ExecuteStatement(std::int32_t index);

    // The value of one operand: a number, a string literal, a name or
    // NAME.PROPERTY. Throws EConvertError for a number that does not fit.
    TValue EvaluateTerm(std::string_view text);
    // The truth of an IF condition; ErrorText is empty unless evaluation failed.
    bool EvaluateCondition(std::string_view condition, std::string& errorText);

    // Shows the script error box: Lead, the line number, " of procedure ", the
    // name in double quotes and a full stop.
    void ReportError(const std::string& lead, std::int32_t lineNo) const;

private:
    // A body line after the comment is cut, blanks are trimmed and the text
    // outside quotes is upper-cased. Lines never change, so each is prepared once.
    struct TPrepared {
        bool Ready = false;
        bool Unterminated = false;
        std::string Text;
        std::size_t Dot = std::string::npos;    // first "." outside quotes
        std::size_t Equals = std::string::npos; // first "=" outside quotes
        std::string Target;                     // the text before the first of them
    };
    const TPrepared& Prepared(std::int32_t index);
    std::int32_t MatchingEndIf(std::int32_t index);
    TValue EvaluateOperand(std::string_view text, std::string& errorText);
    std::int32_t Execute(std::int32_t index);

    std::vector<TPrepared> m_prepared;
    std::vector<std::int32_t> m_endIf; // -2 not yet known, -1 none
};

} // namespace gsp
