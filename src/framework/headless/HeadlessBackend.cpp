/*
 * Runs the framework on a virtual millisecond clock, with nothing drawn. Enabled timers sit in two
 * mirrored maps: one ordered by due time and scheduling sequence, and one keyed by timer to find
 * its slot. AdvanceTo pops the earliest entry, reschedules that timer, then fires it. Dialogs take
 * their answers from a queue and can let virtual time pass while they are open. Pointer input goes
 * to the form under the cursor, or to the form captured by the last button down; during a drag it
 * goes to the dragged form, and the drag runs on the caller's pump.
 */
#include "framework/headless/HeadlessBackend.h"

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "framework/TraceLines.h"

#include <algorithm>
#include <exception>

namespace gsp {

namespace {

// Longest step of virtual time that one processing of pending messages may take,
// so that loops polling the clock always end.
constexpr std::int64_t kProcessMessagesStep = 10;

} // namespace

THeadlessBackend::THeadlessBackend(std::ostream* trace, int screenWidth, int screenHeight)
    : m_trace(trace), m_screenWidth(screenWidth), m_screenHeight(screenHeight) {}

THeadlessBackend::~THeadlessBackend() = default;

// Each line is stamped with 'T' and the virtual time; only the sink is flushed after every line.
void THeadlessBackend::Trace(const std::string& line) {
    if (m_trace != nullptr) {
        *m_trace << 'T' << m_now << ' ' << line << '\n';
    }
    if (m_sink != nullptr) {
        *m_sink << 'T' << m_now << ' ' << line << '\n' << std::flush;
    }
}

std::int64_t THeadlessBackend::NextDue() const {
    return m_queue.empty() ? -1 : m_queue.begin()->first.Due;
}

// Removing the old slot first keeps at most one queue entry per timer; the rising sequence makes
// two timers due at the same time fire in the order they were scheduled.
void THeadlessBackend::Schedule(TTimer& timer, std::int64_t due) {
    Unschedule(timer);
    const Scheduled slot{due, ++m_sequence};
    m_timers[&timer] = slot;
    m_queue.emplace(slot, &timer);
}

// Does nothing for a timer that is not scheduled.
void THeadlessBackend::Unschedule(TTimer& timer) {
    const auto it = m_timers.find(&timer);
    if (it != m_timers.end()) {
        m_queue.erase(it->second);
        m_timers.erase(it);
    }
}

// The queue's head is read again on every pass because a handler may add, move or remove timers.
// For example, with an interval of 30, m_now 0 and Target 100, the timer fires at 30, 60 and 90,
// and the clock ends at 100.
void THeadlessBackend::AdvanceTo(std::int64_t target) {
    while (!m_queue.empty() && m_queue.begin()->first.Due <= target) {
        TTimer* next = m_queue.begin()->second;
        m_now = std::max(m_now, m_queue.begin()->first.Due);
        // The next period starts now, so that a timer whose handler runs a modal
        // loop can fire again inside it, as a message timer does.
        Schedule(*next, m_now + next->Interval());
        next->Fire();
    }
    m_now = std::max(m_now, target);
    // Idle: forms released outside any handler go now.
    Application().ProcessReleases();
}

// A disabled timer or one with a zero interval leaves the queue; any other change restarts its
// period from the current time.
void THeadlessBackend::TimerChanged(TTimer& timer) {
    if (timer.Enabled() && timer.Interval() > 0) {
        Schedule(timer, m_now + timer.Interval());
    } else {
        Unschedule(timer);
    }
}

void THeadlessBackend::TimerDestroyed(TTimer& timer) {
    Unschedule(timer);
}

void THeadlessBackend::FormCreated(TForm&) {}

void THeadlessBackend::FormChanged(TForm& form, TFormChange change) {
    const std::string line = FormChangeTraceLine(form, change);
    if (!line.empty()) {
        Trace(line);
    }
}

// Clearing these keeps later pointer events from reaching a destroyed form.
void THeadlessBackend::FormDestroyed(TForm& form) {
    if (m_capture == &form) {
        m_capture = nullptr;
    }
    if (m_dragged == &form) {
        m_dragged = nullptr;
    }
}

void THeadlessBackend::FormPainted(TForm&) {}

TModalResult THeadlessBackend::MessageDlg(const std::string& text, const std::string& caption,
                                          TMsgDlgType type, TMsgDlgButtons buttons) {
    // An empty queue answers with the dialog's default button; a queued button the dialog does not
    // offer falls back to that default.
    Answer answer{DialogDefaultAnswer(buttons), 0, {}};
    if (!m_answers.empty()) {
        answer = std::move(m_answers.front());
        m_answers.erase(m_answers.begin());
        if (!DialogOffers(buttons, answer.Button)) {
            answer.Button = DialogDefaultAnswer(buttons);
        }
    }
    Trace(DialogTraceLine(text, caption, type, buttons, answer.Button));
    if (answer.AfterMs > 0) {
        // Time passes while the dialog is open, so timers fire inside it.
        AdvanceBy(answer.AfterMs);
    }
    if (answer.BeforePress) {
        answer.BeforePress();
    }
    return answer.Button;
}

void THeadlessBackend::TitleChanged(const std::string& title) {
    Trace(TitleTraceLine(title));
}

void THeadlessBackend::Minimize() {
    Trace("minimize");
}

void THeadlessBackend::CursorChanged(TCursor cursor) {
    Trace(CursorTraceLine(cursor));
}

// Advances at most kProcessMessagesStep. At now 100: a timer due at 104 gives target 104, one due
// at 120 gives 110, and an overdue one at 95 gives 100.
void THeadlessBackend::ProcessMessages() {
    const std::int64_t due = NextDue();
    std::int64_t target = m_now + kProcessMessagesStep;
    if (due >= 0 && due < target) {
        target = std::max(due, m_now);
    }
    AdvanceTo(target);
}

// Jumps straight from one due time to the next.
void THeadlessBackend::RunMessageLoop() {
    while (!Application().Terminated()) {
        const std::int64_t due = NextDue();
        if (due < 0) {
            break; // nothing can ever happen again
        }
        AdvanceTo(due);
    }
}

bool THeadlessBackend::CursorPos(TPoint& point) const {
    point = m_cursor;
    return true;
}

// Coordinates are made form-relative for the shape test. A disabled form still hides the forms
// beneath it, so the point yields null.
TForm* THeadlessBackend::FormAt(int x, int y) const {
    const auto& forms = Application().Forms();
    // Stay-on-top forms lie above all others; within each band, later is higher.
    for (int band = 1; band >= 0; --band) {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            TForm* form = *it;
            if (form->StayOnTop() != (band == 1) || !form->Visible() || form->Released()) {
                continue;
            }
            if (form->ShapeContains(x - form->Left(), y - form->Top())) {
                return form->Enabled() ? form : nullptr;
            }
        }
    }
    return nullptr;
}

