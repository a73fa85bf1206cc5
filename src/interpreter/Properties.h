#pragma once

#include "interpreter/Variables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gsp {

class TScriptProcedure;

// One property of an object kind. ReadKind and WriteKind are Number, String or None for a
// direction the property does not support. Write returns false to refuse the
// value; it may then set ErrorLead to a message lead of its own.
struct TPropertyRow {
    std::string_view Name;
    TValueKind ReadKind = TValueKind::None;
    TValueKind WriteKind = TValueKind::None;
    TValue (*Read)(TObject& object) = nullptr;
    bool (*Write)(TObject& object, const TValue& value, std::string& errorLead) = nullptr;
};

// The property table of each object kind.
class TPropertyTables {
public:
    void Add(std::type_index kind, std::initializer_list<TPropertyRow> rows);
    const std::vector<TPropertyRow>* Find(std::type_index kind) const;

private:
    std::unordered_map<std::type_index, std::vector<TPropertyRow>> m_tables;
};

// The one set of property tables; filled like CommandTables().
TPropertyTables& PropertyTables();

// Writes Object.PROPERTY = Value (an object variable stands for its target).
// False after an error message was shown.
bool WriteProperty(TScriptProcedure& proc, TObject* object, const std::string& property,
                   std::int32_t lineNo, const TValue& value);
// Reads Object.PROPERTY (looking through object variables); kind E when the object
// has no readable property of that name.
TValue ReadProperty(TScriptProcedure& proc, TObject* object, const std::string& property);

} // namespace gsp
