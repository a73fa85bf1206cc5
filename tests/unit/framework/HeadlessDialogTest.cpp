/*
 * Tests the headless backend's message dialogs. Each MessageDlg call writes one trace line when it
 * opens, naming the icon, the caption, the text, the offered buttons and the answer. The answer
 * comes from the backend's queue of answers, or from a default when nothing usable is queued. A
 * queued answer carries a result, a time to stay open and an optional callback run just before the
 * press. Timers keep firing while a dialog waits, so a dialog opened from a timer takes the next
 * queued answer. The file also covers the error box of ShowException and the application-wide
 * title, minimize and cursor lines.
 */
#include "framework/Timer.h"

#include "HeadlessFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gsp {
namespace {

using test::Lines;
using Buttons = TMsgDlgButtons;
using Result = TModalResult;

using HeadlessDialogs = test::HeadlessTest;

TEST_F(HeadlessDialogs, AnswersComeFromTheQueueOrTheDefault) {
    struct Case {
        Buttons buttons;
        // None is never queued itself; it tells the loop below to leave the queue untouched.
        Result queued; // None: nothing queued
        Result result;
    };
    // For example, OKCancel with nothing queued gives Cancel, and RetryCancel with OK queued also
    // gives Cancel, since OK is not offered there.
    const std::vector<Case> cases = {
        // Without an answer: Cancel when offered, else OK.
        {Buttons::OK, Result::None, Result::OK},
        {Buttons::OKCancel, Result::None, Result::Cancel},
        {Buttons::RetryCancel, Result::None, Result::Cancel},
        {Buttons::OK, Result::OK, Result::OK},
        {Buttons::OKCancel, Result::OK, Result::OK},
        {Buttons::OKCancel, Result::Cancel, Result::Cancel},
        {Buttons::RetryCancel, Result::Retry, Result::Retry},
        {Buttons::RetryCancel, Result::Cancel, Result::Cancel},
        // An answer the dialog does not offer gives the default.
        {Buttons::OK, Result::Cancel, Result::OK},
        {Buttons::OK, Result::Retry, Result::OK},
        {Buttons::OKCancel, Result::Retry, Result::Cancel},
        {Buttons::RetryCancel, Result::OK, Result::Cancel},
    };
    for (const Case& c : cases) {
        // The buttons' numeric value and the queued answer's name mark which row failed.
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.buttons) << " " << ModalResultName(c.queued));
        if (c.queued != Result::None) {
            backend.QueueAnswer({c.queued, 0, {}});
        }
        EXPECT_EQ(Application().MessageDlg("T", "C", TMsgDlgType::None, c.buttons), c.result);
        const Lines lines = TakeTrace();
        // ASSERT ends the whole test here, so lines[0] below is never read from an empty vector.
        ASSERT_EQ(lines.size(), 1u);
        // Only the answer at the end of the line is checked; the full format is covered by the
        // next test.
        EXPECT_TRUE(lines[0].ends_with(std::string(" -> ") + ModalResultName(c.result)))
            << lines[0];
    }
}

TEST_F(HeadlessDialogs, TraceLineNamesIconCaptionTextButtonsAndAnswer) {
    // The clock moves first, so every line below carries T42; no dialog here waits, so the time
    // stays put.
    backend.AdvanceBy(42);
    backend.QueueAnswer({Result::Retry, 0, {}});
    // The text is the first argument and the caption the second, yet the trace prints the caption
    // first. Only this dialog has a queued answer; the others take defaults, for example Cancel
    // for OKCancel.
    Application().MessageDlg("Insert the disc", "Disc", TMsgDlgType::Warning, Buttons::RetryCancel);
    // Each quote in the caption and text is written as \" and each backslash as \\, so the quoted
    // fields stay unambiguous.
    Application().MessageDlg("Path \"C:\\Games\\\" not found", "Say \"hi\"", TMsgDlgType::Error,
                             Buttons::OK);
    Application().MessageDlg("", "", TMsgDlgType::Information, Buttons::OKCancel);
    Application().MessageDlg("x", "y", TMsgDlgType::None, Buttons::OK);
    EXPECT_EQ(TakeTrace(),
              (Lines{
                  R"(T42 dialog warning "Disc" "Insert the disc" Retry,Cancel -> Retry)",
                  R"(T42 dialog error "Say \"hi\"" "Path \"C:\\Games\\\" not found" OK -> OK)",
                  R"(T42 dialog info "" "" OK,Cancel -> Cancel)",
                  R"(T42 dialog none "y" "x" OK -> OK)",
              }));
}

