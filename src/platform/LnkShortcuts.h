#pragma once

#include "platform/FileSystem.h"
#include "platform/Shortcuts.h"

namespace gsp {

// Shortcuts read with the project's own .lnk reader from a file system of
// Windows-form paths (the drive table on POSIX and in headless runs).
class TLnkShortcuts : public IShortcuts {
public:
    explicit TLnkShortcuts(IFileSystem& files) : m_files(files) {}

    std::string Target(const std::string& shortcutPath, bool resolve) override;
    std::string Arguments(const std::string& shortcutPath) override;
    std::string WorkingDirectory(const std::string& shortcutPath) override;

private:
    IFileSystem& m_files;
};

} // namespace gsp
