#pragma once

// Headless backend: a complete, deterministic implementation of the framework on a
// virtual millisecond clock and a virtual screen.
// Supports: timers (fired in time order, re-entrantly from modal dialogs), modal
// dialogs answered from a queue, forms with bounds, z-order, stay-on-top, enabled
// state and shapes, painted surfaces, pointer moves and buttons routed to the
// topmost form under the pointer, the window drag (a modal loop fed by a pump),
// title, minimise, cursor, and the trace (printed, and copied to a sink).
// Lacks: nothing the core asks for; there is simply no real screen.

#include "framework/Backend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gsp {

class THeadlessBackend : public IFrameworkBackend {
public:
    // Trace lines go to Trace when it is not null.
    explicit THeadlessBackend(std::ostream* trace = nullptr, int screenWidth = 1024,
                              int screenHeight = 768);
    ~THeadlessBackend() override;

    // The virtual clock, in milliseconds since the run began.
    std::int64_t Now() const { return m_now; }
    // Lets time pass up to Target, firing every timer that falls due at its own time
    // and in time order. Time never runs backwards: a nested advance (a dialog kept
    // open by an answer) may already have passed Target.
    void AdvanceTo(std::int64_t target);
    void AdvanceBy(std::int64_t ms) { AdvanceTo(m_now + ms); }
    // Time at which the next enabled timer falls due, or -1.
    std::int64_t NextDue() const;

    struct Answer {
        TModalResult Button = TModalResult::OK;
        std::int64_t AfterMs = 0;
        std::function<void()> BeforePress; // runs just before the button is pressed
    };
    void QueueAnswer(Answer answer) { m_answers.push_back(std::move(answer)); }

    // Pointer and buttons, in screen coordinates, turned into the application's
    // Dispatch calls. The topmost visible form under the pointer gets them
    // (stay-on-top forms first, within the form's shape; a disabled form takes them
    // and does nothing); between a button's down and up the form that got the down
    // keeps them. While a form is dragged, a move moves it by the pointer's travel,
    // the left button's up ends the drag, and no form gets either.
    void MoveCursor(int x, int y);
    void ButtonDown(TMouseButton button);
    void ButtonUp(TMouseButton button);

    // What feeds a modal drag: plays one more input event (or wait) and returns
    // true, or returns false when no event is left. Without a pump a drag ends at
    // once.
    using Pump = std::function<bool()>;
    void SetPump(Pump pump) { m_pump = std::move(pump); }

    // IFrameworkBackend
    void TimerChanged(TTimer& timer) override;
    void TimerDestroyed(TTimer& timer) override;
    void FormCreated(TForm& form) override;
    void FormChanged(TForm& form, TFormChange change) override;
    void FormDestroyed(TForm& form) override;
    void FormPainted(TForm& form) override;
    void DragForm(TForm& form) override;
    TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons) override;
    void TitleChanged(const std::string& title) override;
    void Minimize() override;
    void CursorChanged(TCursor cursor) override;
    void ProcessMessages() override;
    void RunMessageLoop() override;
    int ScreenWidth() const override { return m_screenWidth; }
    int ScreenHeight() const override { return m_screenHeight; }
    bool CursorPos(TPoint& point) const override;
    void Trace(const std::string& line) override;
    void SetTraceSink(std::ostream* sink) override { m_sink = sink; }

private:
    struct Scheduled {
        std::int64_t Due = 0;
        std::uint64_t Sequence = 0;
        bool operator<(const Scheduled& other) const {
            return Due != other.Due ? Due < other.Due : Sequence < other.Sequence;
        }
    };
    void Schedule(TTimer& timer, std::int64_t due);
    void Unschedule(TTimer& timer);
    TForm* FormAt(int x, int y) const;

    std::ostream* m_trace;
    std::ostream* m_sink = nullptr;
    int m_screenWidth;
    int m_screenHeight;
    std::int64_t m_now = 0;
    std::uint64_t m_sequence = 0;
    // Enabled timers by when they fall due (ties in the order they were
    // scheduled), and each timer's slot, so that thousands of timers cost a
    // logarithmic step per firing.
    std::map<Scheduled, TTimer*> m_queue;
    std::map<TTimer*, Scheduled> m_timers;
    std::vector<Answer> m_answers;
    TPoint m_cursor;
    TForm* m_capture = nullptr; // form that got the last button down
    bool m_leftDown = false;
    TForm* m_dragged = nullptr; // form of the running drag
    Pump m_pump;
};

} // namespace gsp
