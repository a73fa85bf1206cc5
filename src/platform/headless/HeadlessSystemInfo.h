#pragma once

#include "platform/SystemInfo.h"

#include <functional>
#include <set>

namespace gsp {

// The system facts of a headless run: the tick counter is the framework's
// virtual clock; named mutexes are simulated within the run (names can be marked
// as held by another launcher) and every wait is reported to the trace.
class THeadlessSystemInfo : public ISystemInfo {
public:
    using TraceFn = std::function<void(const std::string&)>;
    using ClockFn = std::function<std::int64_t()>;

    THeadlessSystemInfo(ClockFn clock, TraceFn trace);

    // Another launcher holds the mutex of this name.
    void HoldMutex(const std::string& name) { m_held.insert(name); }
    bool MutexHeld(const std::string& name) const { return m_held.count(name) != 0; }

    std::uint32_t TickCount() override;
    std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) override;

private:
    friend class THeadlessMutex;
    ClockFn m_clock;
    TraceFn m_trace;
    std::set<std::string> m_held;
};

} // namespace gsp
