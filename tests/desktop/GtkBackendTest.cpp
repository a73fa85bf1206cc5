// The GTK backend on a virtual X display: windows, shapes and stacking checked on
// screenshots, clicks and drags made with xdotool, timers and modal dialogs.

#include "DesktopScreen.h"

#include "framework/Application.h"
#include "framework/DesktopBackend.h"
#include "framework/Form.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gsp {
namespace {

using test::Settle;
using test::Shell;
using test::TScreenShot;
using test::WaitFor;

// Colours as 0xRRGGBB, the layout TScreenShot::Pixel returns; they fill the forms' bitmaps and are
// also the expected screenshot values, so shown pixels compare to them directly.
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;

// A shown form of one colour.
std::unique_ptr<TForm> MakeForm(const std::string& name, TRect bounds, std::uint32_t pixel) {
    // Bounds arrive as left, top, right, bottom and become width and height: {50, 40, 250, 140}
    // gives a 200 by 100 window at (50, 40), filled with the one colour.
    auto form = std::make_unique<TForm>(name);
    form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    TBitmap frame(bounds.Width(), bounds.Height());
    std::fill(frame.Pixels(), frame.Pixels() + bounds.Width() * bounds.Height(), pixel);
    form->Present(frame, 0, 0);
    form->Show();
    return form;
}

struct TClick {
    std::string Form;
    TMouseButton Button;
    int X;
    int Y;
    bool operator==(const TClick&) const = default;
};

// Records the mouse downs and ups forms get.
struct TInputLog {
    std::vector<TClick> Downs;
    std::vector<TClick> Ups;
    // Replaces the form's down and up handlers; both lambdas keep this, so the log has to live as
    // long as the form can call them.
    void Watch(TForm& form, const std::string& name) {
        form.OnMouseDown = [this, name](TMouseButton b, int x, int y) {
            Downs.push_back({name, b, x, y});
        };
        form.OnMouseUp = [this, name](TMouseButton b, int x, int y) {
            Ups.push_back({name, b, x, y});
        };
    }
};

class GtkBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Reset();
        // Away from every window, so that no test starts with the pointer over one.
        Shell("xdotool mousemove 1000 750");
        // A green form under everything: any point of 0..499 by 0..399 that no test form covers
        // reads kGreen, and clicks that miss a shape land on it at screen coordinates.
        m_backdrop = MakeForm("BACK", {0, 0, 500, 400}, kGreen);
        m_backdrop->SendToBack();
    }
    void TearDown() override {
        m_backdrop.reset();
        Settle(50);
    }

    std::unique_ptr<TForm> m_backdrop;
};

TEST_F(GtkBackendTest, WindowsShowAtTheirBoundsWithTheirShapesAndStacking) {
    // The region is in client coordinates, so the L's right part covers screen x 150..249 only for
    // y 40..89.
    auto shaped = MakeForm("SHAPED", {50, 40, 250, 140}, kRed);
    // An L: the whole left half, and the top half of the right half.
    shaped->SetRegion({{0, 0, 100, 100}, {100, 0, 200, 50}});
    // A 10 by 10 yellow patch presented at client (20, 20) covers screen 70..79 by 60..69, where
    // the first step checks (75, 65).
    TBitmap square(10, 10);
    std::fill(square.Pixels(), square.Pixels() + 100, kYellow);
    shaped->Present(square, 20, 20);
    // Made after SHAPED and so above it; (130, 80) lies in both forms and in the L's left half.
    auto other = MakeForm("OTHER", {120, 70, 200, 130}, kBlue);

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        std::vector<std::pair<TPoint, std::uint32_t>> Expect;
    };
    // Steps run in order on the same forms, each seeing what the earlier ones left. In "moved",
    // SetBounds takes left, top, width, height, so the patch lands at (320, 220) and covers (325,
    // 225); in "whole-again", (450, 270) is client (150, 70), outside the former L, and turns red
    // once the region is cleared.
    const std::vector<TStep> steps = {
        {"shown",
         [] {},
         {{{50, 40}, kRed},
          {{49, 60}, kGreen},    // just left of the window
          {{75, 65}, kYellow},   // the bitmap presented at (20, 20)
          {{200, 60}, kRed},     // the right half's upper part
          {{200, 120}, kGreen},  // inside the bounds, outside the shape
          {{130, 80}, kBlue},    // the later form lies above
          {{250, 60}, kGreen}}}, // just right of the window
        {"front", [&] { shaped->BringToFront(); }, {{{130, 80}, kRed}}},
        {"ontop", [&] { other->SetStayOnTop(true); }, {{{130, 80}, kBlue}}},
        {"front-below-ontop", [&] { shaped->BringToFront(); }, {{{130, 80}, kBlue}}},
        {"hidden", [&] { other->Hide(); }, {{{130, 80}, kRed}}},
        {"moved",
         [&] { shaped->SetBounds(300, 200, 200, 100); },
         {{{75, 65}, kGreen}, {{300, 200}, kRed}, {{325, 225}, kYellow}}},
        {"whole-again", [&] { shaped->SetRegion({}); }, {{{450, 270}, kRed}}},
    };
    for (const TStep& step : steps) {
        step.Do();
        const TScreenShot shot(std::string("stacking-") + step.Name);
        ASSERT_TRUE(shot.Valid());
        for (const auto& [point, pixel] : step.Expect) {
            EXPECT_EQ(shot.Pixel(point.X, point.Y), pixel)
                << step.Name << " at " << point.X << ',' << point.Y;
        }
    }
}

