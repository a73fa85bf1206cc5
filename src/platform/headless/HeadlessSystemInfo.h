#pragma once

#include "platform/SystemInfo.h"

#include <functional>
#include <set>

namespace gsp {

// The system facts of a headless run: the tick counter is the framework's
// virtual clock; named mutexes are simulated within the run (names can be marked
// as held by another launcher) and every wait is reported to the trace; special
// folders and the version are the fixed ones of a Windows 10 machine.
class THeadlessSystemInfo : public ISystemInfo {
public:
    using TraceFn = std::function<void(const std::string&)>;
    using ClockFn = std::function<std::int64_t()>;

    THeadlessSystemInfo(ClockFn clock, TraceFn trace);

    // Another launcher holds the mutex of this name.
    void HoldMutex(const std::string& name) { m_held.insert(name); }
    bool MutexHeld(const std::string& name) const { return m_held.count(name) != 0; }

    // The version the run reports (--os-version); 10.0 by default.
    void SetOsVersion(std::uint32_t major, std::uint32_t minor) { m_version = {major, minor, 2}; }
    std::uint32_t ErrorMode() const { return m_errorMode; }

    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;
    // The folders of a Windows 10 installation on C: for user "User".
    std::string SpecialFolder(int kind) override;
    TOsVersion Version() override { return m_version; }
    void SetErrorMode(std::uint32_t mode) override { m_errorMode = mode; }

private:
    friend class THeadlessMutex;
    ClockFn m_clock;
    TraceFn m_trace;
    std::set<std::string> m_held;
    TOsVersion m_version{10, 0, 2};
    std::uint32_t m_errorMode = 0;
};

} // namespace gsp
