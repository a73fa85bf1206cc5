#pragma once

#include "platform/SystemInfo.h"

namespace gsp {

// The system facts of Windows: GetTickCount, CreateMutexA (an empty name makes
// an unnamed mutex), GetWindowsDirectoryA, GetSystemDirectoryA, GetTempPathA and
// the shell's special folders (CSIDL numbers), GetVersionExA, SetErrorMode.
class TWin32SystemInfo : public ISystemInfo {
public:
    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;
    std::string SpecialFolder(int kind) override;
    TOsVersion Version() override;
    void SetErrorMode(std::uint32_t mode) override;
};

} // namespace gsp