TEST_F(GtkBackendTest, ClicksReachTheFormUnderThePointerInClientCoordinates) {
    auto shaped = MakeForm("SHAPED", {50, 40, 250, 140}, kRed);
    shaped->SetRegion({{0, 0, 100, 100}, {100, 0, 200, 50}});
    TInputLog log;
    log.Watch(*shaped, "SHAPED");
    log.Watch(*m_backdrop, "BACK");
    std::vector<TPoint> moves;
    shaped->OnMouseMove = [&](int x, int y) { moves.push_back({x, y}); };
    Settle();

    struct TCase {
        const char* Command;
        TClick Expected;
    };
    // Expected points are screen minus the form's origin (50, 40): (200, 60) is client (150, 20)
    // and (60, 130) is client (10, 90). The miss at (200, 120) reaches the backdrop at origin (0,
    // 0), so its point is unchanged.
    const std::vector<TCase> cases = {
        {"mousemove 200 60 click 1", {"SHAPED", TMouseButton::Left, 150, 20}},
        {"mousemove 200 120 click 1", {"BACK", TMouseButton::Left, 200, 120}}, // outside the shape
        {"mousemove 51 41 click 3", {"SHAPED", TMouseButton::Right, 1, 1}},
        {"mousemove 60 130 click 2", {"SHAPED", TMouseButton::Middle, 10, 90}},
    };
    for (const TCase& c : cases) {
        log.Downs.clear();
        log.Ups.clear();
        ASSERT_TRUE(Shell(std::string("xdotool ") + c.Command));
        // Waits on the up because it comes last; xdotool's return does not mean the form has
        // handled the events yet.
        ASSERT_TRUE(WaitFor([&] { return !log.Ups.empty(); })) << c.Command;
        EXPECT_EQ(log.Downs, std::vector<TClick>{c.Expected}) << c.Command;
        EXPECT_EQ(log.Ups, std::vector<TClick>{c.Expected}) << c.Command;
    }
    // (150, 20) is where the first case's mousemove put the pointer, so SHAPED also saw it as a
    // move in client coordinates.
    EXPECT_NE(std::find(moves.begin(), moves.end(), TPoint{150, 20}), moves.end());

    // A disabled form swallows clicks: neither it nor the form below gets them.
    shaped->SetEnabled(false);
    log.Downs.clear();
    ASSERT_TRUE(Shell("xdotool mousemove 60 60 click 1"));
    // No event is awaited since none should come; a fixed wait gives the click time to arrive.
    // Both forms log into the same Downs, so its emptiness covers the backdrop as well.
    Settle(300);
    EXPECT_TRUE(log.Downs.empty());
}

TEST_F(GtkBackendTest, PointerPositionAndScreenSize) {
    EXPECT_EQ(Application().ScreenWidth(), 1024);
    EXPECT_EQ(Application().ScreenHeight(), 768);
    ASSERT_TRUE(Shell("xdotool mousemove 321 123"));
    TPoint point;
    ASSERT_TRUE(WaitFor([&] { return Application().GetCursorPos(point) && point.X == 321; }));
    EXPECT_EQ(point, (TPoint{321, 123}));
}

