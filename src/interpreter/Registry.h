#pragma once

#include "framework/Object.h"
#include "interpreter/ScriptText.h"

#include <map>
#include <string>
#include <string_view>

namespace gsp {

// The registry of named script objects: one entry per name, names compared
// without regard to case, kept in name order. Lookups and inserts are
// logarithmic. The registry does not own its objects; the interpreter decides
// how each one is disposed of.
class TRegistry {
public:
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            return CompareNames(a, b) < 0;
        }
    };
    using Map = std::map<std::string, TObject*, NameLess>;

    // The object registered under Name, or null.
    TObject* Find(std::string_view name) const;
    // Registers Object under Name. When the name is present the entry keeps its
    // name as first written and is made to refer to Object; the object it referred
    // to before is returned (it leaves the registry but is not disposed of here).
    TObject* Put(const std::string& name, TObject* object);
    // Removes the entry and returns its object (null when absent).
    TObject* Remove(std::string_view name);

    bool Empty() const { return m_entries.empty(); }
    const Map& Entries() const { return m_entries; }

private:
    Map m_entries;
};

} // namespace gsp
