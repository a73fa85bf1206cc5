#pragma once

#include <string>

namespace gsp {

// Shell shortcut (.lnk) files. ShortcutPath is the Windows-form path of the file
// itself (no ".lnk" is added here). Every call returns an empty text on any
// failure: a missing or unreadable file, or one that is not a shortcut.
class IShortcuts {
public:
    virtual ~IShortcuts() = default;
    // The target's full path as stored. With Resolve the target must exist: when
    // the stored path names nothing, the path relative to the shortcut's folder
    // is tried, and when neither exists the result is empty.
    virtual std::string Target(const std::string& shortcutPath, bool resolve) = 0;
    virtual std::string Arguments(const std::string& shortcutPath) = 0;
    virtual std::string WorkingDirectory(const std::string& shortcutPath) = 0;
};

} // namespace gsp
