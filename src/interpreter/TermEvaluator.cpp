/*
 * Turns one operand text into a TValue. The text is tried in order as an integer literal, a quoted
 * string literal, a registered name, or NAME.PROPERTY read through ReadProperty, so digit text is
 * never looked up as a name. A name that resolves to a variable yields the variable's current
 * value. Any other registered object yields the object itself. An unknown name gives the default
 * TValue, whose kind is Error. Text that looks numeric but does not fit 32 bits throws
 * EConvertError out of EvaluateTerm.
 */
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptProcedure.h"

#include <limits>

namespace gsp {

namespace {

bool LooksNumeric(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A minus sign is accepted only at position 0, so "1-2" and "--1" are not numeric.
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0))) {
            return false;
        }
    }
    return true; // the empty text and a lone "-" too: they fail the conversion
}

std::int32_t ToInteger(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) {
        throw EConvertError(std::string(text));
    }
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // The limit is one above the largest int32, so "-2147483648" parses. Stopping at once also
        // keeps a long run of digits from overflowing the 64-bit accumulator.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            throw EConvertError(std::string(text));
        }
    }
    if (negative) {
        value = -value;
    }
    // After negation only the positive 2147483648 can still be out of range, and it is rejected
    // here.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw EConvertError(std::string(text));
    }
    return static_cast<std::int32_t>(value);
}

std::string Unquote(std::string_view text) {
    std::string out;
    // A lone quote passes the test in EvaluateTerm, since its front and back are the same
    // character, and it yields an empty string here.
    if (text.size() < 2) {
        return out;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        // A doubled quote collapses to one: the inner text a""b becomes a"b. A single quote inside
        // the text is kept as it is.
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
            ++i;
        }
    }
    return out;
}

TValue ValueOf(TObject* object) {
    if (auto* n = dynamic_cast<TNumericVariable*>(object)) {
        return TValue::OfNumber(n->Value);
    }
    if (auto* s = dynamic_cast<TStringVariable*>(object)) {
        return TValue::OfString(s->Value);
    }
    if (auto* o = dynamic_cast<TObjectVariable*>(object)) {
        return TValue::OfObject(o->Value);
    }
    // Anything that is not a variable, such as a procedure or a timer, is itself the value.
    return TValue::OfObject(object);
}

} // namespace

TValue TScriptProcedure::EvaluateTerm(std::string_view text) {
    if (LooksNumeric(text)) {
        return TValue::OfNumber(ToInteger(text));
    }
    // Empty text was already taken by LooksNumeric, so front and back always have a character
    // here.
    if (text.front() == '"' && text.back() == '"') {
        return TValue::OfString(Unquote(text));
    }
    // Only the first dot splits the text: "A.B.C" looks up A and reads the property "B.C".
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        TObject* object = Interpreter.FindObject(text);
        return object == nullptr ? TValue{} : ValueOf(object);
    }
    TObject* object = Interpreter.FindObject(text.substr(0, dot));
    if (object == nullptr) {
        return TValue{};
    }
    return ReadProperty(*this, object, std::string(text.substr(dot + 1)));
}

} // namespace gsp
