// The synchronous window drag on the headless backend: a modal loop fed by the
// pump, as the headless run feeds it from its events file.

#include "framework/Form.h"
#include "framework/Timer.h"

#include "HeadlessFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gsp {
namespace {

using test::Lines;

// A form whose left-button handler drags it, and a pump that plays Steps.
class HeadlessDrag : public test::HeadlessTest {
protected:
    // The down handler calls DragMove, which blocks in a modal loop while the pump plays steps,
    // then logs where the form ended. The pump plays one step per call and returns false once none
    // are left. pumped counts every call, including that final empty one.
    HeadlessDrag() {
        form.SetBounds(100, 100, 200, 100);
        form.Show();
        form.OnMouseDown = [this](TMouseButton button, int x, int y) {
            Log("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + " " +
                std::to_string(y));
            // Every step in a test's list plays inside this call, before the next log line.
            form.DragMove();
            Log("drag returned " + std::to_string(form.Left()) + " " + std::to_string(form.Top()));
        };
        form.OnMouseMove = [this](int x, int y) {
            Log("move " + std::to_string(x) + " " + std::to_string(y));
        };
        form.OnMouseUp = [this](TMouseButton, int x, int y) {
            Log("up " + std::to_string(x) + " " + std::to_string(y));
        };
        backend.SetPump([this] {
            ++pumped;
            if (steps.empty()) {
                return false;
            }
            // The step is copied before it is erased, because erasing destroys the stored function
            // that is about to run.
            const std::function<void()> step = steps.front();
            steps.erase(steps.begin());
            step();
            return true;
        });
        // Drops the bounds and show lines written by the setup, so each test sees only its own
        // trace.
        TakeTrace();
    }

    void Log(const std::string& line) { input.push_back(line); }

    TForm form{"W"};
    std::vector<std::function<void()>> steps;
    int pumped = 0;
    Lines input;
};

TEST_F(HeadlessDrag, TheFormFollowsThePointerUntilTheLeftButtonIsReleased) {
    TTimer timer;
    timer.SetInterval(100);
    timer.OnTimer = [this] { Log("tick"); };
    // Worked example: the down lands at form point 10,10. Moving to 130,150 shifts the form by
    // 20,40 to 120,140. The later move to 100,100 puts it at 90,90. The drag's moves and
    // right-button events never reach the handlers, but the timer's tick does.
    steps = {
        [this] { backend.MoveCursor(130, 150); },
        [this] { backend.AdvanceBy(100); }, // timers go on firing
        [this] { backend.ButtonDown(TMouseButton::Right); },
        [this] { backend.MoveCursor(100, 100); },
        [this] { backend.ButtonUp(TMouseButton::Right); }, // only the left button ends it
        [this] { backend.ButtonUp(TMouseButton::Left); },
        [this] { Log("played after the drag ended"); },
    };
    backend.MoveCursor(110, 110);
    backend.ButtonDown(TMouseButton::Left);
    // The last step is never played: the drag stopped calling the pump after the left button went
    // up.
    EXPECT_EQ(steps.size(), 1u);
    // Afterwards the input goes to whatever lies under the pointer again.
    backend.MoveCursor(95, 95);
    // This up arrives after the drag and reaches the form under the pointer as ordinary input, at
    // 95-90 = 5.
    backend.ButtonUp(TMouseButton::Left);
    EXPECT_EQ(input, (Lines{"move 10 10", "down 0 10 10", "tick", "drag returned 90 90", "move 5 5",
                            "up 5 5"}));
    EXPECT_EQ(TakeTrace(),
              (Lines{"T0 window W bounds 120 140 200 100", "T100 window W bounds 90 90 200 100"}));
}

// "no events left" plays its step on call 1, and call 2 finds none and returns false. "terminated"
// ends the drag after its first call, leaving the empty step unplayed.
TEST_F(HeadlessDrag, TheDragEndsWhenNothingIsLeftToPlayOrTheRunIsOver) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        int pumped; // calls of the pump until the drag returned
    };
    const std::vector<Case> cases = {
        {"no events left", {[this] { backend.MoveCursor(120, 110); }}, 2},
        {"terminated", {[] { Application().Terminate(); }, [] {}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset and the lines below put every case back in the same start state; the terminated
        // case needs this for the application state.
        Application().Reset();
        form.SetBounds(100, 100, 200, 100);
        steps = c.steps;
        pumped = 0;
        input.clear();
        backend.MoveCursor(110, 110);
        backend.ButtonDown(TMouseButton::Left);
        backend.ButtonUp(TMouseButton::Left);
        EXPECT_EQ(pumped, c.pumped);
        ASSERT_GE(input.size(), 3u);
        // input[0] is the move and input[1] the down, so the third entry must be the drag's
        // return.
        EXPECT_EQ(input[2].rfind("drag returned", 0), 0u) << input[2];
    }
}

// DragMove does nothing without the left button down, both in a right-button handler and outside
// any handler, so the pump is never called.
TEST_F(HeadlessDrag, ADragNeedsTheLeftButtonDown) {
    form.OnMouseDown = [this](TMouseButton, int, int) { form.DragMove(); };
    steps = {[] {}};
    backend.MoveCursor(110, 110);
    backend.ButtonDown(TMouseButton::Right);
    form.DragMove(); // from outside any handler, with no button down
    EXPECT_EQ(pumped, 0);
}

// D at 0,0 is the only form under 10,10. The first step deletes it during the drag, and the loop
// returns without pumping again, leaving one step.
TEST_F(HeadlessDrag, AFormDestroyedDuringTheDragEndsIt) {
    auto* doomed = new TForm("D");
    doomed->SetBounds(0, 0, 50, 50);
    doomed->Show();
    doomed->OnMouseDown = [doomed](TMouseButton, int, int) { doomed->DragMove(); };
    steps = {[doomed] { delete doomed; }, [] {}};
    backend.MoveCursor(10, 10);
    backend.ButtonDown(TMouseButton::Left);
    EXPECT_EQ(pumped, 1);
    EXPECT_EQ(steps.size(), 1u);
}

} // namespace
} // namespace gsp
