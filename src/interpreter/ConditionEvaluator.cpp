/*
 * Evaluates the condition text of script statements from left to right. Each comparison is an
 * operand, one of the operators <, =, >, <>, <=, >=, and a second operand. Comparisons are joined
 * by AND, OR or XOR. Operands are evaluated as terms, with variable objects unwrapped into their
 * values. They are then compared numerically, bytewise as strings, or by identity for objects. The
 * helpers in the anonymous namespace parse an operator, map an ordering onto it and fold each
 * comparison into the running result.
 */
#include "interpreter/Interpreter.h"
#include "interpreter/ScriptProcedure.h"
#include "interpreter/ScriptText.h"

#include <string>
#include <string_view>
#include <utility>

namespace gsp {

namespace {

enum class TComparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
enum class TLogic { And, Or, Xor };

// The comparison operator at the start of Text ("<>", "<=", ">=", or one of
// "<", "=", ">"), and how many characters it takes.
std::pair<TComparison, std::size_t> ReadComparison(std::string_view text) {
    // Text is never empty here: the caller reaches this only on a character <, = or >.
    const std::string_view two = text.substr(0, 2);
    if (two == "<>") {
        return {TComparison::NotEqual, 2};
    }
    if (two == "<=") {
        return {TComparison::LessOrEqual, 2};
    }
    if (two == ">=") {
        return {TComparison::GreaterOrEqual, 2};
    }
    switch (text.front()) {
    case '<':
        return {TComparison::Less, 1};
    case '>':
        return {TComparison::Greater, 1};
    default:
        return {TComparison::Equal, 1};
    }
}

// Order is negative, zero or positive as the left operand is smaller, equal or
// larger.
bool CompareValues(TComparison op, int order) {
    switch (op) {
    case TComparison::Equal:
        return order == 0;
    case TComparison::NotEqual:
        return order != 0;
    case TComparison::Less:
        return order < 0;
    case TComparison::Greater:
        return order > 0;
    case TComparison::LessOrEqual:
        return order <= 0;
    case TComparison::GreaterOrEqual:
        return order >= 0;
    }
    return false;
}

bool Combine(TLogic logic, bool result, bool comparison) {
    switch (logic) {
    case TLogic::And:
        return result && comparison;
    case TLogic::Or:
        return result || comparison;
    case TLogic::Xor:
        return result != comparison;
    }
    return false;
}

// Compares unsigned bytes, so case matters and a string that is a prefix of another is smaller:
// "ab" against "abc" gives -1.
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
    // A quoted operand is evaluated as it stands, even when it holds a dot.
    if (!text.empty() && text.front() == '"') {
        value = EvaluateTerm(text);
    } else if (const auto dot = text.find('.'); dot != std::string_view::npos) {
        // For a dotted operand A.B the object named A must be registered; otherwise "Unknown
        // object" is set.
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
    // Variables are unwrapped so that two variables, or a variable and a literal, compare by value
    // and not by identity.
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
    TLogic pending = TLogic::And;
    // Quote state carries over from the left operand into the right one, so a blank inside quotes
    // does not end the right operand.
    bool quoted = false;
    std::string left;
    std::int64_t i = 1;
    // Trace for a=3 AND b=4 (length 11): left gathers "a" and the = at 2 moves i to 3. The right
    // operand "3" ends at the blank at 4, and the word AND spans 5 to 7. The second comparison
    // reads "b" and "4" and leaves i at 13, past the end.
    while (i < length) {
        const char ch = at(i);
        if (ch == '"') {
            quoted = !quoted;
            left += ch;
            ++i;
            continue;
        }
        // Every character outside quotes other than <, = and > goes to the left operand, blanks
        // included.
        if (quoted || (ch != '<' && ch != '=' && ch != '>')) {
            left += ch;
            ++i;
            continue;
        }
        const auto [op, opLength] =
            ReadComparison(std::string_view(s).substr(static_cast<std::size_t>(i - 1)));
        i += static_cast<std::int64_t>(opLength);
        // The right operand starts right after the operator and runs to the next blank outside
        // quotes or to the end; a blank right after the operator leaves it empty.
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
        // A number against a string is an error that stops at once, unlike an ordering of objects.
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
        } else if (op == TComparison::Equal || op == TComparison::NotEqual) {
            // Objects are equal only when both refer to the same object.
            comparison = (a.Obj == b.Obj) == (op == TComparison::Equal);
        } else {
            // Objects have no order: the comparison is false, and the error shows
            // only if the whole condition ends false.
            errorText = "Comparison not valid";
        }
        // Comparisons fold strictly left to right with no precedence: a=1 OR b=2 AND c=3 means
        // (a=1 OR b=2) AND c=3. The result starts true with And pending, so the first comparison
        // becomes the result.
        result = Combine(pending, result, comparison);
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
        // Only ASCII letters are upper-cased, so and, Or and XOR are all accepted.
        for (char& c : word) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        if (word == "AND") {
            pending = TLogic::And;
        } else if (word == "OR") {
            pending = TLogic::Or;
        } else if (word == "XOR") {
            pending = TLogic::Xor;
        } else {
            errorText = "Operator not understood - \"" + word + "\"";
            return false;
        }
    }
    // A condition that holds drops any leftover error text, and a condition containing no operator
    // at all holds. A false result that stopped early on an error carries its error text.
    if (result) {
        errorText.clear();
    }
    return result;
}

} // namespace gsp
