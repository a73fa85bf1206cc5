#include "interpreter/Interpreter.h"
#include "interpreter/ScriptProcedure.h"
#include "interpreter/ScriptText.h"

#include <string>

namespace gsp {

namespace {

bool CompareValues(const std::string& op, int order) {
    if (op == "=") {
        return order == 0;
    }
    if (op == "<>") {
        return order != 0;
    }
    if (op == "<") {
        return order < 0;
    }
    if (op == ">") {
        return order > 0;
    }
    if (op == "<=") {
        return order <= 0;
    }
    return order >= 0; // ">="
}

int CompareBytes(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

TValue TScriptProcedure::EvaluateOperand(std::string_view text, std::string& errorText) {
    TValue value;
    if (!text.empty() && text.front() == '"') {
        value = EvaluateTerm(text);
    } else if (const auto dot = text.find('.'); dot != std::string_view::npos) {
        if (Interpreter.FindObject(text.substr(0, dot)) == nullptr) {
            errorText = "Unknown object";
            return TValue{};
        }
        value = EvaluateTerm(text);
    } else {
        value = EvaluateTerm(text);
    }
    if (value.Kind == TValueKind::Error) {
        errorText = "Expression not understood";
        return value;
    }
    if (value.Kind == TValueKind::Object) {
        if (auto* s = dynamic_cast<TStringVariable*>(value.Obj)) {
            return TValue::OfString(s->Value);
        }
        if (auto* n = dynamic_cast<TNumericVariable*>(value.Obj)) {
            return TValue::OfNumber(n->Value);
        }
    }
    return value;
}

bool TScriptProcedure::EvaluateCondition(std::string_view condition, std::string& errorText) {
    errorText.clear();
    const std::string s = TrimBlanks(condition);
    // Positions are 1-based as the language's rules count them: at(i) is the
    // i-th character.
    const auto length = static_cast<std::int64_t>(s.size());
    const auto at = [&](std::int64_t i) { return s[static_cast<std::size_t>(i - 1)]; };
    bool result = true;
    std::string pending = "AND";
    bool quoted = false;
    std::string left;
    std::int64_t i = 1;
    while (i < length) {
        const char ch = at(i);
        if (ch == '"') {
            quoted = !quoted;
            left += ch;
            ++i;
            continue;
        }
        if (quoted || (ch != '<' && ch != '=' && ch != '>')) {
            left += ch;
            ++i;
            continue;
        }
        std::string op(1, ch);
        if (i + 1 <= length) {
            const std::string two = s.substr(static_cast<std::size_t>(i - 1), 2);
            if (two == "<>" || two == "<=" || two == ">=") {
                op = two;
            }
        }
        i += static_cast<std::int64_t>(op.size());
        std::int64_t j = i;
        while (j <= length && !(at(j) == ' ' && !quoted)) {
            if (at(j) == '"') {
                quoted = !quoted;
            }
            ++j;
        }
        const std::string right =
            j > i ? s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - i)) : "";
        i = j + 1;

        const TValue a = EvaluateOperand(left, errorText);
        if (a.Kind == TValueKind::Error) {
            return false;
        }
        const TValue b = EvaluateOperand(right, errorText);
        if (b.Kind == TValueKind::Error) {
            return false;
        }
        left.clear();
        if (a.Kind != b.Kind) {
            errorText = "Comparison not valid";
            return false;
        }
        bool comparison = false;
        if (a.Kind == TValueKind::Number) {
            comparison =
                CompareValues(op, a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0));
        } else if (a.Kind == TValueKind::String) {
            comparison = CompareValues(op, CompareBytes(a.Str, b.Str));
        } else if (op == "=" || op == "<>") {
            comparison = (a.Obj == b.Obj) == (op == "=");
        } else {
            // Objects have no order: the comparison is false, and the error shows
            // only if the whole condition ends false.
            errorText = "Comparison not valid";
        }
        if (pending == "AND") {
            result = result && comparison;
        } else if (pending == "OR") {
            result = result || comparison;
        } else {
            result = result != comparison;
        }
        if (i > length) {
            break;
        }
        std::int64_t k = i;
        while (k <= length - 1 && at(k) != ' ') {
            ++k;
        }
        std::string word =
            k > i ? s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(k - i)) : "";
        i = k + 1;
        for (char& c : word) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        if (word != "AND" && word != "OR" && word != "XOR") {
            errorText = "Operator not understood - \"" + word + "\"";
            return false;
        }
        pending = word;
    }
    if (result) {
        errorText.clear();
    }
    return result;
}

} // namespace gsp
