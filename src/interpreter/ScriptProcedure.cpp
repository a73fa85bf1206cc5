#include "interpreter/ScriptProcedure.h"

#include "framework/Application.h"
#include "interpreter/Interpreter.h"
#include "interpreter/ScriptText.h"

namespace gsp {

TScriptProcedure::TScriptProcedure(TInterpreter& interpreter,
                                   std::shared_ptr<const TScriptLines> lines,
                                   std::int32_t firstLine, std::string name)
    : FirstLine(firstLine), Lines(std::move(lines)), Interpreter(interpreter),
      Name(std::move(name)) {}

std::string_view TScriptProcedure::GetLine(std::int32_t index) const {
    if (index < 0 || index >= LineCount) {
        throw EInternalInterpretterError(
            "Specified index extends outside of procedure's boundaries.");
    }
    ++Interpreter.LinesRead;
    return Lines->Line(FirstLine + index);
}

void TScriptProcedure::ReportError(const std::string& lead, std::int32_t lineNo) const {
    Application().MessageDlg(lead + std::to_string(lineNo) + " of procedure \"" + Name + "\".",
                             "Error", TMsgDlgType::Error, TMsgDlgButtons::OK);
}

TScriptProcedure::TLineCache& TScriptProcedure::Cache() {
    if (!m_cache) {
        m_cache = std::make_unique<TLineCache>();
        m_cache->Slots.assign(static_cast<std::size_t>(LineCount), kUnprepared);
    }
    return *m_cache;
}

TScriptProcedure::TStatement TScriptProcedure::Prepared(std::int32_t index) {
    TLineCache& cache = Cache();
    const std::uint32_t slot = cache.Slots[static_cast<std::size_t>(index)];
    if (slot == kUnprepared) {
        return Prepare(index);
    }
    TStatement statement;
    if (slot == kUnterminated) {
        statement.Unterminated = true;
    } else if (slot >= kFirstRecord) {
        const TPreparedLine& prepared = cache.Prepared[slot - kFirstRecord];
        if ((prepared.Start & kUpperText) != 0) {
            statement.Text = cache.UpperTexts[prepared.Start & ~kUpperText];
        } else {
            statement.Text = GetLine(index).substr(prepared.Start, prepared.Length);
        }
        statement.Dot = prepared.Dot == kAbsent ? std::string_view::npos : prepared.Dot;
        statement.Equals = prepared.Equals == kAbsent ? std::string_view::npos : prepared.Equals;
    }
    return statement;
}

TScriptProcedure::TStatement TScriptProcedure::Prepare(std::int32_t index) {
    TLineCache& cache = Cache();
    std::uint32_t& slot = cache.Slots[static_cast<std::size_t>(index)];
    const std::string_view line = GetLine(index);
    std::string_view code = line.substr(0, FindOutsideQuotes(line, "//"));
    const auto first = code.find_first_not_of(' ');
    code = first == std::string_view::npos
               ? std::string_view()
               : code.substr(first, code.find_last_not_of(' ') + 1 - first);
    TStatement statement;
    // Upper-casing copies the text only when it holds a small letter outside quotes.
    bool quoted = false;
    bool hasSmall = false;
    for (const char c : code) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c >= 'a' && c <= 'z') {
            hasSmall = true;
        }
    }
    if (quoted) {
        slot = kUnterminated;
        statement.Unterminated = true;
        return statement;
    }
    if (code.empty()) {
        slot = kEmpty;
        return statement;
    }
    TPreparedLine prepared{};
    if (hasSmall) {
        bool unterminated = false;
        prepared.Start = static_cast<std::uint32_t>(cache.UpperTexts.size()) | kUpperText;
        statement.Text = cache.UpperTexts.emplace_back(UpperOutsideQuotes(code, unterminated));
    } else {
        prepared.Start = static_cast<std::uint32_t>(code.data() - line.data());
        statement.Text = code;
    }
    prepared.Length = static_cast<std::uint32_t>(code.size());
    statement.Dot = FindOutsideQuotes(statement.Text, ".");
    statement.Equals = FindOutsideQuotes(statement.Text, "=");
    prepared.Dot = statement.Dot == std::string_view::npos
                       ? kAbsent
                       : static_cast<std::uint32_t>(statement.Dot);
    prepared.Equals = statement.Equals == std::string_view::npos
                          ? kAbsent
                          : static_cast<std::uint32_t>(statement.Equals);
    cache.Prepared.push_back(prepared);
    slot = kFirstRecord + static_cast<std::uint32_t>(cache.Prepared.size() - 1);
    return statement;
}

namespace {

bool StartsWithUpper(std::string_view line, std::string_view word) {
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

// Whether a line can run as an IF statement: its prepared text begins with
// "IF ", so its first non-blank characters are I, F and a blank.
bool MayBeIf(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    return first != std::string_view::npos && StartsWithUpper(line.substr(first), "IF ");
}

} // namespace

void TScriptProcedure::MatchAllIfs() {
    auto& endIf = Cache().EndIf;
    // An IF's match is the first later line at which the count of first-column
    // IF lines minus first-column ENDIF lines, taken from the line after the IF,
    // reaches -1. Lines are compared as they stand in the file: only IF and ENDIF
    // lines that begin in the first column count. With Level the running count
    // over the whole body, each waiting IF waits for Level to fall to one below
    // its value after the IF's own line; those values only grow towards the top
    // of the stack, so one pass settles every IF.
    struct TWaiting {
        std::int64_t Level;
        std::size_t Entry;
    };
    std::vector<TWaiting> waiting;
    std::int64_t level = 0;
    for (std::int32_t j = 0; j < LineCount; ++j) {
        const std::string_view line = GetLine(j);
        if (StartsWithUpper(line, "IF ")) {
            ++level;
        } else if (StartsWithUpper(line, "ENDIF")) {
            --level;
            while (!waiting.empty() && waiting.back().Level == level) {
                endIf[waiting.back().Entry].second = j;
                waiting.pop_back();
            }
        }
        if (MayBeIf(line)) {
            endIf.emplace_back(j, -1);
            waiting.push_back({level - 1, endIf.size() - 1});
        }
    }
    endIf.shrink_to_fit();
    Cache().EndIfReady = true;
}

std::int32_t TScriptProcedure::MatchingEndIf(std::int32_t index) {
    if (!Cache().EndIfReady) {
        MatchAllIfs();
    }
    const auto& endIf = m_cache->EndIf;
    const auto it = std::lower_bound(endIf.begin(), endIf.end(), std::make_pair(index, -1));
    if (it == endIf.end() || it->first != index) {
        throw EInternalInterpretterError("An IF statement was not found among the IF lines.");
    }
    return it->second;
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
