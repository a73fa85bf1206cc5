#pragma once

#include "platform/SystemInfo.h"

#include <string>

namespace gsp {

// The system facts of a POSIX host: the monotonic clock as the 32-bit tick
// counter; named mutexes as advisory locks (flock) on files under the user's
// runtime folder, released by the kernel when the holder exits or dies.
class TPosixSystemInfo : public ISystemInfo {
public:
    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;

    // Folder holding the lock files of named mutexes.
    static std::string MutexFolder();
};

} // namespace gsp
