/*
 * Tests forms on the headless backend. A named form writes one trace line per visible change and
 * an unnamed one writes none. Show, hide and resize events fire after the change, and closing the
 * main form may terminate the application. A released form is deleted only once no handler is
 * running, at the next ProcessMessages or Reset. Mouse input goes to the topmost enabled form
 * under the pointer within its shape, in form coordinates, and a button-down captures input until
 * its up. Present copies only the part of a bitmap that falls inside the form.
 */
#include "framework/Form.h"

#include "framework/Timer.h"

#include "HeadlessFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gsp {
namespace {

using test::Lines;

using HeadlessForms = test::HeadlessTest;

// Every visible change of a named form is one trace line.
TEST_F(HeadlessForms, NamedFormsTraceWhatTheyDoOnScreen) {
    // The form is owned by nobody here; the Release and the ProcessMessages at the end delete it.
    auto& form = *new TForm("MAIN");
    form.SetBounds(10, 20, 300, 200);
    form.SetBounds(10, 20, 300, 200); // no change, no line
    // Showing writes both a show line with the bounds and a front line; the later SetVisible(true)
    // on a visible form writes nothing.
    form.Show();
    form.SetVisible(true);
    backend.AdvanceBy(40);
    form.SetStayOnTop(true);
    form.SetEnabled(false);
    form.SetEnabled(false);
    // The shape line gives the number of rectangles: 2 here, 0 for the empty region that follows.
    form.SetRegion({{0, 0, 10, 10}, {5, 10, 20, 30}});
    form.SetRegion({});
    form.SetWidth(-5); // taken as 0
    form.SendToBack();
    form.BringToFront();
    form.Hide();
    form.Hide();
    form.Release();
    // A second Release writes nothing more; the form is released once.
    form.Release();
    EXPECT_EQ(TakeTrace(), (Lines{
                               "T0 window MAIN bounds 10 20 300 200",
                               "T0 window MAIN show 10 20 300 200",
                               "T0 window MAIN front",
                               "T40 window MAIN ontop 1",
                               "T40 window MAIN enabled 0",
                               "T40 window MAIN shape 2",
                               "T40 window MAIN shape 0",
                               "T40 window MAIN bounds 10 20 0 200",
                               "T40 window MAIN back",
                               "T40 window MAIN front",
                               "T40 window MAIN hide",
                               "T40 window MAIN released",
                           }));
    Application().ProcessMessages(); // deletes it
}

TEST_F(HeadlessForms, UnnamedFormsTraceNothing) {
    // A form built without a name leaves the trace empty for every change, including its release.
    auto* form = new TForm();
    form->SetBounds(1, 2, 3, 4);
    form->Show();
    form->SetStayOnTop(true);
    form->SetEnabled(false);
    form->SetRegion({{0, 0, 1, 1}});
    form->SendToBack();
    form->Hide();
    form->Release();
    Application().ProcessMessages();
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(HeadlessForms, ShowAndResizeEventsFollowTheChange) {
    TForm form("F");
    Lines events;
    form.OnShow = [&] { events.push_back("show " + std::to_string(form.Visible())); };
    form.OnHide = [&] { events.push_back("hide " + std::to_string(form.Visible())); };
    form.OnResize = [&] { events.push_back("resize " + std::to_string(form.Width())); };
    // Setting 50x50 fires the resize, and OnShow and OnHide already see the new Visible value.
    form.SetBounds(0, 0, 50, 50);
    form.SetLeft(10); // a move is no resize
    form.Show();
    form.Hide();
    EXPECT_EQ(events, (Lines{"resize 50", "show 1", "hide 0"}));
}

TEST_F(HeadlessForms, CloseOfTheMainFormTerminatesUnlessTheCloseQuerySaysNo) {
    TForm main("MAIN");
    TForm other("OTHER");
    Application().SetMainForm(&main);
    main.Show();
    other.Show();
    TakeTrace();

    bool allow = false;
    int queries = 0;
    // Only closing the main form asks this query; canClose false keeps the form shown and the
    // application running.
    main.OnCloseQuery = [&](bool& canClose) {
        ++queries;
        canClose = allow;
    };
    main.Close();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(main.Visible());

    other.Close(); // any other form hides
    EXPECT_FALSE(other.Visible());
    EXPECT_FALSE(Application().Terminated());

    allow = true;
    main.Close();
    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(Application().Terminated());
    // The only line is OTHER's hide: the allowed close of MAIN terminates without hiding it.
    EXPECT_EQ(TakeTrace(), (Lines{"T0 window OTHER hide"}));
}

// A form that tells when it is really gone.
class TrackedForm : public TForm {
public:
    TrackedForm(const std::string& name, bool& gone) : TForm(name), m_gone(gone) {}
    ~TrackedForm() override { m_gone = true; }

private:
    // Refers to the caller's flag, which must outlive the form.
    bool& m_gone;
};

TEST_F(HeadlessForms, ReleaseWaitsUntilNoHandlerRuns) {
    bool gone = false;
    // Timeline: outer fires at 100 and opens a dialog answered after 200, so it closes at 300.
    // Inner fires at 150 inside that dialog and releases the form. The form still exists when the
    // dialog closes, and is deleted only after the outer handler returns.
    auto* form = new TrackedForm("W", gone);
    TTimer outer;
    TTimer inner;
    outer.SetInterval(100);
    inner.SetInterval(150);
    Lines events;
    // The outer handler waits in a dialog; a timer inside it releases the form.
    outer.OnTimer = [&] {
        // Disabling first keeps outer from firing again at 200 and 300 while its dialog waits.
        outer.SetEnabled(false);
        Application().MessageDlg("wait", "", TMsgDlgType::None, TMsgDlgButtons::OK);
        events.push_back(std::string("dialog closed, gone ") + (gone ? "1" : "0"));
    };
    inner.OnTimer = [&] {
        inner.SetEnabled(false);
        // The release line is traced at once at T150, though the deletion waits for the outer
        // handler.
        form->Release();
        events.push_back(std::string("released, gone ") + (gone ? "1" : "0"));
    };
    backend.QueueAnswer({TModalResult::OK, 200, {}});
    backend.AdvanceTo(400);
    EXPECT_EQ(events, (Lines{"released, gone 0", "dialog closed, gone 0"}));
    EXPECT_TRUE(gone);
    EXPECT_EQ(TakeTrace(),
              (Lines{R"(T100 dialog none "" "wait" OK -> OK)", "T150 window W released"}));
}

TEST_F(HeadlessForms, ReleaseFromAMouseHandlerDeletesWhenTheHandlerReturns) {
    bool gone = false;
    // ButtonDown must return with the form deleted, though the handler itself still saw it alive.
    auto* form = new TrackedForm("W", gone);
    form->SetBounds(0, 0, 100, 100);
    form->Show();
    bool goneInHandler = true;
    form->OnMouseDown = [&](TMouseButton, int, int) {
        form->Release();
        goneInHandler = gone;
    };
    backend.MoveCursor(10, 10);
    backend.ButtonDown(TMouseButton::Left);
    EXPECT_FALSE(goneInHandler);
    EXPECT_TRUE(gone);
    backend.ButtonUp(TMouseButton::Left); // its capture went with it
}

TEST_F(HeadlessForms, ReleasedFormsGoAtTheNextMessagesOrAtReset) {
    bool first = false;
    bool second = false;
    bool third = false;
    (new TrackedForm("A", first))->Release();
    (new TrackedForm("B", second))->Release();
    auto* direct = new TrackedForm("C", third);
    direct->Release();
    // Deleting a released form directly is expected to work; ProcessMessages then deletes only A
    // and B.
    delete direct; // deleted by its owner before the release came
    EXPECT_TRUE(third);
    EXPECT_FALSE(first);
    Application().ProcessMessages();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);

    bool pending = false;
    (new TrackedForm("D", pending))->Release();
    // Reset also deletes forms whose release is still pending.
    Application().Reset();
    EXPECT_TRUE(pending);
}

// Three forms on the screen, and a log of the input each one gets.
class HeadlessMouse : public test::HeadlessTest {
protected:
    // The layout is TOP at 150,0 100x100, BACK at 0,0 200x200 and FRONT at 100,100 200x200. FRONT
    // is shown after BACK, so it lies above it. Each handler logs the form's name, the event, the
    // button's numeric value and the point relative to the form.
    HeadlessMouse() {
        // TOP is shown first but stays on top of the later ones.
        top.SetBounds(150, 0, 100, 100);
        top.SetStayOnTop(true);
        back.SetBounds(0, 0, 200, 200);
        front.SetBounds(100, 100, 200, 200);
        for (TForm* form : {&top, &back, &front}) {
            form->Show();
            const std::string name = form->TraceName();
            form->OnMouseMove = [this, name](int x, int y) {
                input.push_back(name + " move " + std::to_string(x) + " " + std::to_string(y));
            };
            form->OnMouseDown = [this, name](TMouseButton button, int x, int y) {
                input.push_back(name + " down" + std::to_string(static_cast<int>(button)) + " " +
                                std::to_string(x) + " " + std::to_string(y));
            };
            form->OnMouseUp = [this, name](TMouseButton button, int x, int y) {
                input.push_back(name + " up" + std::to_string(static_cast<int>(button)) + " " +
                                std::to_string(x) + " " + std::to_string(y));
            };
        }
    }

