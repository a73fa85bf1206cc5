#include "framework/Timer.h"

#include "framework/Application.h"

namespace gsp {

TTimer::TTimer() {
    Application().Backend().TimerChanged(*this);
}

TTimer::~TTimer() {
    Application().Backend().TimerDestroyed(*this);
}

void TTimer::SetInterval(std::uint32_t ms) {
    if (ms == m_interval) {
        return;
    }
    m_interval = ms;
    Application().Backend().TimerChanged(*this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    Application().Backend().TimerChanged(*this);
}

void TTimer::Fire() {
    if (!OnTimer) {
        return;
    }
    // A handler may free its own timer; the copy keeps the handler alive until it
    // returns.
    const std::function<void()> handler = OnTimer;
    TDispatchGuard guard;
    try {
        handler();
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
}

} // namespace gsp
