#include "platform/win32/Win32Platform.h"

#include "platform/DefaultPlatform.h"

#include <algorithm>

namespace gsp {

IPlatform& DefaultPlatform() {
    static TWin32Platform platform;
    return platform;
}

// A Windows host folder already has its drive: the launcher's path is the folder's
// own, with backslashes.
std::string DesktopLauncherPath(const std::string& hostFolder, const std::string& programName) {
    std::string path = hostFolder;
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path + programName;
}

} // namespace gsp
