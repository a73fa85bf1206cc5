#pragma once

#include "base/Exception.h"
#include "framework/Object.h"
#include "interpreter/ScriptLines.h"
#include "interpreter/Variables.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gsp {

class TInterpreter;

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

    // The body line with 0-based Index, as it stands in the file. Throws
    // EInternalInterpretterError outside the procedure.
    std::string_view GetLine(std::int32_t index) const;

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
    // A body line ready to run: the comment cut, blanks trimmed, the text outside
    // quotes upper-cased, and the first "." and "=" outside quotes found.
    struct TStatement {
        std::string_view Text;
        std::size_t Dot = std::string_view::npos;
        std::size_t Equals = std::string_view::npos;
        bool Unterminated = false;
        // The text before the first "." or "=".
        std::string_view Target() const { return Text.substr(0, std::min(Dot, Equals)); }
    };
    // What is kept of a prepared line that is not empty. The text is a span of
    // the line itself unless upper-casing changed it; then it is one of the
    // cache's UpperTexts (Start has kUpperText set and holds its index).
    struct TPreparedLine {
        std::uint32_t Start;
        std::uint32_t Length;
        std::uint32_t Dot;    // kAbsent when there is none
        std::uint32_t Equals; // kAbsent when there is none
    };
    static constexpr std::uint32_t kUpperText = 0x80000000u;
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
    // Values of the cache's Slots: not prepared yet, empty, unterminated quote;
    // larger values are kFirstRecord plus an index into its Prepared records.
    enum : std::uint32_t { kUnprepared = 0, kEmpty = 1, kUnterminated = 2, kFirstRecord = 3 };

    // Lines are prepared when they first run and kept: lines never change. The
    // result stays valid while the procedure lives.
    TStatement Prepared(std::int32_t index);
    TStatement Prepare(std::int32_t index);
    // The index of the ENDIF that closes the IF on line Index, or -1.
    std::int32_t MatchingEndIf(std::int32_t index);
    void MatchAllIfs();
    TValue EvaluateOperand(std::string_view text, std::string& errorText);

    // One function per statement form.
    std::int32_t Execute(std::int32_t index);
    std::int32_t ExecuteIf(std::int32_t index, std::string_view line);
    std::int32_t RunCommand(std::int32_t index, std::string_view line);
    std::int32_t CreateVariable(std::int32_t index, const TStatement& statement);
    std::int32_t CallOrMethod(std::int32_t index, const TStatement& statement, TObject* object);
    std::int32_t AssignVariable(std::int32_t index, const TStatement& statement, TObject* object);
    std::int32_t AssignProperty(std::int32_t index, const TStatement& statement, TObject* object);

    // What running the procedure has learnt about its lines; made when a line of
    // it first runs, so a procedure that never runs costs nothing more.
    struct TLineCache {
        std::vector<std::uint32_t> Slots; // one per body line
        std::deque<TPreparedLine> Prepared;
        std::deque<std::string> UpperTexts; // a deque: texts never move once stored
        // Every line that may be an IF statement with its matching ENDIF (-1:
        // none), in line order; worked out in one pass when the first IF runs.
        std::vector<std::pair<std::int32_t, std::int32_t>> EndIf;
        bool EndIfReady = false;
    };
    TLineCache& Cache();
    std::unique_ptr<TLineCache> m_cache;
};

} // namespace gsp
