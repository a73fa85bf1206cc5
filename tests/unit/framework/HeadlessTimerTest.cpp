/*
 * Tests timer behaviour against the headless test backend, whose clock moves only when a test
 * calls AdvanceTo, ProcessMessages or Run. The fixture's Log helper attaches a handler that
 * appends "NAME@TIME" to fired. Each test compares that log, the backend's Now and NextDue, or
 * TakeTrace's dialog lines with the timer rules. Due timers fire in due-time order, then in arming
 * order, and each firing re-arms from the time it fires. Disabling, a zero interval or destruction
 * stop a timer before its turn, nested modal loops keep all timers running, and handler exceptions
 * become error dialogs while the loop goes on.
 */
#include "framework/Timer.h"

#include "base/Exception.h"

#include "HeadlessFixture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gsp {
namespace {

using test::Lines;

class HeadlessTimers : public test::HeadlessTest {
protected:
    // Makes the timer log "NAME@TIME" each time it fires.
    void Log(TTimer& timer, const std::string& name) {
        // The name is copied into the handler and the clock is read when it fires, so each entry
        // shows the backend time of that firing.
        timer.OnTimer = [this, name] {
            fired.push_back(name + "@" + std::to_string(backend.Now()));
        };
    }

    // Every firing in order; tests compare it whole against a Lines list or scan its entries.
    Lines fired;
};

TEST_F(HeadlessTimers, FireInTimeOrderAtTheirOwnTimes) {
    TTimer a;
    TTimer b;
    TTimer c;
    // Worked trace: at 600, A was last armed at 300 and B at 400, so A goes first; at 1000, C
    // (armed at 500) precedes B (armed at 800).
    a.SetInterval(300);
    b.SetInterval(200);
    c.SetInterval(500);
    Log(a, "A");
    Log(b, "B");
    Log(c, "C");
    backend.AdvanceTo(1000);
    // At 600 and 1000 two timers fall due: the one armed earlier goes first.
    EXPECT_EQ(fired, (Lines{"B@200", "A@300", "B@400", "C@500", "A@600", "B@600", "B@800", "A@900",
                            "C@1000", "B@1000"}));
    EXPECT_EQ(backend.Now(), 1000);
}

TEST_F(HeadlessTimers, EqualDueTimesFireInTheOrderTheyWereArmed) {
    TTimer x;
    TTimer y;
    TTimer z;
    for (TTimer* t : {&x, &y, &z}) {
        t->SetInterval(100);
    }
    Log(x, "X");
    Log(y, "Y");
    Log(z, "Z");
    // Re-arming Y puts it behind the others.
    y.SetInterval(50);
    // After the pair Y's interval is back at 100 but it is armed after Z, so it fires last at 100;
    // each firing re-arms in turn, so X, Z, Y repeats at 200.
    y.SetInterval(100);
    backend.AdvanceTo(200);
    EXPECT_EQ(fired, (Lines{"X@100", "Z@100", "Y@100", "X@200", "Z@200", "Y@200"}));
}

TEST_F(HeadlessTimers, DisabledOrDestroyedTimersNeverFire) {
    TTimer first;
    auto destroyed = std::make_unique<TTimer>();
    TTimer disabled;
    TTimer zero;
    TTimer off;
    for (TTimer* t : {&first, destroyed.get(), &disabled, &zero, &off}) {
        t->SetInterval(100);
    }
    Log(*destroyed, "destroyed");
    Log(disabled, "disabled");
    Log(zero, "zero");
    Log(off, "off");
    // An interval of 0 keeps the timer from firing, as disabling does.
    zero.SetInterval(0);
    off.SetEnabled(false);
    // All fall due at 100 together; the first one's handler stops the others
    // before their turn.
    first.OnTimer = [&] {
        fired.push_back("first@" + std::to_string(backend.Now()));
        // Destroys a timer while the backend is dispatching the timers due at 100, before that
        // timer's turn.
        destroyed.reset();
        disabled.SetEnabled(false);
    };
    backend.AdvanceTo(1000);
    // first fires at 100, 200, ... 1000, ten times; any other name in the log would mean a stopped
    // timer had fired.
    EXPECT_EQ(fired.size(), 10u);
    for (const std::string& line : fired) {
        EXPECT_EQ(line.rfind("first@", 0), 0u) << line;
    }
    // Only first is still armed, so its next firing at 1100 is the earliest due time left.
    EXPECT_EQ(backend.NextDue(), 1100);
}

TEST_F(HeadlessTimers, ChangingTheIntervalOrReenablingRearmsFromNow) {
    TTimer timer;
    Log(timer, "T");
    // A timer whose interval was never set has not fired by 600; 300 set at 600 arms it for 900
    // and 1200, and 1500 lies past 1300.
    backend.AdvanceTo(600);
    timer.SetInterval(300);
    backend.AdvanceTo(1300);
    EXPECT_EQ(fired, (Lines{"T@900", "T@1200"}));

    fired.clear();
    timer.SetEnabled(false);
    backend.AdvanceTo(1400);
    // Re-enabled at 1400, it is due at 1700 and 2000, not on the old grid of 1500 and 1800.
    timer.SetEnabled(true);
    backend.AdvanceTo(2000);
    EXPECT_EQ(fired, (Lines{"T@1700", "T@2000"}));

    // From inside its own handler as well.
    fired.clear();
    timer.OnTimer = [&] {
        fired.push_back("T@" + std::to_string(backend.Now()));
        // Due at 2300 from its re-arming at 2000; the 50 set inside the handler counts from 2300,
        // giving 2350 and 2400.
        timer.SetInterval(50);
    };
    backend.AdvanceTo(2400);
    EXPECT_EQ(fired, (Lines{"T@2300", "T@2350", "T@2400"}));
}

TEST_F(HeadlessTimers, TimerFreedByItsOwnHandler) {
    auto timer = std::make_unique<TTimer>();
    timer->SetInterval(100);
    // The handler goes on after freeing its timer and uses what it captured.
    timer->OnTimer = [&, tag = std::string(100, 'x')] {
        timer.reset();
        fired.push_back(tag.substr(0, 3) + "@" + std::to_string(backend.Now()));
    };
    backend.AdvanceTo(1000);
    EXPECT_EQ(fired, (Lines{"xxx@100"}));
    // -1 is what NextDue gives when no timer is armed.
    EXPECT_EQ(backend.NextDue(), -1);
}

// A handler that opens a modal dialog runs a message loop of its own: every timer,
// the one whose handler is waiting included, goes on firing inside it.
TEST_F(HeadlessTimers, TimersFireInsideADialogOpenedByAHandler) {
    TTimer slow;
    TTimer fast;
    slow.SetInterval(100);
    fast.SetInterval(30);
    Log(fast, "fast");
    std::int64_t pressedAt = -1;
    // The queued answer presses OK 500 ms after the dialog opens, at 100 + 500 = 600, and records
    // that time.
    backend.QueueAnswer({TModalResult::OK, 500, [&] { pressedAt = backend.Now(); }});
    bool opened = false;
    slow.OnTimer = [&] {
        fired.push_back("slow@" + std::to_string(backend.Now()));
        if (!opened) {
            opened = true;
            // Runs a nested loop until the queued answer closes it; slow fires at 200 to 600 while
            // this call is still open, and the opened flag keeps those ticks from opening another
            // dialog.
            Application().MessageDlg("Wait", "Cap", TMsgDlgType::Information, TMsgDlgButtons::OK);
            fired.push_back("closed@" + std::to_string(backend.Now()));
        }
    };
    backend.AdvanceTo(700);

    EXPECT_EQ(pressedAt, 600);
    std::int64_t last = 0;
    int slowTicks = 0;
    int fastTicks = 0;
    for (const std::string& line : fired) {
        // Every entry, closed@ included, has the form NAME@TIME.
        const std::int64_t at = std::stoll(line.substr(line.find('@') + 1));
        EXPECT_GE(at, last) << "time ran backwards at " << line;
        last = at;
        // starts_with yields a bool, counted as 0 or 1.
        slowTicks += line.starts_with("slow@");
        fastTicks += line.starts_with("fast@");
    }
    EXPECT_EQ(slowTicks, 7);  // 100 to 700, five of them inside the dialog
    EXPECT_EQ(fastTicks, 23); // 30 to 690
    const auto closed = std::find(fired.begin(), fired.end(), "closed@600");
    ASSERT_NE(closed, fired.end());
    EXPECT_EQ(std::count(fired.begin(), closed, "slow@600"), 1);
    // 570 is the last fast tick before 600; both it and slow@600 come before the dialog returns.
    EXPECT_EQ(std::count(fired.begin(), closed, "fast@570"), 1);
    EXPECT_EQ(TakeTrace(), (Lines{R"(T100 dialog info "Cap" "Wait" OK -> OK)"}));
    EXPECT_EQ(backend.Now(), 700);
}

// A loop that polls the clock while processing messages (an animated hide) must
// end, and the timers must keep their times meanwhile.
TEST_F(HeadlessTimers, ProcessMessagesStepsAtMostTenMillisecondsOrToTheNextTimer) {
    struct Case {
        std::uint32_t interval; // 0: no timer
        std::int64_t step;
        int fires;
    };
    // Each case gives an interval, the expected clock step and the expected firings. An interval
    // of 3 cuts the step to 3 ms and fires the timer; 11 and 25 lie beyond the 10 ms cap, so the
    // step is 10 and nothing fires.
    const std::vector<Case> cases = {{0, 10, 0}, {3, 3, 1}, {10, 10, 1}, {11, 10, 0}, {25, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // The timer lives for one case only, so each case starts with no timer left from the one
        // before.
        std::unique_ptr<TTimer> timer;
        int fires = 0;
        if (c.interval > 0) {
            timer = std::make_unique<TTimer>();
            timer->SetInterval(c.interval);
            timer->OnTimer = [&] { ++fires; };
        }
        const std::int64_t before = backend.Now();
        Application().ProcessMessages();
        EXPECT_EQ(backend.Now() - before, c.step);
        EXPECT_EQ(fires, c.fires);
    }

    TTimer timer;
    timer.SetInterval(8);
    Log(timer, "T");
    const std::int64_t end = backend.Now() + 1000;
    // Each call moves 8 ms to the next firing: 1000 / 8 = 125 calls and firings, ending exactly on
    // end.
    while (backend.Now() < end) {
        Application().ProcessMessages();
    }
    EXPECT_EQ(fired.size(), 125u);
    EXPECT_EQ(backend.Now(), end);
}

TEST_F(HeadlessTimers, MessageLoopEndsWhenTerminatedOrWhenNoTimerIsLeft) {
    // With no timer armed, Run returns at once and the clock stays at 0.
    Application().Run(); // nothing can happen
    EXPECT_EQ(backend.Now(), 0);

    TTimer oneShot;
    oneShot.SetInterval(250);
    // Disabling itself leaves no timer armed, so Run returns after the single firing at 250.
    oneShot.OnTimer = [&] { oneShot.SetEnabled(false); };
    Application().Run();
    EXPECT_EQ(backend.Now(), 250);

    TTimer ticking;
    TTimer never;
    ticking.SetInterval(100);
    never.SetInterval(100000);
    Log(never, "never");
    int ticks = 0;
    ticking.OnTimer = [&] {
        if (++ticks == 3) {
            // ticking fires at 350, 450 and 550 (armed at 250); the third call ends Run at 550,
            // long before never is due at 100250.
            Application().Terminate();
        }
    };
    Application().Run();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(backend.Now(), 550);
    EXPECT_TRUE(fired.empty());
    // Terminated stays set, so Run returns at once and the clock does not move.
    Application().Run(); // terminated already
    EXPECT_EQ(backend.Now(), 550);
}

TEST_F(HeadlessTimers, ExceptionsFromAHandlerAreShownAndTheLoopGoesOn) {
    Application().SetTitle("My \"Disc\"");
    TTimer failing;
    TTimer other;
    failing.SetInterval(100);
    other.SetInterval(150);
    Log(other, "other");
    int calls = 0;
    // Due at 100, 200 and 300; each throw is caught by the loop and shown as an error dialog
    // captioned with the application title, and the timer keeps firing.
    failing.OnTimer = [&] {
        ++calls;
        if (calls == 1) {
            throw std::runtime_error("Boom");
        }
        throw EConvertError("12x");
    };
    backend.AdvanceTo(300);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(fired, (Lines{"other@150", "other@300"}));
    EXPECT_EQ(
        TakeTrace(),
        (Lines{
            R"(T0 title "My \"Disc\"")",
            R"(T100 dialog error "My \"Disc\"" "Boom." OK -> OK)",
            R"(T200 dialog error "My \"Disc\"" "'12x' is not a valid integer value." OK -> OK)",
            R"(T300 dialog error "My \"Disc\"" "'12x' is not a valid integer value." OK -> OK)",
        }));
}

} // namespace
} // namespace gsp
