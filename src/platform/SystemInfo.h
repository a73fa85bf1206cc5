#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gsp {

// A named mutex of the system, not initially owned.
class INamedMutex {
public:
    virtual ~INamedMutex() = default;
    // Takes ownership without waiting; true also when the previous holder died.
    virtual bool TryWait() = 0;
    virtual void Release() = 0;
};

// The version the system reports (GetVersionEx): Platform 2 is the NT family.
struct TOsVersion {
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Platform = 0;
};

// Facts and objects of the running system: the tick counter, named mutexes, the
// shell's special folders, the version and the error mode.
class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;

    // The system's 32-bit millisecond tick counter; it wraps every 2^32 ms.
    virtual std::uint32_t TickCount() = 0;
    // Creates (or opens) the named mutex. Throws EOSError when that fails.
    virtual std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) = 0;
    // The Windows-form path of a special folder, kinds 0 to 18 as the shell numbers
    // them (TSpecialFolder); empty when the system has no such folder, otherwise
    // ending in "\". Kind 19 (the program's folder) is not the system's to answer:
    // see GetSpecialFolder.
    virtual std::string SpecialFolder(int kind) = 0;
    virtual TOsVersion Version() = 0;
    // SetErrorMode: whether the system shows its own "no disc in drive" boxes.
    // Recorded only where the host has no such boxes.
    virtual void SetErrorMode(std::uint32_t mode) = 0;
};

} // namespace gsp