TEST_F(GtkBackendTest, DragMovesTheFormWithThePointerUntilTheButtonIsReleased) {
    auto form = MakeForm("DRAGGED", {300, 250, 400, 330}, kRed);
    TInputLog log;
    log.Watch(*form, "DRAGGED");
    bool dragEnded = false;
    // This replaces the down handler Watch set, so only Ups is logged; dragEnded is set only after
    // DragMove returns, so the wait below lasts as long as the drag.
    form->OnMouseDown = [&](TMouseButton, int, int) {
        form->DragMove();
        dragEnded = true;
    };
    Settle();
    // The whole gesture plays in the background while the drag's own loop runs.
    ASSERT_TRUE(Shell("xdotool mousemove 320 260 mousedown 1 sleep 0.3 mousemove 350 280 "
                      "sleep 0.3 mousemove 380 300 sleep 0.3 mouseup 1 &"));
    ASSERT_TRUE(WaitFor([&] { return dragEnded; }, 10000));
    // The pointer went from (320, 260) to (380, 300), a shift of (60, 40), so the 100 by 80 form
    // moves from (300, 250) to (360, 290).
    EXPECT_EQ(form->BoundsRect(), (TRect{360, 290, 460, 370}));
    Settle(200);
    EXPECT_TRUE(log.Ups.empty()) << "the drag takes the button's up";
    const TScreenShot shot("dragged");
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(shot.Pixel(365, 295), kRed);
    EXPECT_EQ(shot.Pixel(305, 255), kGreen);
    EXPECT_EQ(shot.Pixel(459, 369), kRed);
}

TEST_F(GtkBackendTest, FormReleasedInItsOwnClickGoesOnceTheHandlerReturns) {
    // The unique_ptr lets go of the form, so the test's scope no longer ends it; its removal is
    // left to Release and the application.
    auto* form = MakeForm("GONE", {100, 100, 200, 200}, kBlue).release();
    bool stillThereAfterRelease = false;
    form->OnMouseDown = [&](TMouseButton, int, int) {
        form->Release();
        // Checked inside the handler, right after Release: at that point the form must still be
        // among the application's forms.
        stillThereAfterRelease =
            std::find(Application().Forms().begin(), Application().Forms().end(), form) !=
            Application().Forms().end();
    };
    Settle();
    ASSERT_TRUE(Shell("xdotool mousemove 150 150 click 1"));
    ASSERT_TRUE(WaitFor([&] { return Application().Forms().size() == 1; }));
    EXPECT_TRUE(stillThereAfterRelease);
    const TScreenShot shot("released");
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(shot.Pixel(150, 150), kGreen);
}

// Presses a button of the open message dialog once Ready is true; records what the
// dialog showed.
struct TDialogAnswerer {
    std::function<bool()> Ready = [] { return true; };
    // The id handed to gtk_dialog_response; the cases use GTK_RESPONSE_DELETE_EVENT for a dialog
    // closed without a button.
    int Response = GTK_RESPONSE_OK;
    std::string Title;
    std::string Text;
    GtkMessageType Type = GTK_MESSAGE_OTHER;
    std::vector<std::string> Buttons;
    TTimer Timer;

    // Polls every 20 ms from construction, so the answerer must be built before MessageDlg blocks;
    // its ticks come from the loop that runs inside the modal dialog.
    TDialogAnswerer() {
        Timer.SetInterval(20);
        Timer.OnTimer = [this] { Answer(); };
    }
    void Answer() {
        GList* toplevels = gtk_window_list_toplevels();
        GtkWidget* dialog = nullptr;
        for (GList* it = toplevels; it != nullptr; it = it->next) {
            if (GTK_IS_MESSAGE_DIALOG(it->data) && gtk_widget_get_visible(GTK_WIDGET(it->data))) {
                dialog = GTK_WIDGET(it->data);
            }
        }
        g_list_free(toplevels);
        if (dialog == nullptr || !Ready()) {
            return;
        }
        Title = gtk_window_get_title(GTK_WINDOW(dialog));
        gchar* text = nullptr;
        // g_object_get hands back a copy of the text that the caller frees; the message type goes
        // straight into Type.
        g_object_get(dialog, "text", &text, "message-type", &Type, nullptr);
        Text = text != nullptr ? text : "";
        g_free(text);
        // The buttons from left to right, as the user sees them.
        std::vector<std::pair<int, std::string>> placed;
        // Looks up the OK, Retry (id 1 in these cases) and Cancel buttons; absent ones return null
        // and are skipped.
        for (const int response : {int{GTK_RESPONSE_OK}, 1, int{GTK_RESPONSE_CANCEL}}) {
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
            if (button != nullptr) {
                int x = 0;
                int y = 0;
                gtk_widget_translate_coordinates(button, dialog, 0, 0, &x, &y);
                placed.emplace_back(x, gtk_button_get_label(GTK_BUTTON(button)));
            }
        }
        std::sort(placed.begin(), placed.end());
        for (const auto& [x, label] : placed) {
            Buttons.push_back(label);
        }
        // Ends the dialog with Response, then stops polling so the dialog is answered only once.
        gtk_dialog_response(GTK_DIALOG(dialog), Response);
        Timer.SetEnabled(false);
    }
};

