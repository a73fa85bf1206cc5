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

// Facts and objects of the running system: the tick counter and named mutexes.
class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;

    // The system's 32-bit millisecond tick counter; it wraps every 2^32 ms.
    virtual std::uint32_t TickCount() = 0;
    // Creates (or opens) the named mutex. Throws EOSError when that fails.
    virtual std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) = 0;
};

} // namespace gsp
