#pragma once

#include <cstdint>
#include <functional>

namespace gsp {

// A timer driven by the message loop, like a window-message timer: it fires
// OnTimer every Interval milliseconds while Enabled and Interval > 0. Exceptions
// that leave OnTimer are shown by the application's standard error box.
class TTimer {
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    std::uint32_t Interval() const { return m_interval; }
    void SetInterval(std::uint32_t ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Called by the backend when the timer falls due; the one entry point a backend
    // needs for a tick. OnTimer runs as a handler (TDispatchGuard): forms it
    // releases are destroyed once the outermost handler has returned.
    void Fire();

    std::function<void()> OnTimer;

private:
    std::uint32_t m_interval = 1000;
    bool m_enabled = true;
};

} // namespace gsp
