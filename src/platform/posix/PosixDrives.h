#pragma once

#include "platform/DriveTable.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gsp {

// One line of /proc/self/mounts.
struct TMount {
    std::string Device;
    std::string Dir;
    std::string FsType;
};

// The lines of a mounts file; octal escapes (\040 for a blank) are decoded and
// malformed lines skipped.
std::vector<TMount> ParseMounts(const std::string& text);

// The drive type a mount stands for: optical file systems and devices are CD-ROM
// drives, removable block devices removable, network file systems remote, tmpfs
// and ramfs RAM disks, other file systems on devices fixed. Kernel and pseudo file
// systems (proc, sysfs, cgroups, ...) are no drives: nullopt.
using TRemovableTest = std::function<bool(const std::string& device)>;
std::optional<TDriveType> MountDriveType(const TMount& mount, const TRemovableTest& removable);

// Whether a block device (/dev/sdb1) is removable, from sysfs.
bool BlockDeviceRemovable(const std::string& device);

// Keeps a drive table in step with the host's mounted file systems. C: is the
// root file system. CD-ROM, removable and remote mounts, and every mount below
// /media, /mnt or /run/media, get the letters from D: on, in mount order; optical
// drives listed by the kernel get their letter even without a disc (it then holds
// nothing). A device keeps its letter for the whole run: a disc inserted later is
// found under the letter its drive had, so a disc request's Retry sees it.
class TPosixDrives {
public:
    struct TSources {
        std::string MountsFile = "/proc/self/mounts";
        // The kernel's list of optical drives ("drive name:" line); may be missing.
        std::string CdromInfoFile = "/proc/sys/dev/cdrom/info";
        TRemovableTest Removable = BlockDeviceRemovable;
    };

    explicit TPosixDrives(TDriveTable& table) : TPosixDrives(table, TSources{}) {}
    TPosixDrives(TDriveTable& table, TSources sources);

    // Re-reads the mounts when they changed since the last call.
    void Refresh();
    // Gives HostDir a letter of its own (the launcher's folder when no mount holds
    // it apart from the root), keeping it for the run; returns the letter, or 0
    // when all are taken. A folder that is itself a mount keeps that mount's letter.
    char AddFolderDrive(const std::string& hostDir, TDriveType type);
    // The mount holding HostPath (longest mount folder that contains it).
    std::optional<TMount> MountOf(const std::string& hostPath) const;
    // The type of the mount holding HostPath; Fixed when unknown.
    TDriveType TypeOf(const std::string& hostPath) const;

private:
    char Assign(const std::string& key);
    void Apply(const std::string& mountsText);

    TDriveTable& m_table;
    TSources m_sources;
    std::string m_lastText;
    std::vector<TMount> m_mounts;
    std::map<std::string, char> m_letters; // device (CD-ROM, removable) or folder: letter
};

} // namespace gsp
