/*
 * Tests TStopwatch against a fake 32-bit millisecond counter. Elapsed time sums only the running
 * periods, a pause remembers whether the watch was running, Reset zeroes and stops it, and
 * adjustments can go negative. The count also survives wraps of the counter. TStopWatchNudger is a
 * singleton that every stopwatch registers with; its Tick lets running stopwatches see each wrap.
 * Its timer is enabled only while at least one stopwatch exists, so every test must destroy its
 * stopwatches before the nudger test checks for a count of zero.
 */
#include "platform/Stopwatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gsp {
namespace {

// One full period of the 32-bit counter, in milliseconds.
constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;
constexpr std::int64_t kHour = TStopWatchNudger::kIntervalMs;

// A 32-bit tick counter under the test's control; Advance lets it wrap.
class FakeTicks {
public:
    explicit FakeTicks(std::uint32_t start = 1000) : m_now(start) {}
    TTickSource Source() {
        // Captures this, so the FakeTicks must outlive every stopwatch given this source.
        return [this] { return m_now; };
    }
    // The narrowing cast wraps modulo 2^32, e.g. 0xFFFFFF00 plus 0x110 leaves 0x10.
    void Advance(std::int64_t ms) { m_now = static_cast<std::uint32_t>(m_now + ms); }

private:
    std::uint32_t m_now;
};

TEST(Stopwatch, CountsOnlyRunningPeriods) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

    watch.Start();
    ticks.Advance(300);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 300);
    watch.Pause();
    EXPECT_TRUE(watch.Paused());
    EXPECT_FALSE(watch.Active());
    ticks.Advance(5000);
    // The 5000 ms spent paused are not counted.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 300);
    watch.Unpause();
    EXPECT_TRUE(watch.Active());
    ticks.Advance(200);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 500);

    // Stop keeps the 500, the 1000 ms while stopped are ignored, and Start adds to the sum rather
    // than clearing it: 500 + 50 = 550.
    watch.Stop();
    ticks.Advance(1000);
    watch.Start();
    ticks.Advance(50);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 550);
}

TEST(Stopwatch, PauseOfAStoppedStopwatchLeavesItStopped) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    // Pausing a watch that is not running records nothing to resume, so Unpause leaves it stopped.
    watch.Pause();
    ticks.Advance(100);
    watch.Unpause();
    ticks.Advance(100);
    EXPECT_FALSE(watch.Active());
    EXPECT_FALSE(watch.Paused());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST(Stopwatch, StartOfAPausedStopwatchRunsItAndClearsPaused) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    watch.Start();
    ticks.Advance(10);
    watch.Pause();
    // Start ends the pause: 10 ms before it and 10 after give 20.
    watch.Start();
    EXPECT_TRUE(watch.Active());
    EXPECT_FALSE(watch.Paused());
    ticks.Advance(10);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 20);
    // The pause is over: a late Unpause changes nothing.
    watch.Unpause();
    ticks.Advance(10);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 30);
}

TEST(Stopwatch, AdjustmentOnAResetStopwatchGoesNegative) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    watch.Reset();
    // The adjustment applies to a zero total, giving -500; 200 ms of running then bring it to
    // -300.
    watch.AdjustMilliseconds(-500);
    EXPECT_EQ(watch.ElapsedMilliseconds(), -500);
    watch.Start();
    ticks.Advance(200);
    EXPECT_EQ(watch.ElapsedMilliseconds(), -300);
}

TEST(Stopwatch, ResetOfARunningStopwatchStopsItAtZero) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    watch.Start();
    // Both the 40 ms adjustment and the 700 ms of running are dropped by Reset.
    watch.AdjustMilliseconds(40);
    ticks.Advance(700);
    watch.Reset();
    EXPECT_FALSE(watch.Active());
    ticks.Advance(700);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    ticks.Advance(25);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 25);
}

TEST(Stopwatch, ResetKeepsThePausedFlag) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    watch.Start();
    watch.Pause();
    // Reset keeps both the paused flag and the fact that the watch was running when it was paused.
    watch.Reset();
    EXPECT_TRUE(watch.Paused());
    // Unpause still restarts it: it was running when paused.
    watch.Unpause();
    ticks.Advance(5);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 5);
}

