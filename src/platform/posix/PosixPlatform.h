#pragma once

// POSIX platform.
// Supports: files through the drive table (C: is the host's root); the monotonic
// clock as the tick counter; named mutexes as lock files.
// Lacks (later work): processes, shell, shortcuts, INI, sound.

#include "platform/DriveFileSystem.h"
#include "platform/Platform.h"
#include "platform/posix/PosixSystemInfo.h"

namespace gsp {

class TPosixPlatform : public IPlatform {
public:
    TPosixPlatform();

    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }

    TDriveTable& Drives() { return m_files.Drives(); }

private:
    TDriveFileSystem m_files;
    TPosixSystemInfo m_system;
};

} // namespace gsp
