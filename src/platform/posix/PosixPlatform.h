#pragma once

// POSIX platform.
// Supports: files and drive types through the drive table, which follows the
// mounted file systems (C: is the host's root, see TPosixDrives); the monotonic clock as the tick
// counter; named mutexes as lock files; special folders as XDG folders; processes (fork/exec) and
// the shell (xdg-open or gio); INI files in $XDG_CONFIG_HOME/wrenfold, the Windows folder;
// shortcuts read with the project's .lnk reader; sound through SDL2's audio (TPosixSound).

#include "platform/IniFolderFiles.h"
#include "platform/LnkShortcuts.h"
#include "platform/Platform.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSound.h"
#include "platform/posix/PosixSystemInfo.h"

namespace gsp {

class TPosixPlatform : public IPlatform {
public:
    TPosixPlatform();

    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }
    ISound& Sound() override { return m_sound; }
    IProcesses& Processes() override { return m_processes; }
    IIniFiles& Ini() override { return m_ini; }
    IShortcuts& Shortcuts() override { return m_shortcuts; }

    TDriveTable& Drives() { return m_files.Drives(); }
    TPosixFileSystem& DriveFiles() { return m_files; }

private:
    TPosixFileSystem m_files;
    TPosixSystemInfo m_system{m_files.Drives()};
    TPosixSound m_sound;
    TPosixProcesses m_processes{m_files};
    TIniFolderFiles m_ini{[] { return TPosixSystemInfo::ConfigFolder(); }};
    TLnkShortcuts m_shortcuts{m_files};
};

} // namespace gsp