TEST_F(GtkBackendTest, DialogsShowWhatIsAskedAndAnswerWithThePressedButton) {
    struct TCase {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int Response;
        GtkMessageType ExpectedType;
        std::vector<std::string> ExpectedButtons;
        TModalResult Expected;
    };
    // Labels keep GTK's mnemonic underscores; Cancel sits left of Retry, and OK left of Cancel.
    const std::vector<TCase> cases = {
        {TMsgDlgType::Error,
         TMsgDlgButtons::OK,
         GTK_RESPONSE_OK,
         GTK_MESSAGE_ERROR,
         {"_OK"},
         TModalResult::OK},
        {TMsgDlgType::Warning,
         TMsgDlgButtons::RetryCancel,
         1,
         GTK_MESSAGE_WARNING,
         {"_Cancel", "_Retry"},
         TModalResult::Retry},
        {TMsgDlgType::Information,
         TMsgDlgButtons::OKCancel,
         GTK_RESPONSE_CANCEL,
         GTK_MESSAGE_INFO,
         {"_OK", "_Cancel"},
         TModalResult::Cancel},
        // Closed without a button: Cancel where offered, else OK.
        {TMsgDlgType::None,
         TMsgDlgButtons::RetryCancel,
         GTK_RESPONSE_DELETE_EVENT,
         GTK_MESSAGE_OTHER,
         {"_Cancel", "_Retry"},
         TModalResult::Cancel},
        {TMsgDlgType::None,
         TMsgDlgButtons::OK,
         GTK_RESPONSE_DELETE_EVENT,
         GTK_MESSAGE_OTHER,
         {"_OK"},
         TModalResult::OK},
    };
    for (const TCase& c : cases) {
        TDialogAnswerer answerer;
        answerer.Response = c.Response;
        // An 8-bit text as scripts write it: "é" in Windows-1252.
        const TModalResult result =
            Application().MessageDlg("Insert the disc caf\xE9", "Caption", c.Type, c.Buttons);
        EXPECT_EQ(result, c.Expected);
        EXPECT_EQ(answerer.Title, "Caption");
        // The dialog must show UTF-8, where the one byte 0xE9 becomes the two bytes 0xC3 0xA9.
        EXPECT_EQ(answerer.Text, "Insert the disc caf\xC3\xA9");
        EXPECT_EQ(answerer.Type, c.ExpectedType);
        EXPECT_EQ(answerer.Buttons, c.ExpectedButtons);
    }
}

TEST_F(GtkBackendTest, TimersFireOnTheLoopAndAgainInsideTheirOwnDialogs) {
    TTimer timer;
    timer.SetInterval(25);
    int ticks = 0;
    int ticksInsideDialog = 0;
    bool inDialog = false;
    TModalResult result = TModalResult::None;
    TDialogAnswerer answerer;
    answerer.Ready = [&] { return ticksInsideDialog >= 5; };
    timer.OnTimer = [&] {
        ++ticks;
        if (inDialog) {
            ++ticksInsideDialog;
            return;
        }
        // On the third tick the handler opens a modal dialog and blocks in it; ticks of this same
        // timer that come meanwhile re-enter the handler and only count, since inDialog is set.
        if (ticks == 3) {
            inDialog = true;
            result = Application().MessageDlg("Wait", "Timer", TMsgDlgType::Information,
                                              TMsgDlgButtons::OK);
            inDialog = false;
        }
    };
    // Three ticks before the dialog, at least five inside it, the rest after it closed.
    ASSERT_TRUE(WaitFor([&] { return ticks >= 10 && result == TModalResult::OK; }, 10000));
    EXPECT_GE(ticksInsideDialog, 5);

    // A disabled timer stays quiet; enabling it again restarts it.
    timer.SetEnabled(false);
    const int before = ticks;
    Settle(200);
    EXPECT_EQ(ticks, before);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks > before; }));
}

TEST_F(GtkBackendTest, ProcessMessagesHandlesWhatIsPendingAndReturns) {
    TTimer busy;
    busy.SetInterval(1);
    int ticks = 0;
    busy.OnTimer = [&] { ++ticks; };
    // Sleeping 20 ms leaves the 1 ms timer overdue before ProcessMessages is called.
    g_usleep(20000);
    // A 1 ms timer is always due again; the call must still return.
    Application().ProcessMessages();
    EXPECT_GE(ticks, 1);
}

} // namespace
} // namespace gsp

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::unique_ptr<gsp::IFrameworkBackend> backend = gsp::CreateDesktopBackend();
    if (!backend) {
        std::cout << "skipped: no display\n";
        // 77 is the exit code that Automake and Meson test harnesses count as skipped.
        return 77;
    }
    gsp::Application().SetBackend(backend.get());
    const int result = RUN_ALL_TESTS();
    gsp::Application().SetBackend(nullptr);
    return result;
}
