// The event rules the framework core owns, whatever backend delivers the events:
// handlers run on a copy, under the dispatch guard, with escaping exceptions shown,
// and released forms go only when the outermost handler has returned.

#include "framework/Application.h"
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

using CoreDispatch = test::HeadlessTest;

// A form that tells when it is really gone.
class TrackedForm : public TForm {
public:
    TrackedForm(const std::string& name, bool& gone) : TForm(name), m_gone(gone) {}
    ~TrackedForm() override { m_gone = true; }

private:
    bool& m_gone;
};

TEST_F(CoreDispatch, AHandlerMayDeleteItsOwnForm) {
    // The handler's captured state must outlive the form that held the handler; a
    // sanitizer build reports the use after free if the handler is not copied first.
    auto* form = new TForm("W");
    const std::string note = "still here after the form went";
    std::string seen;
    form->OnMouseDown = [form, note, &seen](TMouseButton, int, int) {
        delete form;
        seen = note;
    };
    Application().DispatchMouseDown(*form, TMouseButton::Left, 1, 2);
    EXPECT_EQ(seen, note);
    EXPECT_TRUE(Application().Forms().empty());
}

TEST_F(CoreDispatch, AnExceptionFromAnyInputHandlerIsShownInTheErrorBox) {
    Application().SetTitle("Disc");
    TForm form("W");
    form.OnMouseDown = [](TMouseButton, int, int) { throw std::runtime_error("Down failed"); };
    form.OnMouseMove = [](int, int) { throw std::runtime_error("Move failed."); };
    form.OnMouseUp = [](TMouseButton, int, int) { throw std::runtime_error(""); };
    TakeTrace();
    Application().DispatchMouseDown(form, TMouseButton::Right, 0, 0);
    Application().DispatchMouseMove(form, 0, 0);
    Application().DispatchMouseUp(form, TMouseButton::Right, 0, 0);
    EXPECT_EQ(TakeTrace(), (Lines{
                               R"(T0 dialog error "Disc" "Down failed." OK -> OK)",
                               R"(T0 dialog error "Disc" "Move failed." OK -> OK)",
                               R"(T0 dialog error "Disc" "." OK -> OK)",
                           }));
    EXPECT_EQ(Application().DispatchDepth(), 0);
}

TEST_F(CoreDispatch, AFormWithoutAHandlerIgnoresTheInput) {
    TForm form("W");
    Application().DispatchMouseDown(form, TMouseButton::Left, 0, 0);
    Application().DispatchMouseMove(form, 0, 0);
    Application().DispatchMouseUp(form, TMouseButton::Left, 0, 0);
    EXPECT_EQ(Application().DispatchDepth(), 0);
}

TEST_F(CoreDispatch, AReleaseWaitsForTheOutermostHandler) {
    bool gone = false;
    auto* victim = new TrackedForm("VICTIM", gone);
    TForm outer("OUTER");
    TForm inner("INNER");
    Lines events;
    inner.OnMouseMove = [&](int, int) {
        victim->Release();
        events.push_back(std::string("inner released, gone ") + (gone ? "1" : "0"));
    };
    outer.OnMouseDown = [&](TMouseButton, int, int) {
        Application().DispatchMouseMove(inner, 0, 0);
        events.push_back(std::string("inner returned, gone ") + (gone ? "1" : "0"));
    };
    Application().DispatchMouseDown(outer, TMouseButton::Left, 0, 0);
    EXPECT_EQ(events, (Lines{"inner released, gone 0", "inner returned, gone 0"}));
    EXPECT_TRUE(gone);
}

// A tick is the one call a backend makes for a timer: the core releases what the
// tick released, unless the tick runs inside another handler.
TEST_F(CoreDispatch, ATimerTickReleasesTheFormsItsHandlerReleased) {
    bool gone = false;
    auto* form = new TrackedForm("W", gone);
    TTimer timer;
    timer.OnTimer = [&] { form->Release(); };
    timer.Fire();
    EXPECT_TRUE(gone);

    bool nestedGone = false;
    auto* nested = new TrackedForm("N", nestedGone);
    timer.OnTimer = [&] { nested->Release(); };
    TForm host("HOST");
    bool goneAfterTick = true;
    host.OnMouseDown = [&](TMouseButton, int, int) {
        timer.Fire();
        goneAfterTick = nestedGone;
    };
    Application().DispatchMouseDown(host, TMouseButton::Left, 0, 0);
    EXPECT_FALSE(goneAfterTick);
    EXPECT_TRUE(nestedGone);
}

TEST_F(CoreDispatch, ATimerMayDestroyItselfInItsHandler) {
    auto timer = std::make_unique<TTimer>();
    int ticks = 0;
    timer->OnTimer = [&] {
        ++ticks;
        timer.reset();
    };
    timer->Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer, nullptr);
}

// Records what the core tells the backend about forms, tracing as usual.
class RecordingBackend : public THeadlessBackend {
public:
    explicit RecordingBackend(std::ostream* trace) : THeadlessBackend(trace) {}
    void FormCreated(TForm& form) override {
        Calls.push_back("created " + form.TraceName());
        THeadlessBackend::FormCreated(form);
    }
    void FormChanged(TForm& form, TFormChange change) override {
        if (change == TFormChange::Cursor) {
            Calls.push_back("cursor " + form.TraceName() + " " +
                            std::to_string(static_cast<int>(form.Cursor())));
        }
        THeadlessBackend::FormChanged(form, change);
    }
    Lines Calls;
};

class CoreBackendCalls : public test::HeadlessTest {
protected:
    CoreBackendCalls() : recording(&trace) { Application().SetBackend(&recording); }
    ~CoreBackendCalls() override { Application().SetBackend(&backend); }
    RecordingBackend recording;
};

TEST_F(CoreBackendCalls, NewFormsAndCursorChangesReachTheBackend) {
    TForm form("W");
    form.SetCursor(TCursor::Wait);
    form.SetCursor(TCursor::Wait); // no change, no call
    form.SetCursor(TCursor::Arrow);
    EXPECT_EQ(recording.Calls, (Lines{"created W", "cursor W 2", "cursor W 1"}));
    // A form's cursor is no trace line; the application-wide one is.
    EXPECT_TRUE(TakeTrace().empty());
    Application().SetCursor(TCursor::Wait);
    Application().SetCursor(TCursor::Arrow);
    EXPECT_EQ(TakeTrace(), (Lines{"T0 cursor wait", "T0 cursor arrow"}));
}

} // namespace
} // namespace gsp
