#pragma once

#include "platform/DriveFileSystem.h"
#include "platform/posix/PosixDrives.h"

namespace gsp {

// The drive-table file system of a POSIX host, whose drives follow the mounted
// file systems: every lookup first takes in mounts that changed (a disc inserted
// or removed), so a path on a new disc resolves at once.
class TPosixFileSystem : public TDriveFileSystem {
public:
    TPosixFileSystem() = default;
    explicit TPosixFileSystem(TPosixDrives::TSources sources)
        : m_mounts(Drives(), std::move(sources)) {}

    TPosixDrives& Mounts() { return m_mounts; }

    std::vector<TDirEntry> FindFiles(const std::string& pattern) override;
    std::string ReadWholeFile(const std::string& path) override;
    std::string HostPath(const std::string& path) override;
    TDriveType DriveType(const std::string& root) override;

    // The launcher's own path in Windows form when its program (or the disc it
    // runs) is in HostFolder: a folder inside a drive mount is reached through that
    // drive; any other folder becomes a drive of its own, so that the root of the
    // launcher's drive is the disc's root however the disc was copied.
    std::string LauncherPath(const std::string& hostFolder, const std::string& programName);

private:
    TPosixDrives m_mounts{Drives()};
};

} // namespace gsp
