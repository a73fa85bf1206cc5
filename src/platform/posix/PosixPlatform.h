#pragma once

// POSIX platform.
// Supports: the monotonic clock as the 32-bit tick counter; named mutexes as
// advisory locks (flock) on files under the user's runtime folder, released by
// the kernel when the holder exits or dies; files through the drive table.
// Lacks (later work): processes, shell, shortcuts, INI, sound.

#include "platform/DrivePlatform.h"

namespace gsp {

class TPosixPlatform : public TDrivePlatform {
public:
    TPosixPlatform();

    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;

    // Folder holding the lock files of named mutexes.
    static std::string MutexFolder();
};

} // namespace gsp
