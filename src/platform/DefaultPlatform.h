#pragma once

#include <string>

namespace gsp {

class IPlatform;

// The host's own platform (POSIX or Win32), made on first use.
IPlatform& DefaultPlatform();

// The launcher's own full path in Windows form for a desktop run whose program, or
// the disc it runs, is in the host folder HostFolder; the host's platform gives
// that folder a drive where it needs one.
std::string DesktopLauncherPath(const std::string& hostFolder, const std::string& programName);

} // namespace gsp
