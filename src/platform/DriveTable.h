#pragma once

#include <map>
#include <string>

namespace gsp {

// The answers of GetDriveType, in its order. NoDrive (the system's "no root
// folder") is the answer for a letter that has no drive.
enum class TDriveType {
    Unknown,
    NoDrive,
    NoRootDir = NoDrive,
    Removable,
    Fixed,
    Remote,
    CdRom,
    RamDisk
};

// Parses "fixed", "cdrom", "removable", "remote", "ramdisk"; Unknown otherwise.
TDriveType ParseDriveType(const std::string& word);

// Maps drive letters to host folders, so that Windows-form paths work on a host
// with one file tree. Every path component is matched without regard to case, so
// a disc authored on Windows runs unchanged.
class TDriveTable {
public:
    struct Drive {
        std::string HostDir; // absolute, without trailing separator, except for "/"
        TDriveType Type = TDriveType::Fixed;
    };

    // A relative host folder is taken from the process's working folder.
    void Map(char letter, const std::string& hostDir, TDriveType type);
    void Unmap(char letter);
    const Drive* Find(char letter) const;
    const std::map<char, Drive>& Drives() const { return m_drives; }

    // The host path of a full Windows-form path ("X:\..."); empty when the drive
    // is not mapped or the path is not a drive path. "." and ".." are resolved.
    // Components that do not exist are kept as written.
    std::string ToHost(const std::string& windowsPath) const;
    // The Windows-form path of a host path under one of the drives (the longest
    // matching host folder wins); empty when no drive holds it.
    std::string ToWindows(const std::string& hostPath) const;

private:
    std::map<char, Drive> m_drives; // upper-case letters
};

} // namespace gsp
