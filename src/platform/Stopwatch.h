#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace gsp {

// Source of the 32-bit millisecond tick counter a stopwatch reads. The default
// reads the platform's; tests pass their own to drive a wrap of the counter.
using TTickSource = std::function<std::uint32_t()>;

// Milliseconds elapsed as a signed 64-bit count, with pause and a signed
// adjustment, on top of the 32-bit tick counter, whose wraps it counts. Every
// operation holds the stopwatch's own lock.
class TStopwatch {
public:
    explicit TStopwatch(TTickSource ticks = {});
    ~TStopwatch();
    TStopwatch(const TStopwatch&) = delete;
    TStopwatch& operator=(const TStopwatch&) = delete;

    void Start();
    void Stop();
    void Reset();
    void Pause();
    void Unpause();
    void SetActive(bool value);
    void SetPaused(bool value);
    void AdjustMilliseconds(std::int64_t ms);
    std::int64_t ElapsedMilliseconds();
    // Looks at the tick counter so that a wrap is counted even when nobody reads
    // the stopwatch for a long time.
    void Nudge();

    bool Active();
    bool Paused();

private:
    std::int64_t NowTicks();
    void TrackWrap(std::uint32_t tick);
    void StartLocked();
    void StopLocked();

    TTickSource m_ticks;
    std::recursive_mutex m_lock;
    bool m_active = false;
    bool m_paused = false;
    std::int64_t m_startTime = 0;
    std::int64_t m_accumulated = 0;
    std::int64_t m_adjustment = 0;
    std::uint32_t m_wrapCount = 0;
    std::uint32_t m_lastTick = 0;
    bool m_wasActiveBeforePause = false;
};

// Keeps every live stopwatch counting wraps: once an hour (its timer) it nudges
// each of them. The timer belongs to the message loop, so the nudger only says
// whether it should run (OnTimerEnabled) and is ticked from outside (Tick).
class TStopWatchNudger {
public:
    static constexpr std::uint32_t kIntervalMs = 3600000;

    static TStopWatchNudger& Instance();

    void Register(TStopwatch& stopwatch);
    void Unregister(TStopwatch& stopwatch);
    void Tick();
    bool TimerEnabled();
    std::size_t Count();

    // Told whenever the timer should start or stop.
    std::function<void(bool)> OnTimerEnabled;

private:
    std::recursive_mutex m_lock;
    std::vector<TStopwatch*> m_stopwatches;
    bool m_timerEnabled = false;
};

} // namespace gsp
