#pragma once

#include "platform/IniFiles.h"

namespace gsp {

// INI files through GetPrivateProfileStringA and WritePrivateProfileStringA with
// the bare file name, which Windows keeps in the Windows folder. Windows writes
// the file in place, so a crash during a write is the system's to survive.
class TWin32IniFiles : public IIniFiles {
public:
    std::string ReadString(const std::string& fileName, const std::string& section,
                           const std::string& key, const std::string& defaultValue) override;
    bool WriteString(const std::string& fileName, const std::string& section,
                     const std::string& key, const std::string& value) override;
};

} // namespace gsp