void THeadlessBackend::DragForm(TForm& form) {
    // A drag starts only while the left button is down, no other drag runs and a pump is set.
    if (m_dragged != nullptr || !m_leftDown || !m_pump) {
        return;
    }
    m_dragged = &form;
    // The loop ends with the left button's up, when the form is destroyed, when the
    // application terminates, or when no event is left to play.
    while (m_dragged == &form && !Application().Terminated() && m_pump()) {
    }
    m_dragged = nullptr;
    // The button's up went to the drag, so no form keeps the input.
    m_capture = nullptr;
}

void THeadlessBackend::MoveCursor(int x, int y) {
    const TPoint from = m_cursor;
    m_cursor = TPoint{x, y};
    if (m_dragged != nullptr) {
        TForm& form = *m_dragged;
        // Moves by the pointer's travel: from (10,10) to (15,12), the form moves by +5 and +2.
        form.SetBounds(form.Left() + x - from.X, form.Top() + y - from.Y, form.Width(),
                       form.Height());
        return;
    }
    TForm* form = m_capture != nullptr ? m_capture : FormAt(x, y);
    if (form != nullptr) {
        Application().DispatchMouseMove(*form, x - form->Left(), y - form->Top());
    }
}

void THeadlessBackend::ButtonDown(TMouseButton button) {
    if (m_dragged != nullptr) {
        return; // the drag holds the pointer
    }
    if (button == TMouseButton::Left) {
        m_leftDown = true;
    }
    TForm* form = FormAt(m_cursor.X, m_cursor.Y);
    // Set even when no form is hit, which clears the old capture.
    m_capture = form;
    if (form != nullptr) {
        Application().DispatchMouseDown(*form, button, m_cursor.X - form->Left(),
                                        m_cursor.Y - form->Top());
    }
}

void THeadlessBackend::ButtonUp(TMouseButton button) {
    if (button == TMouseButton::Left) {
        m_leftDown = false;
    }
    // A left up ends the drag here; this clears m_dragged, which stops DragForm's loop. Other
    // buttons are swallowed.
    if (m_dragged != nullptr) {
        if (button == TMouseButton::Left) {
            m_dragged = nullptr;
        }
        return;
    }
    TForm* form = m_capture != nullptr ? m_capture : FormAt(m_cursor.X, m_cursor.Y);
    m_capture = nullptr;
    if (form != nullptr) {
        Application().DispatchMouseUp(*form, button, m_cursor.X - form->Left(),
                                      m_cursor.Y - form->Top());
    }
}

} // namespace gsp