// The line is written when the dialog opens; time passes while it stays open, and
// the drive change (or whatever the answer carries) happens just before the press.
TEST_F(HeadlessDialogs, AnswersAreTakenInOrderAndMayKeepTheDialogOpen) {
    TTimer timer;
    // Dialog A waits 250 with this 100 interval, so the timer ticks at 100 and 200 before the
    // press callback runs at 250.
    timer.SetInterval(100);
    Lines events;
    timer.OnTimer = [&] { events.push_back("tick@" + std::to_string(backend.Now())); };
    // The fields are the result, the time to stay open, and a callback run just before the press.
    backend.QueueAnswer(
        {Result::Retry, 250, [&] { events.push_back("press@" + std::to_string(backend.Now())); }});
    backend.QueueAnswer({Result::Cancel, 0, {}});

    EXPECT_EQ(Application().MessageDlg("A", "", TMsgDlgType::None, Buttons::RetryCancel),
              Result::Retry);
    EXPECT_EQ(Application().MessageDlg("B", "", TMsgDlgType::None, Buttons::RetryCancel),
              Result::Cancel);
    // No tick at 300: dialog B opens at 250 and its answer waits 0.
    EXPECT_EQ(events, (Lines{"tick@100", "tick@200", "press@250"}));
    EXPECT_EQ(TakeTrace(), (Lines{R"(T0 dialog none "" "A" Retry,Cancel -> Retry)",
                                  R"(T250 dialog none "" "B" Retry,Cancel -> Cancel)"}));
}

// A dialog opened by a timer inside another open dialog takes the next answer.
TEST_F(HeadlessDialogs, NestedDialogsTakeTheNextAnswer) {
    TTimer timer;
    timer.SetInterval(100);
    // The outer dialog opens at 0 and waits 300. At 100 this handler opens the inner dialog, which
    // takes the second queued answer and closes at 150.
    timer.OnTimer = [&] {
        // Disabling first keeps the timer from opening more dialogs at 200 while the outer one
        // still waits.
        timer.SetEnabled(false);
        Application().MessageDlg("inner", "", TMsgDlgType::None, Buttons::OKCancel);
    };
    backend.QueueAnswer({Result::OK, 300, {}});
    backend.QueueAnswer({Result::OK, 50, {}});
    Application().MessageDlg("outer", "", TMsgDlgType::None, Buttons::OKCancel);
    EXPECT_EQ(TakeTrace(), (Lines{R"(T0 dialog none "" "outer" OK,Cancel -> OK)",
                                  R"(T100 dialog none "" "inner" OK,Cancel -> OK)"}));
    // The clock ends at 300, not 350: the outer wait counts from when it opened, so the inner
    // dialog's 50 falls inside it.
    EXPECT_EQ(backend.Now(), 300);
}

TEST_F(HeadlessDialogs, ErrorBoxShowsTheMessageWithAFullStopUnderTheTitle) {
    Application().SetTitle(" ");
    // The error box adds a full stop to the message, uses the application title as its caption,
    // and offers only OK.
    Application().ShowException(std::runtime_error("Couldn't gain ownership of Mutex"));
    EXPECT_EQ(TakeTrace(),
              (Lines{R"(T0 title " ")",
                     R"(T0 dialog error " " "Couldn't gain ownership of Mutex." OK -> OK)"}));
}

TEST_F(HeadlessDialogs, ApplicationWideEffectsAreTraced) {
    Application().SetTitle("Quote \" and \\");
    Application().Minimize();
    Application().SetCursor(TCursor::Wait);
    // A repeated cursor writes no line, and Default is traced as "arrow".
    Application().SetCursor(TCursor::Wait);
    Application().SetCursor(TCursor::Default);
    EXPECT_EQ(TakeTrace(), (Lines{R"(T0 title "Quote \" and \\")", "T0 minimize", "T0 cursor wait",
                                  "T0 cursor arrow"}));
}

} // namespace
} // namespace gsp
