#pragma once

#include "platform/Shortcuts.h"

namespace gsp {

// Shortcuts read through the shell's own IShellLinkA and IPersistFile. Resolving
// never shows the shell's search dialog: a launcher started from a disc must not
// hang on a box the script did not ask for.
class TWin32Shortcuts : public IShortcuts {
public:
    std::string Target(const std::string& shortcutPath, bool resolve) override;
    std::string Arguments(const std::string& shortcutPath) override;
    std::string WorkingDirectory(const std::string& shortcutPath) override;
};

} // namespace gsp
