/*
 * Binds a borderless form and its sprite view to script procedures: the constructor routes form,
 * view and timer events into private handlers, which run script procedures through CallEvent.
 * CallEvent counts nesting in one counter shared by every window and holds a dispatch guard, so a
 * window released by its own procedure outlives the call. Handlers re-check Released after any
 * step that can run script code or pump messages. One timer closes the window after CloseAfter;
 * the other polls the cursor for a missed exit and re-centres.
 */
#include "window/WindowClass.h"

#include "base/Exception.h"
#include "framework/Application.h"
#include "interpreter/Interpreter.h"
#include "platform/Stopwatch.h"
#include "window/ScriptObjects.h"

#include <cmath>

namespace gsp {

namespace {

// Event calls running now, across all windows (there is one GUI thread).
int s_eventNesting = 0;

} // namespace

TWindow::TWindow(TInterpreter& interpreter, const std::string& windowName)
    : TForm(windowName), SpriteView(this), FormShaper(this), Interpreter(&interpreter),
      WindowName(windowName) {
    SpriteView.SetColor(clBlack);
    SpriteView.SetPageToShow(0);
    SpriteView.SetFramesPerSecond(TSpriteView::kDefaultFramesPerSecond);
    SpriteView.PixelFormat = TPixelFormat::Device;
    SpriteView.ShowMasterClock = false;
    SpriteView.DragStartHorizontalDistance = 8;
    SpriteView.DragStartVerticalDistance = 8;
    // Each view handler passes on only the sprite, the hotspot flag and the colour; button, shift
    // and coordinates are dropped.
    SpriteView.OnClick = [this](TSpriteView&, TShiftState, TSprite* sprite, bool hotSpot,
                                TColor color) { SpriteViewClick(sprite, hotSpot, color); };
    SpriteView.OnMouseDown = [this](TSpriteView&, TMouseButton, TShiftState, int, int,
                                    TSprite* sprite, bool hotSpot,
                                    TColor color) { SpriteViewMouseDown(sprite, hotSpot, color); };
    SpriteView.OnMouseMove = [this](TSpriteView&, TShiftState, int, int, TSprite* sprite,
                                    bool hotSpot,
                                    TColor color) { SpriteViewMouseMove(sprite, hotSpot, color); };
    SpriteView.OnMouseUp = [this](TSpriteView&, TMouseButton, TShiftState, int, int,
                                  TSprite* sprite, bool hotSpot,
                                  TColor color) { SpriteViewMouseUp(sprite, hotSpot, color); };

    // Off until SetCloseAfter gives it a length and a show starts it.
    CloseTimer.SetEnabled(false);
    CloseTimer.SetInterval(1000);
    CloseTimer.OnTimer = [this] { CloseTimerTimer(); };
    MouseExitFixTimer.SetEnabled(false);
    MouseExitFixTimer.SetInterval(kMouseExitCheckMs);
    MouseExitFixTimer.OnTimer = [this] { MouseExitFixTimerTimer(); };

    OnResize = [this] { FormResize(); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    OnMouseDown = [this](TMouseButton button, int x, int y) { FormMouseDown(button, x, y); };
    OnMouseMove = [this](int x, int y) { FormMouseMove(x, y); };
    OnMouseUp = [this](TMouseButton button, int x, int y) { FormMouseUp(button, x, y); };

    // FormCreate. The view made its first frame at its default size; a hidden
    // window keeps none, so that many hidden windows cost little memory.
    UpdateViewSize();
    SpriteView.Render();
}

TWindow::~TWindow() = default;

void TWindow::SetKeepCentered(bool keepCentered) {
    m_keepCentered = keepCentered;
    UpdateMouseExitTimer();
}

bool TWindow::CallEvent(const std::string& name, bool topLevel) {
    if (name.empty() || Released()) {
        return false;
    }
    TScriptProcedure* proc = Interpreter->FindProcedure(name);
    if (proc == nullptr) {
        return false;
    }
    // Checked before the count goes up: with 100 calls already running the next one throws, so at
    // most kMaxEventNesting run at once.
    if (s_eventNesting >= kMaxEventNesting) {
        throw Exception("Too many nested events: " + name + " was not run");
    }
    // Counted as a running handler, so that forms released by the procedure are
    // destroyed only after the outermost handler has returned.
    const TDispatchGuard guard;
    ++s_eventNesting;
    // Its destructor runs even when the procedure throws, keeping the counter balanced for later
    // events.
    struct TLeave {
        ~TLeave() { --s_eventNesting; }
    } leave;
    Interpreter->CallProcedure(proc, topLevel);
    return true;
}

THotSpot* TWindow::FindHotSpot(const TSprite* sprite, TColor color) const {
    if (Released()) {
        return nullptr;
    }
    // A linear scan of every registry entry, matching the graphic by pointer identity and the
    // colour exactly.
    for (const auto& [name, object] : Interpreter->Objects().Entries()) {
        auto* spot = dynamic_cast<THotSpot*>(object);
        if (spot != nullptr && spot->Graphic == sprite && spot->Color == color) {
            return spot;
        }
    }
    return nullptr;
}

void TWindow::UpdateViewSize() {
    SpriteView.SetBounds(0, 0, ClientWidth(), ClientHeight());
    if (Visible()) {
        SpriteView.Render();
        SpriteView.Paint();
    }
}

void TWindow::SetCloseAfter(std::int32_t ms) {
    if (ms > 0) {
        CloseTimer.SetEnabled(false);
        CloseTimer.SetInterval(static_cast<std::uint32_t>(ms));
        // A hidden window keeps the timer off; FormShow starts it later because CloseAfter is
        // stored below.
        CloseTimer.SetEnabled(Visible());
    } else {
        CloseTimer.SetEnabled(false);
    }
    CloseAfter = ms;
}

void TWindow::Center() {
    const int width = Width();
    const int height = Height();
    // Integer halving: a 500-wide window on a 1920-wide screen goes to left 710; a window wider
    // than the screen gets a negative left.
    SetBounds((Application().ScreenWidth() - width) / 2,
              (Application().ScreenHeight() - height) / 2, width, height);
}

void TWindow::Drag() {
    const TDispatchGuard guard;
    if (Released() || m_keepCentered) {
        return;
    }
    DragMove();
}

void TWindow::PoshHide() {
    const TDispatchGuard guard;
    if (Released()) {
        return;
    }
    // Hidden and inactive, the view draws no frames while the form shrinks.
    SpriteView.SetVisible(false);
    SpriteView.SetActive(false);
    const int width = Width();
    const int height = Height();
    const int top = Top();
    const int left = Left();
    TStopwatch stopwatch;
    stopwatch.Reset();
    stopwatch.Start();
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    do {
        // F is the elapsed fraction of 400 ms: at 200 ms a 400 by 300 window at (100, 100) gets
        // position (200, 175) and size 200 by 150, staying centred.
        const double f = static_cast<double>(stopwatch.ElapsedMilliseconds()) / kPoshHideMs;
        SetBounds(left + static_cast<int>(std::trunc(halfWidth * f)),
                  top + static_cast<int>(std::trunc(halfHeight * f)),
                  static_cast<int>(std::trunc((1 - f) * width)),
                  static_cast<int>(std::trunc((1 - f) * height)));
        // Pumping messages lets paints and script events run, and those may release the window or
        // end the application, hence the check right after.
        Application().ProcessMessages();
        if (Released() || Application().Terminated()) {
            return; // the window is going away: nothing left to animate
        }
    } while (stopwatch.ElapsedMilliseconds() < kPoshHideMs);
    // Hide raises FormHide and so the script's _Hide, which may show the window again or release
    // it.
    Hide();
    Application().ProcessMessages();
    if (Released()) {
        return;
    }
    SetWidth(width);
    SetHeight(height);
    SetTop(top);
    SetLeft(left);
    SpriteView.SetVisible(true);
    // A window shown again meanwhile animates; a hidden one does no frame work.
    SpriteView.SetActive(Visible());
}

void TWindow::FormResize() {
    UpdateViewSize();
}

void TWindow::FormShow() {
    const TDispatchGuard guard;
    if (Released()) {
        return;
    }
    // The view takes the client size before it becomes active, so its first frame has the right
    // size.
    UpdateViewSize();
    SpriteView.SetActive(true);
    CallEvent(WindowName + "_Show", true);
    // _Show may have hidden or released the window, so both are checked before the countdown
    // starts.
    if (CloseAfter > 0 && Visible() && !Released()) {
        // Every show starts a full countdown.
        CloseTimer.SetEnabled(false);
        CloseTimer.SetEnabled(true);
    }
}

void TWindow::FormHide() {
    const TDispatchGuard guard;
    if (Released()) {
        return;
    }
    // Stopped before _Hide so that a hidden window never closes itself by the timer.
    CloseTimer.SetEnabled(false);
    CallEvent(WindowName + "_Hide", true);
    // The hide procedure may have shown the window again.
    SpriteView.SetActive(Visible());
}

void TWindow::CloseTimerTimer() {
    const TDispatchGuard guard;
    CloseTimer.SetEnabled(false);
    if (!Released()) {
        Close();
    }
}

void TWindow::MouseExitFixTimerTimer() {
    const TDispatchGuard guard;
    if (Released()) {
        MouseExitFixTimer.SetEnabled(false);
        return;
    }
    TPoint point;
    if (Application().GetCursorPos(point)) {
        // Both edges count as inside.
        const bool inside = point.X >= Left() && point.X <= Left() + Width() && point.Y >= Top() &&
                            point.Y <= Top() + Height();
        if (!inside) {
            // Once the script asked to stop, no new call starts.
            if (!MouseOverName.empty() && !Interpreter->StopRequested) {
                CallEvent(MouseOverName + "_MouseExit", true);
            }
            // Cleared even when no exit call ran, so that UpdateMouseExitTimer can switch the
            // timer off.
            MouseOverName.clear();
        }
    }
    if (m_keepCentered && !Released()) {
        Center();
    }
    UpdateMouseExitTimer();
}

void TWindow::UpdateMouseExitTimer() {
    MouseExitFixTimer.SetEnabled(!Released() && (!MouseOverName.empty() || m_keepCentered));
}

} // namespace gsp
