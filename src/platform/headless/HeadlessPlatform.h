#pragma once

// Headless platform: the platform of `launcher --headless` and of the tests.
// Supports: a virtual tick counter (given by the framework's virtual clock);
// named mutexes simulated within the run (names can be marked as held by another
// launcher); files through the drive table; every effect reported to the trace.
// Lacks (later work): processes, shell, shortcuts, INI, sound.

#include "platform/DrivePlatform.h"

#include <functional>
#include <set>

namespace gsp {

class THeadlessPlatform : public TDrivePlatform {
public:
    using TraceFn = std::function<void(const std::string&)>;
    using ClockFn = std::function<std::int64_t()>;

    THeadlessPlatform(ClockFn clock, TraceFn trace);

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
