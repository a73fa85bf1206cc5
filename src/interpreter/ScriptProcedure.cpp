#include "interpreter/ScriptProcedure.h"

#include "framework/Application.h"
#include "interpreter/Interpreter.h"
#include "interpreter/ScriptText.h"

#include <algorithm>

namespace gsp {

TScriptProcedure::TScriptProcedure(TInterpreter& interpreter,
                                   std::shared_ptr<const TScriptLines> lines,
                                   std::int32_t firstLine, std::string name)
    : FirstLine(firstLine), Lines(std::move(lines)), Interpreter(interpreter),
      Name(std::move(name)) {}

const std::string& TScriptProcedure::GetLine(std::int32_t index) const {
    if (index < 0 || index >= LineCount) {
        throw EInternalInterpretterError(
            "Specified index extends outside of procedure's boundaries.");
    }
    return (*Lines)[static_cast<std::size_t>(FirstLine + index)];
}

void TScriptProcedure::ReportError(const std::string& lead, std::int32_t lineNo) const {
    Application().MessageDlg(lead + std::to_string(lineNo) + " of procedure \"" + Name + "\".",
                             "Error", TMsgDlgType::Error, TMsgDlgButtons::OK);
}

const TScriptProcedure::TPrepared& TScriptProcedure::Prepared(std::int32_t index) {
    if (m_prepared.empty()) {
        m_prepared.resize(static_cast<std::size_t>(LineCount));
    }
    TPrepared& prepared = m_prepared[static_cast<std::size_t>(index)];
    if (!prepared.Ready) {
        const std::string& line = GetLine(index);
        const std::size_t comment = FindOutsideQuotes(line, "//");
        const std::string code = TrimBlanks(std::string_view(line).substr(0, comment));
        prepared.Text = UpperOutsideQuotes(code, prepared.Unterminated);
        prepared.Dot = FindOutsideQuotes(prepared.Text, ".");
        prepared.Equals = FindOutsideQuotes(prepared.Text, "=");
        prepared.Target = prepared.Text.substr(0, std::min(prepared.Dot, prepared.Equals));
        prepared.Ready = true;
    }
    return prepared;
}

namespace {

bool StartsWithUpper(const std::string& line, std::string_view word) {
    if (line.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::int32_t TScriptProcedure::MatchingEndIf(std::int32_t index) {
    if (m_endIf.empty()) {
        m_endIf.assign(static_cast<std::size_t>(LineCount), -2);
    }
    std::int32_t& cached = m_endIf[static_cast<std::size_t>(index)];
    if (cached != -2) {
        return cached;
    }
    // Only IF and ENDIF lines that begin in the first column count, exactly as
    // they stand in the file.
    int depth = 1;
    std::int32_t match = -1;
    for (std::int32_t j = index + 1; j < LineCount && match < 0; ++j) {
        const std::string& line = GetLine(j);
        if (StartsWithUpper(line, "IF ")) {
            ++depth;
        } else if (StartsWithUpper(line, "ENDIF")) {
            if (--depth == 0) {
                match = j;
            }
        }
    }
    cached = match;
    return match;
}

std::int32_t TScriptProcedure::ExecuteStatement(std::int32_t index) {
    try {
        return Execute(index);
    } catch (const EConvertError& e) {
        // A number that does not fit ends the chain like any script error, and
        // says which value it was.
        ReportError(e.Message() + " - line ", index + 1);
        return -1;
    }
}

} // namespace gsp
