/*
 * Keeps one property table per object kind and resolves script property reads and writes against
 * it. WriteProperty and ReadProperty first replace an object variable by its target, then look up
 * the rows of the object's exact dynamic type. A write either succeeds or shows one error box; a
 * read of anything unknown yields a default value.
 */
#include "interpreter/Properties.h"

#include "interpreter/CommandExecutor.h"
#include "interpreter/ScriptProcedure.h"

namespace gsp {

void TPropertyTables::Add(std::type_index kind, std::initializer_list<TPropertyRow> rows) {
    // operator[] makes an empty table for a new kind, so repeated Add calls for one kind append
    // rows.
    auto& table = m_tables[kind];
    table.insert(table.end(), rows.begin(), rows.end());
}

const std::vector<TPropertyRow>* TPropertyTables::Find(std::type_index kind) const {
    const auto it = m_tables.find(kind);
    return it == m_tables.end() ? nullptr : &it->second;
}

namespace {

TObject* LookThrough(TObject* object) {
    if (auto* variable = dynamic_cast<TObjectVariable*>(object)) {
        // The target may be null; both callers then treat the property as missing.
        return variable->Value;
    }
    return object;
}

} // namespace

bool WriteProperty(TScriptProcedure& proc, TObject* object, const std::string& property,
                   std::int32_t lineNo, const TValue& value) {
    object = LookThrough(object);
    std::string errorLead = "Unknown or read-only property, or wrong property type - line ";
    if (object != nullptr) {
        // typeid of the dereferenced object is its dynamic type, so only rows added for that exact
        // class are found.
        if (const auto* rows = PropertyTables().Find(std::type_index(typeid(*object)))) {
            for (const TPropertyRow& row : *rows) {
                // The value's kind must equal WriteKind exactly; a string is never converted to a
                // number or back.
                if (row.Name == property && row.WriteKind != TValueKind::None &&
                    row.WriteKind == value.Kind) {
                    if (row.Write(*object, value, errorLead)) {
                        return true;
                    }
                    // The first row that matches and refuses ends the search; Write may have
                    // replaced errorLead with its own message lead.
                    break;
                }
            }
        }
    }
    proc.ReportError(errorLead, lineNo);
    return false;
}

TValue ReadProperty(TScriptProcedure&, TObject* object, const std::string& property) {
    object = LookThrough(object);
    if (object == nullptr) {
        return TValue{};
    }
    if (const auto* rows = PropertyTables().Find(std::type_index(typeid(*object)))) {
        for (const TPropertyRow& row : *rows) {
            // The first readable row with that name answers; without one, a default TValue is
            // returned.
            if (row.Name == property && row.ReadKind != TValueKind::None) {
                return row.Read(*object);
            }
        }
    }
    return TValue{};
}

TPropertyTables& PropertyTables() {
    static TPropertyTables tables;
    return tables;
}

} // namespace gsp
