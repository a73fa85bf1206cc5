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

// One evaluated operand: kind 'N' number, 'S' string, 'O' object, 'E' error.
struct TValue {
    char Kind = 'E';
    std::int32_t Number = 0;
    std::string Str;
    TObject* Obj = nullptr;

    static TValue OfNumber(std::int32_t n) { return TValue{'N', n, {}, nullptr}; }
    static TValue OfString(std::string s) { return TValue{'S', 0, std::move(s), nullptr}; }
    static TValue OfObject(TObject* o) { return TValue{'O', 0, {}, o}; }
};

} // namespace gsp
