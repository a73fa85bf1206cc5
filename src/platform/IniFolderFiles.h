#pragma once

#include "platform/IniFiles.h"

#include <functional>

namespace gsp {

// INI files kept in one host folder, the one standing for the Windows folder.
// Reads and edits go through IniText; writes replace the file atomically and
// create the folder when it is missing.
class TIniFolderFiles : public IIniFiles {
public:
    // HostFolder answers, at each call, the host folder of the files (empty: none,
    // so reads give the default and writes fail).
    explicit TIniFolderFiles(std::function<std::string()> hostFolder);

    std::string ReadString(const std::string& fileName, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override;
    bool WriteString(const std::string& fileName, const std::string& section,
                     const std::string& key, const std::string& value) override;

    // The host path of a bare file name; empty when it is not a bare name or no
    // folder is known.
    std::string HostFile(const std::string& fileName) const;

private:
    std::function<std::string()> m_hostFolder;
};

} // namespace gsp
