#pragma once

#include "framework/Object.h"

#include <cstdint>
#include <string>

namespace gsp {

// The three kinds of script variable. A variable keeps the kind it was created
// with; all variables are global and live until the registry is cleared.

class TNumericVariable : public TObject {
public:
    TNumericVariable(std::string name, std::int32_t value) : Value(value), Name(std::move(name)) {}
    std::int32_t Value;
    std::string Name;
};

class TStringVariable : public TObject {
public:
    TStringVariable(std::string name, std::string value)
        : Value(std::move(value)), Name(std::move(name)) {}
    std::string Value;
    std::string Name;
};

// Refers to a script object without owning it; its registry entry is its name.
class TObjectVariable : public TObject {
public:
    explicit TObjectVariable(TObject* value) : Value(value) {}
    TObject* Value;
};

// The kind of an evaluated operand. The letters are those the language's
// descriptions use (N, S, O, E). None appears only in property tables, for a
// direction a property does not support.
enum class TValueKind : char { None = 0, Number = 'N', String = 'S', Object = 'O', Error = 'E' };

// One evaluated operand.
struct TValue {
    TValueKind Kind = TValueKind::Error;
    std::int32_t Number = 0;
    std::string Str;
    TObject* Obj = nullptr;

    static TValue OfNumber(std::int32_t n) { return TValue{TValueKind::Number, n, {}, nullptr}; }
    static TValue OfString(std::string s) {
        return TValue{TValueKind::String, 0, std::move(s), nullptr};
    }
    static TValue OfObject(TObject* o) { return TValue{TValueKind::Object, 0, {}, o}; }
};

} // namespace gsp
