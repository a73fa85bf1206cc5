/*
 * Finds, inserts and removes named entries in a case-insensitive map; none of these frees an
 * object.
 */
#include "interpreter/Registry.h"

namespace gsp {

TObject* TRegistry::Find(std::string_view name) const {
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second;
}

TObject* TRegistry::Put(const std::string& name, TObject* object) {
    // try_emplace leaves an existing key untouched, so registering "Foo" and then "FOO" keeps the
    // key "Foo" and returns the first object.
    const auto [it, inserted] = m_entries.try_emplace(name, object);
    if (inserted) {
        return nullptr;
    }
    TObject* previous = it->second;
    it->second = object;
    return previous;
}

TObject* TRegistry::Remove(std::string_view name) {
    const auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        return nullptr;
    }
    TObject* object = it->second;
    m_entries.erase(it);
    return object;
}

} // namespace gsp