    // Moves there and returns who got the move ("" for nobody).
    std::string MoveTo(int x, int y) {
        // Clearing first means only this move's entries count; the last entry names the receiver.
        input.clear();
        backend.MoveCursor(x, y);
        return input.empty() ? "" : input.back();
    }

    TForm top{"TOP"};
    TForm back{"BACK"};
    TForm front{"FRONT"};
    Lines input;
};

TEST_F(HeadlessMouse, TheTopmostVisibleFormUnderThePointerWithinItsShapeGetsIt) {
    struct Case {
        const char* setup;
        int x;
        int y;
        std::string receiver;
    };
    // Worked cases: 150,150 lies on BACK and FRONT, and FRONT wins with local 50,50. 299,299 is
    // FRONT's last pixel, while 300,300 is outside, so right and bottom edges are exclusive. With
    // the shape, 180,180 is FRONT-local 80,80, outside its 50x50 shape, so BACK gets it.
    const std::vector<Case> cases = {
        {"", 50, 50, "BACK move 50 50"},
        {"", 150, 150, "FRONT move 50 50"},
        {"", 160, 50, "TOP move 10 50"},
        {"", 299, 299, "FRONT move 199 199"},
        {"", 300, 300, ""},
        {"", -1, 0, ""},
        {"shape", 120, 120, "FRONT move 20 20"},
        {"shape", 180, 180, "BACK move 180 180"},
        {"shape", 250, 250, ""},
        {"hide top", 160, 50, "BACK move 160 50"},
        {"back to back", 150, 150, "BACK move 150 150"},
        {"disable front", 150, 150, ""}, // a disabled form takes it and does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setup << " " << c.x << "," << c.y);
        const std::string setup = c.setup;
        if (setup == "shape") {
            front.SetRegion({{0, 0, 50, 50}});
        } else if (setup == "hide top") {
            top.Hide();
        } else if (setup == "back to back") {
            front.SendToBack();
        } else if (setup == "disable front") {
            front.SetEnabled(false);
        }
        EXPECT_EQ(MoveTo(c.x, c.y), c.receiver);
        // Back to the first arrangement.
        top.Show();
        front.SetRegion({});
        front.SetEnabled(true);
        front.BringToFront();
    }
}

TEST_F(HeadlessMouse, AReleasedFormGetsNoMoreInput) {
    auto* cover = new TForm("COVER");
    // COVER spans 140 to 159, so 150,150 is its local 10,10.
    cover->SetBounds(140, 140, 20, 20);
    cover->Show();
    cover->OnMouseMove = [this](int x, int y) {
        input.push_back("COVER move " + std::to_string(x) + " " + std::to_string(y));
    };
    EXPECT_EQ(MoveTo(150, 150), "COVER move 10 10");
    cover->Release();
    // Once released, COVER no longer takes input even before ProcessMessages deletes it, and FRONT
    // beneath gets the move.
    EXPECT_EQ(MoveTo(151, 151), "FRONT move 51 51");
    Application().ProcessMessages();
    EXPECT_EQ(MoveTo(150, 150), "FRONT move 50 50");
}

TEST_F(HeadlessMouse, TheFormThatGotTheButtonDownGetsEverythingUntilTheUp) {
    backend.MoveCursor(120, 120);
    input.clear();
    // The down at 120,120 is FRONT's 20,20 with Right as 1. Until the up, FRONT gets every event
    // in its own coordinates, for example 50-100 = -50 over BACK.
    backend.ButtonDown(TMouseButton::Right);
    backend.MoveCursor(50, 50);   // over BACK
    backend.MoveCursor(400, 400); // over nothing
    backend.ButtonUp(TMouseButton::Right);
    backend.MoveCursor(50, 50);
    EXPECT_EQ(input, (Lines{"FRONT down1 20 20", "FRONT move -50 -50", "FRONT move 300 300",
                            "FRONT up1 300 300", "BACK move 50 50"}));

    // A down over nothing captures nothing.
    input.clear();
    backend.MoveCursor(500, 500);
    // A down over nothing logs nothing, and the later up goes to BACK under the pointer as
    // ordinary input.
    backend.ButtonDown(TMouseButton::Left);
    backend.MoveCursor(50, 50);
    backend.ButtonUp(TMouseButton::Left);
    EXPECT_EQ(input, (Lines{"BACK move 50 50", "BACK up0 50 50"}));
}

TEST_F(HeadlessMouse, ExceptionsFromAHandlerAreShownAndInputGoesOn) {
    Application().SetTitle("Launcher");
    back.OnMouseDown = [](TMouseButton, int, int) { throw std::runtime_error("Bad click"); };
    backend.MoveCursor(50, 50);
    input.clear();
    TakeTrace();
    // The throwing down handler logs nothing; its exception becomes an error box, and the
    // following up still reaches BACK.
    backend.ButtonDown(TMouseButton::Left);
    backend.ButtonUp(TMouseButton::Left);
    EXPECT_EQ(input, (Lines{"BACK up0 50 50"}));
    EXPECT_EQ(TakeTrace(), (Lines{R"(T0 dialog error "Launcher" "Bad click." OK -> OK)"}));
}

TEST_F(HeadlessForms, PresentCopiesTheVisiblePartOnly) {
    TForm form;
    form.SetBounds(0, 0, 4, 3);
    TBitmap source(2, 2);
    source.SetPixel(0, 0, 0x111111);
    source.SetPixel(1, 0, 0x222222);
    source.SetPixel(0, 1, 0x333333);
    source.SetPixel(1, 1, 0x444444);
    struct Case {
        int x;
        int y;
        std::vector<std::pair<TPoint, std::uint32_t>> pixels; // all others stay black
    };
    // For example, at -1,-1 only source pixel 1,1 lands in the 4x3 surface, at 0,0; at 3,-1 source
    // 0,1 lands at 3,0. At 4,0 and -2,0 nothing overlaps.
    const std::vector<Case> cases = {
        {0, 0, {{{0, 0}, 0x111111}, {{1, 0}, 0x222222}, {{0, 1}, 0x333333}, {{1, 1}, 0x444444}}},
        {-1, -1, {{{0, 0}, 0x444444}}},
        {3, 2, {{{3, 2}, 0x111111}}},
        {3, -1, {{{3, 0}, 0x333333}}},
        {4, 0, {}},
        {100, 1, {}},
        {-2, 0, {}},
        {-100, -100, {}},
        {-100, 0, {}},
        {0, 3, {}},
        {1, -50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Presenting a fresh 4x3 bitmap at the origin resets the surface to the blank state that
        // expected starts from.
        form.Present(TBitmap(4, 3), 0, 0);
        form.Present(source, c.x, c.y);
        TBitmap expected(4, 3);
        for (const auto& [point, pixel] : c.pixels) {
            expected.SetPixel(point.X, point.Y, pixel);
        }
        EXPECT_TRUE(form.Surface() == expected);
    }
}

} // namespace
} // namespace gsp
