/*
 * A single TPosixPlatform, built on first use, serves both DefaultPlatform and
 * DesktopLauncherPath, so both share one drive table.
 */
#include "platform/posix/PosixPlatform.h"

#include "platform/DefaultPlatform.h"

namespace gsp {

TPosixPlatform::TPosixPlatform() = default;

namespace {

TPosixPlatform& HostPlatform() {
    static TPosixPlatform platform;
    return platform;
}

} // namespace

IPlatform& DefaultPlatform() {
    return HostPlatform();
}

std::string DesktopLauncherPath(const std::string& hostFolder, const std::string& programName) {
    return HostPlatform().DriveFiles().LauncherPath(hostFolder, programName);
}

} // namespace gsp
