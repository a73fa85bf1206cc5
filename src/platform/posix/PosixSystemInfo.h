#pragma once

#include "platform/DriveTable.h"
#include "platform/SystemInfo.h"

#include <string>

namespace gsp {

// The system facts of a POSIX host: the monotonic clock as the 32-bit tick
// counter; named mutexes as advisory locks (flock) on files under the user's
// runtime folder, released by the kernel when the holder exits or dies. Special
// folders are XDG folders, named through the drive table:
//   0 Windows folder        $XDG_CONFIG_HOME/wrenfold (~/.config/wrenfold): INI files
//   7, 11 Programs, Start menu  $XDG_DATA_HOME/applications (~/.local/share/applications)
//   8 all users' Programs   /usr/share/applications
//   14 temporary files      $TMPDIR, else /tmp
//   15 Program Files        $XDG_DATA_HOME/wrenfold/Program Files
//   16 application data     $XDG_CONFIG_HOME;  17 local application data: $XDG_DATA_HOME
//   3 desktop, 6 documents  ~/Desktop, ~/Documents when they exist
// Every other kind, and a folder no drive holds, is empty. The version is that of
// Windows 10 (10.0, NT); the error mode is recorded only.
class TPosixSystemInfo : public ISystemInfo {
public:
    explicit TPosixSystemInfo(const TDriveTable& drives) : m_drives(drives) {}

    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;

    std::string SpecialFolder(int kind) override;
    TOsVersion Version() override { return {10, 0, 2}; }
    void SetErrorMode(std::uint32_t mode) override { m_errorMode = mode; }
    std::uint32_t ErrorMode() const { return m_errorMode; }

    // Folder holding the lock files of named mutexes.
    static std::string MutexFolder();
    // The host folder standing for the Windows folder, which holds the INI files.
    static std::string ConfigFolder();
    // The host folder of a special folder kind; empty when there is none.
    static std::string HostSpecialFolder(int kind);

private:
    const TDriveTable& m_drives;
    std::uint32_t m_errorMode = 0;
};

} // namespace gsp
