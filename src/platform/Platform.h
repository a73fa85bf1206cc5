#pragma once

#include "platform/FileSystem.h"
#include "platform/IniFiles.h"
#include "platform/Processes.h"
#include "platform/Shortcuts.h"
#include "platform/Sound.h"
#include "platform/SystemInfo.h"

#include <string>

namespace gsp {

// The operating-system services the core uses, one narrow interface each. One
// platform is active at a time (SetPlatform); the core reaches it through
// Platform(). A platform owns its services; they live as long as it does.
class IPlatform {
public:
    virtual ~IPlatform() = default;

    virtual IFileSystem& Files() = 0;
    virtual ISystemInfo& System() = 0;
    virtual IProcesses& Processes() = 0;
    virtual IIniFiles& Ini() = 0;
    virtual IShortcuts& Shortcuts() = 0;
    virtual ISound& Sound() = 0;
};

IPlatform& Platform();
// The platform is not owned. Passing null restores the default (the host's own).
void SetPlatform(IPlatform* platform);

// True when the path (wildcards allowed) matches something whose first match is
// not a folder.
bool FileExistsNotFolder(const std::string& path);

} // namespace gsp
