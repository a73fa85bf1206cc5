/*
 * Extends a 32-bit millisecond tick source to 64 bits by counting a wrap whenever a tick is lower
 * than the last one seen. A running stopwatch keeps its start time in that scale and adds each run
 * to an accumulated total when it stops; reads also add a signed adjustment. Each stopwatch joins
 * one shared nudger for its lifetime, whose Tick reads every running stopwatch so that no wrap
 * goes unnoticed between reads.
 */
#include "platform/Stopwatch.h"

#include "platform/Platform.h"

#include <algorithm>

namespace gsp {

using Guard = std::lock_guard<std::recursive_mutex>;

TStopwatch::TStopwatch(TTickSource ticks) : m_ticks(std::move(ticks)) {
    TStopWatchNudger::Instance().Register(*this);
}

TStopwatch::~TStopwatch() {
    Guard guard(m_lock);
    TStopWatchNudger::Instance().Unregister(*this);
}

// A wrap is counted only if a tick is seen at least once per 2^32 ms, which the hourly nudge
// ensures.
void TStopwatch::TrackWrap(std::uint32_t tick) {
    if (tick < m_lastTick) {
        ++m_wrapCount;
    }
    m_lastTick = tick;
}

std::int64_t TStopwatch::NowTicks() {
    const std::uint32_t tick = m_ticks ? m_ticks() : Platform().System().TickCount();
    TrackWrap(tick);
    // Example: last tick 0xFFFFFF00 and now 0x100 counts one wrap, giving 256 + 2^32; minus a
    // start at 0xFFFFFF00 (2^32 - 256), that is 512 ms.
    return static_cast<std::int64_t>(tick) + (static_cast<std::int64_t>(m_wrapCount) << 32);
}

void TStopwatch::StartLocked() {
    if (!m_active) {
        // Wrap tracking restarts from zero at each start, so this run's start and later readings
        // share one scale; earlier runs are already in m_accumulated.
        m_wrapCount = 0;
        m_lastTick = 0;
        m_startTime = NowTicks();
        m_active = true;
        m_paused = false;
    }
}

void TStopwatch::StopLocked() {
    if (m_active) {
        m_accumulated += NowTicks() - m_startTime;
        m_active = false;
    }
}

void TStopwatch::Start() {
    Guard guard(m_lock);
    StartLocked();
}

void TStopwatch::Stop() {
    Guard guard(m_lock);
    StopLocked();
}

void TStopwatch::Reset() {
    Guard guard(m_lock);
    StopLocked();
    m_accumulated = 0;
    m_adjustment = 0;
}

void TStopwatch::Pause() {
    Guard guard(m_lock);
    // Remembers whether it was running so that Unpause restarts it only then; a second Pause keeps
    // the first answer.
    if (!m_paused) {
        m_wasActiveBeforePause = m_active;
        StopLocked();
        m_paused = true;
    }
}

void TStopwatch::Unpause() {
    Guard guard(m_lock);
    if (m_paused) {
        if (m_wasActiveBeforePause) {
            StartLocked();
        }
        m_paused = false;
    }
}

void TStopwatch::SetActive(bool value) {
    Guard guard(m_lock);
    if (value != m_active) {
        value ? StartLocked() : StopLocked();
    }
}

void TStopwatch::SetPaused(bool value) {
    Guard guard(m_lock);
    if (value != m_paused) {
        // Pause and Unpause take the lock again, which the recursive mutex allows.
        value ? Pause() : Unpause();
    }
}

void TStopwatch::AdjustMilliseconds(std::int64_t ms) {
    Guard guard(m_lock);
    m_adjustment += ms;
}

std::int64_t TStopwatch::ElapsedMilliseconds() {
    Guard guard(m_lock);
    if (m_active) {
        return NowTicks() - m_startTime + m_accumulated + m_adjustment;
    }
    return m_accumulated + m_adjustment;
}

void TStopwatch::Nudge() {
    Guard guard(m_lock);
    if (m_active) {
        TrackWrap(m_ticks ? m_ticks() : Platform().System().TickCount());
    }
}

bool TStopwatch::Active() {
    Guard guard(m_lock);
    return m_active;
}

bool TStopwatch::Paused() {
    Guard guard(m_lock);
    return m_paused;
}

TStopWatchNudger& TStopWatchNudger::Instance() {
    static TStopWatchNudger nudger;
    return nudger;
}

void TStopWatchNudger::Register(TStopwatch& stopwatch) {
    Guard guard(m_lock);
    // A second registration keeps the single entry; the first stopwatch turns the timer on.
    if (std::find(m_stopwatches.begin(), m_stopwatches.end(), &stopwatch) == m_stopwatches.end()) {
        m_stopwatches.push_back(&stopwatch);
    }
    if (!m_timerEnabled) {
        m_timerEnabled = true;
        if (OnTimerEnabled) {
            OnTimerEnabled(true);
        }
    }
}

void TStopWatchNudger::Unregister(TStopwatch& stopwatch) {
    Guard guard(m_lock);
    // The timer is reported off only when the last stopwatch leaves.
    std::erase(m_stopwatches, &stopwatch);
    const bool enable = !m_stopwatches.empty();
    if (enable != m_timerEnabled) {
        m_timerEnabled = enable;
        if (OnTimerEnabled) {
            OnTimerEnabled(enable);
        }
    }
}

void TStopWatchNudger::Tick() {
    Guard guard(m_lock);
    for (TStopwatch* stopwatch : m_stopwatches) {
        stopwatch->Nudge();
    }
}

bool TStopWatchNudger::TimerEnabled() {
    Guard guard(m_lock);
    return m_timerEnabled;
}

std::size_t TStopWatchNudger::Count() {
    Guard guard(m_lock);
    return m_stopwatches.size();
}

} // namespace gsp
