#pragma once

// POSIX platform.
// Supports: files through the drive table (C: is the host's root); the monotonic
// clock as the tick counter; named mutexes as lock files.
// Sound: wave data is checked, but nothing is heard.
// Lacks (later work): processes, shell, shortcuts, INI, sound output (comes with the
// SDL2 audio of the Linux desktop port).

#include "platform/DriveFileSystem.h"
#include "platform/Platform.h"
#include "platform/posix/PosixSound.h"
#include "platform/posix/PosixSystemInfo.h"

namespace gsp {

class TPosixPlatform : public IPlatform {
public:
    TPosixPlatform();

    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }
    ISound& Sound() override { return m_sound; }

    TDriveTable& Drives() { return m_files.Drives(); }

private:
    TDriveFileSystem m_files;
    TPosixSystemInfo m_system;
    TPosixSound m_sound;
};

} // namespace gsp