TEST(Stopwatch, SetActiveAndSetPausedActOnlyOnAChange) {
    FakeTicks ticks;
    TStopwatch watch(ticks.Source());
    watch.SetActive(true);
    ticks.Advance(100);
    watch.SetActive(true); // must not restart the running period
    ticks.Advance(100);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 200);

    watch.SetPaused(true);
    ticks.Advance(100);
    watch.SetPaused(true); // must not forget that it was running before the pause
    watch.SetPaused(false);
    ticks.Advance(100);
    // 100 ms before the pause plus 100 ms after it, on top of 100 earlier, give 300; the paused
    // 100 ms are excluded.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 300);

    watch.SetActive(false);
    ticks.Advance(100);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 300);
}

// The counter wraps every 2^32 ms (49.7 days); the stopwatch must go on counting.
TEST(Stopwatch, KeepsCountingAcrossAWrapOfTheTickCounter) {
    // Starts 0x100 ms before the counter wraps.
    FakeTicks ticks(0xFFFFFF00u);
    TStopwatch watch(ticks.Source());
    watch.Start();
    ticks.Advance(0xF0);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0xF0);
    // 0xF0 + 0x20 = 0x110 ms, with the counter now reading 0x10.
    ticks.Advance(0x20); // now past the wrap
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x110);
    ticks.Advance(1000);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x110 + 1000);

    // Stopping after the wrap keeps the sum; a restart counts from its own start.
    watch.Stop();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x110 + 1000);
    watch.Start();
    ticks.Advance(5);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x110 + 1005);
}

TEST(Stopwatch, PausedAcrossAWrapCountsOnlyTheRunningParts) {
    // Starts 0x10 ms before the wrap, so the first advance lands the counter on 0.
    FakeTicks ticks(0xFFFFFFF0u);
    TStopwatch watch(ticks.Source());
    watch.Start();
    ticks.Advance(0x10); // exactly 0
    watch.Pause();
    // The 0x7FFFFFFF ms spent paused are not counted.
    ticks.Advance(0x7FFFFFFF);
    watch.Unpause();
    // The counter moves from 0x7FFFFFFF to 0x0FFFFFFF. The 32-bit unsigned difference still gives
    // 0x90000000 because less than one full wrap passes between readings.
    ticks.Advance(0x90000000); // wraps again while running
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x10 + std::int64_t{0x90000000});
}

// Nobody reads the stopwatch for months; the hourly nudge sees every wrap.
TEST(Stopwatch, NudgedEveryHourCountsEveryWrap) {
    FakeTicks ticks(0xFFFF0000u);
    TStopwatch watch(ticks.Source());
    TStopwatch idle(ticks.Source()); // stopped: the nudge leaves it alone
    watch.Start();
    // Intervals for just over two full wraps, plus three more, all without a read of the watch.
    const std::int64_t hours = static_cast<std::int64_t>(2 * kWrap / kHour) + 3;
    for (std::int64_t h = 0; h < hours; ++h) {
        ticks.Advance(kHour);
        // Each Tick lets the running watch see the counter, so no more than one interval passes
        // between its readings.
        TStopWatchNudger::Instance().Tick();
    }
    EXPECT_EQ(watch.ElapsedMilliseconds(), hours * kHour);
    EXPECT_EQ(idle.ElapsedMilliseconds(), 0);
}

TEST(StopWatchNudger, RunsItsTimerExactlyWhileStopwatchesLive) {
    auto& nudger = TStopWatchNudger::Instance();
    // A non-zero count here means a stopwatch from an earlier test is still registered.
    ASSERT_EQ(nudger.Count(), 0u) << "a stopwatch outlived its test";
    std::vector<bool> told;
    // Records every change of the timer state, in order.
    nudger.OnTimerEnabled = [&](bool enabled) { told.push_back(enabled); };
    {
        // Built without a tick source; it still registers, as the count of 2 below shows.
        TStopwatch first;
        EXPECT_TRUE(nudger.TimerEnabled());
        {
            TStopwatch second;
            EXPECT_EQ(nudger.Count(), 2u);
        }
        EXPECT_EQ(nudger.Count(), 1u);
        EXPECT_TRUE(nudger.TimerEnabled());

        // Registering twice lists it once.
        nudger.Register(first);
        EXPECT_EQ(nudger.Count(), 1u);
    }
    EXPECT_EQ(nudger.Count(), 0u);
    EXPECT_FALSE(nudger.TimerEnabled());
    nudger.OnTimerEnabled = nullptr;
    // Only two changes are expected: on when the first watch registered and off when the last one
    // left. The second watch coming and going causes none.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace gsp
