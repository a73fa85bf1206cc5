// The Win32 backend under Wine on a virtual X display. What the backend did is read
// back through Win32 calls (window rectangles and styles, the z-order, regions,
// pixels of the window, the message box's controls, the cursor), never from the
// backend's own tables. Input is made with SendInput.

#include "framework/Application.h"
#include "framework/DesktopBackend.h"
#include "framework/Form.h"
#include "framework/Timer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gsp {
namespace {

// Colours as 0xRRGGBB, the layout WindowPixel returns after reordering GetPixel's bytes.
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// Handles messages until Done is true or TimeoutMs passed; returns Done().
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    // Pumps through Application().ProcessMessages, so the backend's own dispatch handles every
    // message the tests wait on; the 5 ms sleep keeps the poll from spinning.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        Application().ProcessMessages();
        ::Sleep(5);
    }
    return true;
}

void Settle(int ms = 150) {
    // A condition that never holds makes this run the full ms while messages keep flowing.
    WaitFor([] { return false; }, ms);
}

// EnumThreadWindows callback: the LPARAM carries the vector being filled, and TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The top-level windows of this thread.
std::vector<HWND> ThreadWindows() {
    // Only windows of the calling thread are listed, which covers the forms and any message box
    // opened from this thread.
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The native window that shows Form: a window of this thread whose user data is
// the form.
HWND WindowOf(const TForm& form) {
    for (HWND window : ThreadWindows()) {
        // Matched by a GWLP_USERDATA value equal to the form's address; nullptr when no window
        // carries it.
        if (::GetWindowLongPtrA(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(&form)) {
            return window;
        }
    }
    return nullptr;
}

// A shown form of one colour.
std::unique_ptr<TForm> MakeForm(const std::string& name, TRect bounds, std::uint32_t pixel) {
    auto form = std::make_unique<TForm>(name);
    // Bounds arrive as left, top, right, bottom and become width and height: {50, 40, 250, 140}
    // gives 200 by 100 at (50, 40). The bitmap fills the whole client area, so every pixel of the
    // form shows the one colour.
    form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    TBitmap frame(bounds.Width(), bounds.Height());
    std::fill(frame.Pixels(), frame.Pixels() + bounds.Width() * bounds.Height(), pixel);
    form->Present(frame, 0, 0);
    form->Show();
    return form;
}

TRect RectOf(const RECT& r) {
    // TRect is built from left, top, right, bottom, the same fields as RECT, so system rectangles
    // compare field by field with the expected TRects.
    return TRect{r.left, r.top, r.right, r.bottom};
}

TRect WindowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return RectOf(r);
}

// 0xRRGGBB of a pixel of the window, read from its device context.
std::uint32_t WindowPixel(HWND window, int x, int y) {
    // GetDC gives the window's client area, so the point is in client coordinates and the colour
    // is what that window shows there.
    HDC dc = ::GetDC(window);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    // CLR_INVALID comes back for a point outside the clipping region; it maps to 0xFFFFFFFF, which
    // no RGB colour equals.
    if (c == CLR_INVALID) {
        return 0xFFFFFFFF;
    }
    // COLORREF keeps red in the low byte (0x00BBGGRR); the macros pull each channel out so the
    // result is 0xRRGGBB, e.g. pure red 0x000000FF becomes 0xFF0000.
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// The place of Window in the system's z-order: 0 is the topmost window.
int ZIndex(HWND window) {
    // Counts the top-level windows from the top via GW_HWNDNEXT; -1 when the window is not among
    // them. Only comparisons between indexes are used, since other windows can sit in between.
    int index = 0;
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT), ++index) {
        if (w == window) {
            return index;
        }
    }
    return -1;
}

bool IsTopmost(HWND window) {
    return (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The rectangles of the window's region, or of no region: an empty list and
// the region type GetWindowRgn gave (ERROR when the window has none).
std::vector<TRect> WindowRegion(HWND window, int& type) {
    // GetWindowRgn copies into an existing region, so an empty one is made first, and it is
    // deleted at the end whatever the outcome.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // Region coordinates are relative to the window's top-left corner, which for these frameless
    // forms is also the client origin.
    type = ::GetWindowRgn(window, region);
    std::vector<TRect> rects;
    if (type != ERROR) {
        // Called with no buffer, GetRegionData returns the byte count it needs.
        const DWORD size = ::GetRegionData(region, 0, nullptr);
        std::vector<std::uint8_t> block(size);
        auto* data = reinterpret_cast<RGNDATA*>(block.data());
        // Rectangles are read only when the buffer holds at least the header and the second call
        // filled all of it; nCount of them follow the header in Buffer.
        if (size >= sizeof(RGNDATAHEADER) && ::GetRegionData(region, size, data) == size) {
            const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i) {
                rects.push_back(RectOf(r[i]));
            }
        }
    }
    ::DeleteObject(region);
    return rects;
}

bool RegionContains(HWND window, int x, int y) {
    // Also false when the window has no region at all, so this only probes shaped windows.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    const bool inside = ::GetWindowRgn(window, region) != ERROR && ::PtInRegion(region, x, y);
    ::DeleteObject(region);
    return inside;
}

// Mouse input as the hardware gives it, in screen pixels.
void SendMouse(DWORD flags, int x = 0, int y = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // Only moves carry coordinates; button events act wherever the pointer already is.
    if ((flags & MOUSEEVENTF_MOVE) != 0) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute input spans 0..65535 across the screen, and the +32768 aims at the pixel's
        // centre: on a 1024 wide screen x = 512 gives (512 * 65536 + 32768) / 1024 = 32800, half a
        // pixel (32 units) past the pixel's left edge at 32768.
        input.mi.dx = (x * 65536 + 32768) / ::GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (y * 65536 + 32768) / ::GetSystemMetrics(SM_CYSCREEN);
    }
    ::SendInput(1, &input, sizeof input);
}

void MoveMouse(int x, int y) {
    SendMouse(MOUSEEVENTF_MOVE, x, y);
}

// One mouse event as a handler reported it; the defaulted == lets whole logs compare with expected
// vectors.
struct TClick {
    std::string Form;
    TMouseButton Button;
    int X;
    int Y;
    bool operator==(const TClick&) const = default;
};

// Records the mouse input forms get.
struct TInputLog {
    std::vector<TClick> Downs;
    std::vector<TClick> Ups;
    std::vector<TClick> Moves;
    // Replaces all three handlers of the form; the lambdas keep this, so the log has to outlive
    // the form's calls to them.
    void Watch(TForm& form, const std::string& name) {
        form.OnMouseDown = [this, name](TMouseButton b, int x, int y) {
            Downs.push_back({name, b, x, y});
        };
        form.OnMouseUp = [this, name](TMouseButton b, int x, int y) {
            Ups.push_back({name, b, x, y});
        };
        form.OnMouseMove = [this, name](int x, int y) {
            Moves.push_back({name, TMouseButton::Left, x, y});
        };
    }
};

class Win32BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application().Reset();
        MoveMouse(1000, 750); // away from every window
        // Green backdrop under every other form: points of 0..499 by 0..399 that no form covers,
        // and clicks that miss a shape, land on it.
        m_backdrop = MakeForm("BACK", {0, 0, 500, 400}, kGreen);
        m_backdrop->SendToBack();
        // Gives the backdrop's window time to appear before a test reads the window state.
        Settle(50);
    }
    void TearDown() override {
        m_backdrop.reset();
        // A test may point the trace at its own local stream; clearing it here stops the backend
        // writing there once that stream is gone.
        Application().Backend().SetTraceSink(nullptr);
        Settle(50);
    }

    std::unique_ptr<TForm> m_backdrop;
};

TEST_F(Win32BackendTest, FormsArePopupsWithoutFrameAtTheirExactBounds) {
    auto form = MakeForm("MAIN", {50, 40, 250, 140}, kRed);
    HWND window = WindowOf(*form);
    ASSERT_NE(window, nullptr);
    // A frameless popup makes the window rectangle and the client area the same size, which the
    // per-step checks below rely on.
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU), 0);
    EXPECT_EQ(::GetWindowLongA(window, GWL_EXSTYLE) &
                  (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE),
              0);

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        TRect Bounds;
        bool Visible;
    };
    // SetBounds takes left, top, width, height, so (300, 200, 120, 80) ends at (420, 280). The
    // hidden steps show bounds still apply to a hidden window, and (-20, -10) shows negative
    // positions are kept as given.
    const std::vector<TStep> steps = {
        {"shown", [] {}, {50, 40, 250, 140}, true},
        {"moved", [&] { form->SetBounds(300, 200, 120, 80); }, {300, 200, 420, 280}, true},
        {"hidden", [&] { form->Hide(); }, {300, 200, 420, 280}, false},
        {"moved-hidden", [&] { form->SetBounds(-20, -10, 60, 50); }, {-20, -10, 40, 40}, false},
        {"shown-again", [&] { form->Show(); }, {-20, -10, 40, 40}, true},
    };
    for (const TStep& step : steps) {
        step.Do();
        // Lets pending messages run before the window is read back.
        Settle(30);
        EXPECT_EQ(WindowRect(window), step.Bounds) << step.Name;
        RECT client{};
        ::GetClientRect(window, &client);
        // The client area must match the whole window at every step, so the popup never gains a
        // frame.
        EXPECT_EQ(RectOf(client), (TRect{0, 0, step.Bounds.Width(), step.Bounds.Height()}))
            << step.Name;
        EXPECT_EQ(::IsWindowVisible(window) != FALSE, step.Visible) << step.Name;
    }
}

TEST_F(Win32BackendTest, ZOrderStayOnTopAndEnabledFollowTheForms) {
    // Shown in order A, B, C, so each later form starts above the earlier ones.
    auto a = MakeForm("A", {10, 10, 110, 110}, kRed);
    auto b = MakeForm("B", {20, 20, 120, 120}, kBlue);
    auto c = MakeForm("C", {30, 30, 130, 130}, kRed);
    HWND wa = WindowOf(*a);
    HWND wb = WindowOf(*b);
    HWND wc = WindowOf(*c);
    HWND back = WindowOf(*m_backdrop);

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        std::vector<HWND> TopToBottom;
        std::vector<bool> Topmost; // of A, B, C
    };
    // Steps build on one another. Sending C back puts it below the backdrop too; making B
    // stay-on-top lifts it above A; bringing A forward keeps it below the stay-on-top B; showing
    // the already shown C raises it to just under B; and clearing B's stay-on-top keeps its place
    // until C is brought above it.
    const std::vector<TStep> steps = {
        {"shown", [] {}, {wc, wb, wa, back}, {false, false, false}},
        {"a-front", [&] { a->BringToFront(); }, {wa, wc, wb, back}, {false, false, false}},
        {"c-back", [&] { c->SendToBack(); }, {wa, wb, back, wc}, {false, false, false}},
        {"b-ontop", [&] { b->SetStayOnTop(true); }, {wb, wa, back, wc}, {false, true, false}},
        // Sent to the back, a stay-on-top form still stays above the others.
        {"b-back-stays-ontop", [&] { b->SendToBack(); }, {wb, wa, back, wc}, {false, true, false}},
        {"a-front-below-ontop",
         [&] { a->BringToFront(); },
         {wb, wa, back, wc},
         {false, true, false}},
        {"c-shown-below-ontop", [&] { c->Show(); }, {wb, wc, wa, back}, {false, true, false}},
        {"b-normal", [&] { b->SetStayOnTop(false); }, {wb, wc, wa, back}, {false, false, false}},
        {"c-front", [&] { c->BringToFront(); }, {wc, wb, wa, back}, {false, false, false}},
    };
    for (const TStep& step : steps) {
        step.Do();
        Settle(20);
        // Only neighbours in the expected list are compared, so unrelated windows may lie between
        // them.
        for (std::size_t i = 1; i < step.TopToBottom.size(); ++i) {
            EXPECT_LT(ZIndex(step.TopToBottom[i - 1]), ZIndex(step.TopToBottom[i]))
                << step.Name << ": window " << i - 1 << " above window " << i;
        }
        // WS_EX_TOPMOST must follow SetStayOnTop exactly: only on B, and only while set.
        EXPECT_EQ(IsTopmost(wa), step.Topmost[0]) << step.Name;
        EXPECT_EQ(IsTopmost(wb), step.Topmost[1]) << step.Name;
        EXPECT_EQ(IsTopmost(wc), step.Topmost[2]) << step.Name;
    }

    // Enabling follows each form on its own; disabling B leaves A enabled.
    b->SetEnabled(false);
    EXPECT_FALSE(::IsWindowEnabled(wb));
    EXPECT_TRUE(::IsWindowEnabled(wa));
    b->SetEnabled(true);
    EXPECT_TRUE(::IsWindowEnabled(wb));
}

TEST_F(Win32BackendTest, RegionsAreTheFormsRectanglesExactly) {
    // 200 by 100 at (100, 100), so region point (x, y) is screen (100 + x, 100 + y), as the
    // WindowFromPoint checks below use.
    auto form = MakeForm("SHAPED", {100, 100, 300, 200}, kRed);
    HWND window = WindowOf(*form);
    ASSERT_NE(window, nullptr);
    struct TCase {
        const char* Name;
        std::vector<TRect> Rects;
        int Type;
        std::vector<TPoint> Inside;
        std::vector<TPoint> Outside;
    };
    // Rectangles in the system's own order (bands from top to bottom, left to
    // right inside a band), so that the region reads back as it was given.
    const std::vector<TCase> cases = {
        {"one",
         {{10, 20, 50, 60}},
         SIMPLEREGION,
         {{10, 20}, {49, 59}},
         {{9, 20}, {50, 59}, {0, 0}}},
        {"L",
         {{0, 0, 200, 50}, {0, 50, 100, 100}},
         COMPLEXREGION,
         {{150, 10}, {50, 75}, {199, 49}},
         {{150, 75}, {100, 50}}},
        {"gap",
         {{0, 0, 40, 100}, {60, 0, 100, 100}},
         COMPLEXREGION,
         {{39, 50}, {60, 50}},
         {{40, 50}, {59, 50}, {150, 50}}},
        {"no-area", {TRect{}}, NULLREGION, {}, {{0, 0}, {100, 50}}},
    };
    // Right and bottom edges lie outside: {10, 20, 50, 60} holds (49, 59) but not (50, 59), and
    // the gap case leaves x 40..59 out. The no-area case, one empty rectangle, must give an empty
    // region rather than none.
    for (const TCase& c : cases) {
        form->SetRegion(c.Rects);
        Settle(20);
        int type = 0;
        const std::vector<TRect> read = WindowRegion(window, type);
        EXPECT_EQ(type, c.Type) << c.Name;
        // An empty region reads back no rectangles while the case lists one empty TRect, so the
        // lists are compared only for other types.
        if (c.Type != NULLREGION) {
            EXPECT_EQ(read, c.Rects) << c.Name;
        }
        for (const TPoint& p : c.Inside) {
            EXPECT_TRUE(RegionContains(window, p.X, p.Y)) << c.Name << " " << p.X << ',' << p.Y;
            // Hit testing must follow the region too, not only the stored shape.
            EXPECT_EQ(::WindowFromPoint(POINT{100 + p.X, 100 + p.Y}), window)
                << c.Name << " " << p.X << ',' << p.Y;
        }
        for (const TPoint& p : c.Outside) {
            EXPECT_FALSE(RegionContains(window, p.X, p.Y)) << c.Name << " " << p.X << ',' << p.Y;
            // Outside the shape the point belongs to some other window, such as the backdrop.
            EXPECT_NE(::WindowFromPoint(POINT{100 + p.X, 100 + p.Y}), window)
                << c.Name << " " << p.X << ',' << p.Y;
        }
    }
    // No rectangles: the whole window again, without a region.
    form->SetRegion({});
    int type = 0;
    // Nothing read back together with ERROR means the region was removed, not set empty.
    EXPECT_TRUE(WindowRegion(window, type).empty());
    EXPECT_EQ(type, ERROR);
    // (250, 175) is region point (150, 75), outside every earlier shape, and hits the window
    // again.
    EXPECT_EQ(::WindowFromPoint(POINT{250, 175}), window);
}

TEST_F(Win32BackendTest, PresentedFramesAreCopiedExactly) {
    // Built by hand instead of MakeForm, so every pixel can differ.
    auto form = std::make_unique<TForm>("PAINTED");
    form->SetBounds(200, 150, 64, 48);
    TBitmap frame(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each channel follows the position: red x * 4, green y * 5, blue (x + y) & 0xFF. (17,
            // 29) gives 0x44912E, so a pixel drawn at the wrong place or with swapped channels
            // shows.
            frame.Pixels()[y * 64 + x] =
                static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x + y) & 0xFF));
        }
    }
    form->Present(frame, 0, 0);
    form->Show();
    HWND window = WindowOf(*form);
    Settle();
    const auto expected = [&](int x, int y) { return frame.Pixels()[y * 64 + x]; };
    // The four corners catch clipping or a wrong size; the two inner points catch a shifted image.
    const std::vector<TPoint> points = {{0, 0}, {63, 0}, {0, 47}, {63, 47}, {17, 29}, {40, 3}};
    for (const TPoint& p : points) {
        EXPECT_EQ(WindowPixel(window, p.X, p.Y), expected(p.X, p.Y)) << p.X << ',' << p.Y;
    }
    // A part presented later lands at its place; the rest stays.
    TBitmap patch(4, 3);
    std::fill(patch.Pixels(), patch.Pixels() + 12, 0x123456u);
    // A 4 by 3 patch at (10, 20) covers x 10..13 and y 20..22; (14, 22) and (9, 20) sit just
    // outside it.
    form->Present(patch, 10, 20);
    Settle(50);
    EXPECT_EQ(WindowPixel(window, 10, 20), 0x123456u);
    EXPECT_EQ(WindowPixel(window, 13, 22), 0x123456u);
    EXPECT_EQ(WindowPixel(window, 14, 22), expected(14, 22));
    EXPECT_EQ(WindowPixel(window, 9, 20), expected(9, 20));
    // Shown again after being hidden, the window paints its last frame itself.
    form->Hide();
    Settle(50);
    form->Show();
    Settle();
    // Checks both the patch and the first frame, so the repaint uses the combined image and not
    // the first frame alone.
    EXPECT_EQ(WindowPixel(window, 11, 21), 0x123456u);
    EXPECT_EQ(WindowPixel(window, 63, 47), expected(63, 47));
}

TEST_F(Win32BackendTest, TimersTickThroughTheMessageLoop) {
    TTimer timer;
    timer.SetInterval(50);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    // Settle pumps through ProcessMessages, so these ticks show timers are dispatched by it.
    Settle(1000);
    // About 20 ticks; timers never tick early, and a slow host may drop some.
    EXPECT_GE(ticks, 8);
    EXPECT_LE(ticks, 21);

    // A disabled timer stays quiet; enabling it again restarts it.
    timer.SetEnabled(false);
    const int before = ticks;
    Settle(300);
    EXPECT_EQ(ticks, before);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks > before; }));

    // A timer destroyed by another's tick never ticks again.
    auto victim = std::make_unique<TTimer>();
    // Ticks every 10 ms, five times as often as the timer that destroys it.
    victim->SetInterval(10);
    int victimTicks = 0;
    victim->OnTimer = [&] { ++victimTicks; };
    // Destroys the victim from inside another timer's handler, while the loop is in the middle of
    // dispatching timers.
    timer.OnTimer = [&] { victim.reset(); };
    ASSERT_TRUE(WaitFor([&] { return victim == nullptr; }));
    const int victimBefore = victimTicks;
    Settle(100);
    // No tick may reach the destroyed timer's handler after its reset.
    EXPECT_EQ(victimTicks, victimBefore);
}

TEST_F(Win32BackendTest, TheMessageLoopKeepsABusyTimerTicking) {
    TTimer busy;
    // Each tick sleeps 15 ms, longer than the 10 ms interval, so the timer is due again whenever
    // its handler returns.
    busy.SetInterval(10);
    int ticks = 0;
    busy.OnTimer = [&] {
        ++ticks;
        ::Sleep(15);
    };
    TTimer stop;
    stop.SetInterval(1000);
    // Ends RunMessageLoop, which blocks this thread, after one second.
    stop.OnTimer = [] { Application().Terminate(); };
    Application().Backend().RunMessageLoop();
    // About 60 ticks of 15 ms in the second; a loop that sleeps while a tick
    // waits would give a handful.
    EXPECT_GE(ticks, 20);
}

TEST_F(Win32BackendTest, ProcessMessagesReturnsEvenWhenATimerIsAlwaysDue) {
    TTimer busy;
    busy.SetInterval(1);
    int ticks = 0;
    // Each tick takes longer than the interval, so the timer is due again at once.
    busy.OnTimer = [&] {
        ++ticks;
        ::Sleep(20);
    };
    int total = 0;
    // Each call follows a 30 ms sleep, so the timer is already due when ProcessMessages starts.
    for (int call = 0; call < 5; ++call) {
        ::Sleep(30);
        ticks = 0;
        Application().ProcessMessages();
        // Two at most: ProcessMessages must handle what was pending and return, not keep running a
        // timer that comes due during its own 20 ms tick.
        EXPECT_LE(ticks, 2) << "call " << call;
        total += ticks;
    }
    EXPECT_GE(total, 1);
}

// Presses a button of the open message box from a timer, once Ready is true; records
// what the box showed.
struct TBoxAnswerer {
    // Lets a test hold the answer back; the box is polled until this returns true, and it runs
    // before anything is read.
    std::function<bool()> Ready = [] { return true; };
    // The control id to press; 0 closes the box with WM_CLOSE.
    int Press = IDOK;
    // Set once the box was found and read; tests assert it before trusting the other fields.
    bool Seen = false;
    std::string Caption;
    std::string Text;
    HICON Icon = nullptr;
    std::vector<std::string> Buttons; // left to right
    // Id of the visible button with the BS_DEFPUSHBUTTON type; stays 0 when none has it.
    int DefaultId = 0;
    RECT Rect{};
    std::vector<bool> FormsEnabled;
    // Z indexes taken while the box is open, 0 being the topmost; FormsZ and FormsEnabled follow
    // the order of Forms.
    int BoxZ = -1;
    std::vector<int> FormsZ;
    // Windows a test wants sampled while the box is open.
    std::vector<HWND> Forms;
    TTimer Timer;

    // Polls every 20 ms from construction, so the answerer must be built before MessageDlg blocks;
    // the ticks are dispatched inside the box's own modal loop.
    TBoxAnswerer() {
        Timer.SetInterval(20);
        Timer.OnTimer = [this] { Answer(); };
    }

    // #32770 is the system dialog class, which message boxes use; the first visible one of this
    // thread is taken.
    static HWND FindBox() {
        for (HWND window : ThreadWindows()) {
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) == "#32770" && ::IsWindowVisible(window)) {
                return window;
            }
        }
        return nullptr;
    }

    void Answer() {
        HWND box = FindBox();
        if (box == nullptr || !Ready()) {
            return;
        }
        // Stops polling before reading, so the box is read and answered only once.
        Timer.SetEnabled(false);
        Seen = true;
        char text[512] = {};
        ::GetWindowTextA(box, text, sizeof text);
        Caption = text;
        // The message box's own control ids: 0xFFFF the text, 0x440 the icon.
        ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        Text = text;
        HWND iconControl = ::GetDlgItem(box, 0x440);
        if (iconControl != nullptr && ::IsWindowVisible(iconControl)) {
            // STM_GETICON returns the icon the static control shows; a missing or hidden control
            // leaves Icon null.
            Icon = reinterpret_cast<HICON>(::SendMessageA(iconControl, STM_GETICON, 0, 0));
        }
        struct TButton {
            int X;
            std::string Text;
        };
        std::vector<TButton> buttons;
        // Walks the box's child windows; the class check keeps only visible buttons.
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = {};
            ::GetClassNameA(child, name, sizeof name);
            if (::lstrcmpiA(name, "Button") == 0 && ::IsWindowVisible(child)) {
                RECT r{};
                ::GetWindowRect(child, &r);
                ::GetWindowTextA(child, text, sizeof text);
                buttons.push_back({r.left, text});
                // The low four bits of a button's style hold its type, such as BS_PUSHBUTTON or
                // BS_DEFPUSHBUTTON.
                if ((::GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
                    DefaultId = ::GetDlgCtrlID(child);
                }
            }
        }
        // Sorted by the screen x of each button's left edge, the order a user reads them in.
        std::sort(buttons.begin(), buttons.end(),
                  [](const TButton& a, const TButton& b) { return a.X < b.X; });
        for (const TButton& button : buttons) {
            Buttons.push_back(button.Text);
        }
        ::GetWindowRect(box, &Rect);
        BoxZ = ZIndex(box);
        for (HWND form : Forms) {
            FormsEnabled.push_back(::IsWindowEnabled(form) != FALSE);
            FormsZ.push_back(ZIndex(form));
        }
        // Posted rather than sent, so the box acts on it in its own loop after this tick returns;
        // WM_CLOSE closes the box as its close button would.
        if (Press == 0) {
            ::PostMessageA(box, WM_CLOSE, 0, 0);
        } else {
            ::PostMessageA(::GetDlgItem(box, Press), BM_CLICK, 0, 0);
        }
    }
};

TEST_F(Win32BackendTest, MessageBoxesShowWhatIsAskedAndAnswerWithThePressedButton) {
    struct TCase {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int Press;
        LPCSTR Icon;
        std::vector<std::string> ExpectedButtons;
        int DefaultId;
        TModalResult Expected;
    };
    // Retry's label keeps the & of its mnemonic while OK and Cancel have none. For Retry/Cancel
    // the buttons read Cancel then Retry, with Retry the default; for OK/Cancel, OK comes first
    // and is the default. Press 0 closes the box without a button.
    const std::vector<TCase> cases = {
        {TMsgDlgType::Error, TMsgDlgButtons::OK, IDOK, IDI_ERROR, {"OK"}, IDOK, TModalResult::OK},
        {TMsgDlgType::Warning,
         TMsgDlgButtons::RetryCancel,
         IDRETRY,
         IDI_WARNING,
         {"Cancel", "&Retry"},
         IDRETRY,
         TModalResult::Retry},
        {TMsgDlgType::Warning,
         TMsgDlgButtons::RetryCancel,
         IDCANCEL,
         IDI_WARNING,
         {"Cancel", "&Retry"},
         IDRETRY,
         TModalResult::Cancel},
        {TMsgDlgType::Information,
         TMsgDlgButtons::OKCancel,
         IDCANCEL,
         IDI_INFORMATION,
         {"OK", "Cancel"},
         IDOK,
         TModalResult::Cancel},
        {TMsgDlgType::Information,
         TMsgDlgButtons::OKCancel,
         IDOK,
         IDI_INFORMATION,
         {"OK", "Cancel"},
         IDOK,
         TModalResult::OK},
        // Closed without a button: Cancel where offered, else OK.
        {TMsgDlgType::None,
         TMsgDlgButtons::RetryCancel,
         0,
         nullptr,
         {"Cancel", "&Retry"},
         IDRETRY,
         TModalResult::Cancel},
        {TMsgDlgType::None, TMsgDlgButtons::OK, 0, nullptr, {"OK"}, IDOK, TModalResult::OK},
    };
    for (const TCase& c : cases) {
        // Tags every failure with the case's buttons and press.
        SCOPED_TRACE(testing::Message()
                     << "buttons " << static_cast<int>(c.Buttons) << " press " << c.Press);
        // A fresh answerer per case, built before MessageDlg, since its polling has to run during
        // the modal call.
        TBoxAnswerer answerer;
        answerer.Press = c.Press;
        const TModalResult result = Application().MessageDlg("Insert the disc\nand click Retry",
                                                             "Caption", c.Type, c.Buttons);
        // If the box was never found, the fields below still hold their defaults, so the case
        // stops here.
        ASSERT_TRUE(answerer.Seen);
        EXPECT_EQ(result, c.Expected);
        EXPECT_EQ(answerer.Caption, "Caption");
        EXPECT_EQ(answerer.Text, "Insert the disc\nand click Retry");
        // LoadIconA with a null instance returns the shared system icon, so the handles compare;
        // the None cases show no icon.
        EXPECT_EQ(answerer.Icon, c.Icon != nullptr ? ::LoadIconA(nullptr, c.Icon) : nullptr);
        EXPECT_EQ(answerer.Buttons, c.ExpectedButtons);
        EXPECT_EQ(answerer.DefaultId, c.DefaultId);
        // Centred on the screen.
        EXPECT_NEAR((answerer.Rect.left + answerer.Rect.right) / 2, 512, 2);
        // The display is 1024 by 768 with its centre at (512, 384); the tolerance of 2 allows for
        // halving odd sizes.
        EXPECT_NEAR((answerer.Rect.top + answerer.Rect.bottom) / 2, 384, 2);
    }
}

TEST_F(Win32BackendTest, AMessageBoxDisablesEveryFormUntilItIsClosed) {
    // Four forms: one stay-on-top, one plain, one disabled before the box, and one disabled before
    // it and then enabled while it is open.
    auto onTop = MakeForm("ONTOP", {300, 50, 400, 150}, kBlue);
    onTop->SetStayOnTop(true);
    auto front = MakeForm("FRONT", {300, 200, 400, 300}, kRed);
    auto disabled = MakeForm("DISABLED", {300, 350, 400, 450}, kBlue);
    auto enabledLater = MakeForm("LATER", {300, 500, 400, 600}, kBlue);
    disabled->SetEnabled(false);
    enabledLater->SetEnabled(false);
    Settle(50);
    const std::vector<HWND> windows = {WindowOf(*m_backdrop), WindowOf(*onTop), WindowOf(*front),
                                       WindowOf(*disabled), WindowOf(*enabledLater)};
    TBoxAnswerer answerer;
    answerer.Forms = windows;
    // A handler that runs while the box is open enables a form: it waits for the box.
    answerer.Ready = [&] {
        // Runs on the answerer's tick before FormsEnabled is sampled, so even this form must still
        // read disabled there.
        enabledLater->SetEnabled(true);
        return true;
    };
    Application().MessageDlg("Wait", "Modal", TMsgDlgType::None, TMsgDlgButtons::OK);
    ASSERT_TRUE(answerer.Seen);
    // The backdrop and the stay-on-top form are disabled too.
    EXPECT_EQ(answerer.FormsEnabled, (std::vector<bool>{false, false, false, false, false}));
    // The box shows above every form, the stay-on-top one included.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A lower index is higher up, so the box must lie above each form.
        EXPECT_LT(answerer.BoxZ, answerer.FormsZ[i]) << "form " << i;
    }
    // Afterwards each form is as the script left it.
    EXPECT_TRUE(::IsWindowEnabled(windows[0]));
    EXPECT_TRUE(::IsWindowEnabled(windows[1]));
    EXPECT_TRUE(::IsWindowEnabled(windows[2]));
    // DISABLED was disabled before the box and stays so; LATER keeps the enabling done while the
    // box was open.
    EXPECT_FALSE(::IsWindowEnabled(windows[3]));
    EXPECT_TRUE(::IsWindowEnabled(windows[4]));
}

TEST_F(Win32BackendTest, TimersTickInsideTheirOwnMessageBoxes) {
    TTimer timer;
    timer.SetInterval(25);
    int ticks = 0;
    int ticksInsideBox = 0;
    bool inBox = false;
    TModalResult result = TModalResult::None;
    TBoxAnswerer answerer;
    // The box stays open until the same timer has ticked five more times inside it.
    answerer.Ready = [&] { return ticksInsideBox >= 5; };
    timer.OnTimer = [&] {
        ++ticks;
        if (inBox) {
            ++ticksInsideBox;
            return;
        }
        // On the third tick the handler opens a box and blocks in it; ticks that come meanwhile
        // re-enter the handler and only count, since inBox is set.
        if (ticks == 3) {
            inBox = true;
            result = Application().MessageDlg("Wait", "Timer", TMsgDlgType::Information,
                                              TMsgDlgButtons::OK);
            inBox = false;
        }
    };
    // Three ticks before the box, at least five inside it, the rest after it closed.
    ASSERT_TRUE(WaitFor([&] { return ticks >= 10 && result == TModalResult::OK; }, 10000));
    EXPECT_GE(ticksInsideBox, 5);
}

TEST_F(Win32BackendTest, ClicksReachTheFormUnderThePointerWithCaptureWhileHeld) {
    auto shaped = MakeForm("SHAPED", {50, 40, 250, 140}, kRed);
    // The L as the system orders it: the full top band, then the left half of the lower band. On
    // screen it covers 50..249 by 40..89 and 50..149 by 90..139.
    shaped->SetRegion({{0, 0, 200, 50}, {0, 50, 100, 100}});
    HWND window = WindowOf(*shaped);
    TInputLog log;
    log.Watch(*shaped, "SHAPED");
    log.Watch(*m_backdrop, "BACK");
    Settle();

    struct TCase {
        TPoint At;
        DWORD Down;
        DWORD Up;
        TClick Expected;
    };
    // Expected points are screen minus (50, 40): (200, 60) is client (150, 20), (51, 41) is (1, 1)
    // and (60, 130) is (10, 90). The miss at (200, 120) goes to the backdrop at the same point.
    const std::vector<TCase> cases = {
        {{200, 60},
         MOUSEEVENTF_LEFTDOWN,
         MOUSEEVENTF_LEFTUP,
         {"SHAPED", TMouseButton::Left, 150, 20}},
        // Inside the bounds, outside the shape: the form below.
        {{200, 120},
         MOUSEEVENTF_LEFTDOWN,
         MOUSEEVENTF_LEFTUP,
         {"BACK", TMouseButton::Left, 200, 120}},
        {{51, 41},
         MOUSEEVENTF_RIGHTDOWN,
         MOUSEEVENTF_RIGHTUP,
         {"SHAPED", TMouseButton::Right, 1, 1}},
        {{60, 130},
         MOUSEEVENTF_MIDDLEDOWN,
         MOUSEEVENTF_MIDDLEUP,
         {"SHAPED", TMouseButton::Middle, 10, 90}},
    };
    for (const TCase& c : cases) {
        log.Downs.clear();
        log.Ups.clear();
        MoveMouse(c.At.X, c.At.Y);
        // Lets the move arrive first, so the button goes to the window now under the pointer.
        Settle(30);
        SendMouse(c.Down);
        SendMouse(c.Up);
        // Waits on the up, which comes last.
        ASSERT_TRUE(WaitFor([&] { return !log.Ups.empty(); })) << c.At.X << ',' << c.At.Y;
        EXPECT_EQ(log.Downs, std::vector<TClick>{c.Expected}) << c.At.X << ',' << c.At.Y;
        EXPECT_EQ(log.Ups, std::vector<TClick>{c.Expected}) << c.At.X << ',' << c.At.Y;
    }

    // While the button is held the form keeps the mouse, also outside its window.
    log.Downs.clear();
    log.Ups.clear();
    log.Moves.clear();
    // Pressed at client (50, 20), in the L's top band.
    MoveMouse(100, 60);
    Settle(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(WaitFor([&] { return !log.Downs.empty(); }));
    EXPECT_EQ(::GetCapture(), window);
    // (400, 300) is outside SHAPED, over the backdrop; with the capture the move still goes to
    // SHAPED, at client (350, 260).
    MoveMouse(400, 300);
    // Waits for the move at x 350, skipping any earlier moves reported along the way.
    ASSERT_TRUE(WaitFor([&] { return !log.Moves.empty() && log.Moves.back().X == 350; }));
    EXPECT_EQ(log.Moves.back(), (TClick{"SHAPED", TMouseButton::Left, 350, 260}));
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return !log.Ups.empty(); }));
    EXPECT_EQ(log.Ups, (std::vector<TClick>{{"SHAPED", TMouseButton::Left, 350, 260}}));
    // The up ends the capture.
    EXPECT_EQ(::GetCapture(), nullptr);

    // A disabled form takes no clicks.
    shaped->SetEnabled(false);
    log.Downs.clear();
    MoveMouse(60, 60);
    Settle(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    // A fixed wait since no event should come; Downs is shared by both forms, so the backdrop must
    // not get the click either.
    Settle(200);
    EXPECT_TRUE(log.Downs.empty());
}

TEST_F(Win32BackendTest, DragMovesTheWindowWithThePointerUntilTheButtonIsReleased) {
    auto form = MakeForm("DRAGGED", {300, 250, 400, 330}, kRed);
    HWND window = WindowOf(*form);
    TInputLog log;
    log.Watch(*form, "DRAGGED");
    bool dragEnded = false;
    form->OnMouseDown = [&](TMouseButton, int, int) {
        form->DragMove();
        dragEnded = true;
    };
    // The press happens wherever the pointer already is, so the pointer is placed inside the form
    // first.
    MoveMouse(320, 260);
    Settle();
    // The gesture plays from another thread while the drag's own loop runs here.
    std::thread gesture([] {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        // The pointer goes from (320, 260) to (380, 300), a shift of (60, 40), so the 100 by 80
        // form moves from (300, 250) to (360, 290).
        for (const TPoint p : {TPoint{330, 265}, TPoint{350, 280}, TPoint{380, 300}}) {
            ::Sleep(200);
            MoveMouse(p.X, p.Y);
        }
        ::Sleep(200);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    // WaitFor's ProcessMessages dispatches the down, and the handler's DragMove runs its own loop
    // within that call until the up.
    const bool ended = WaitFor([&] { return dragEnded; }, 10000);
    // Joined before the assertion: leaving the scope with a joinable std::thread would call
    // std::terminate.
    gesture.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(form->BoundsRect(), (TRect{360, 290, 460, 370}));
    // Both the form's own bounds and the real window must have moved.
    EXPECT_EQ(WindowRect(window), (TRect{360, 290, 460, 370}));
    Settle(200);
    EXPECT_TRUE(log.Ups.empty()) << "the drag takes the button's up";
}

TEST_F(Win32BackendTest, CursorTitleMinimiseScreenAndPointer) {
    auto form = MakeForm("CURSOR", {100, 100, 200, 200}, kBlue);
    HWND window = WindowOf(*form);
    // LoadCursorA with a null instance returns the shared system cursor, so its handle compares
    // with GetCursor's.
    const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR wait = ::LoadCursorA(nullptr, IDC_WAIT);
    // The pointer has to be over the form for the form's cursor to show.
    MoveMouse(150, 150);
    Settle();

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        HCURSOR Expected;
    };
    // An application wait cursor wins over the form's default, and setting the application back to
    // Default brings back the form's own wait; TCursor::Default on a form shows the arrow, and
    // moving within the form keeps the cursor.
    const std::vector<TStep> steps = {
        {"form-wait", [&] { form->SetCursor(TCursor::Wait); }, wait},
        {"form-default", [&] { form->SetCursor(TCursor::Default); }, arrow},
        {"app-wait", [&] { Application().SetCursor(TCursor::Wait); }, wait},
        {"form-wait-under-app-wait", [&] { form->SetCursor(TCursor::Wait); }, wait},
        {"app-default-keeps-form-wait", [&] { Application().SetCursor(TCursor::Default); }, wait},
        {"moved-over", [&] { MoveMouse(160, 160); }, wait},
        {"form-arrow", [&] { form->SetCursor(TCursor::Arrow); }, arrow},
    };
    for (const TStep& step : steps) {
        step.Do();
        Settle(50);
        EXPECT_EQ(::GetCursor(), step.Expected) << step.Name;
    }

    // SetTitle reaches the form windows' text; this form's is read back.
    Application().SetTitle("Disc title");
    char title[64] = {};
    ::GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "Disc title");

    EXPECT_EQ(Application().ScreenWidth(), 1024);
    EXPECT_EQ(Application().ScreenHeight(), 768);
    MoveMouse(321, 123);
    TPoint point;
    // Polls until the position reflects the move; requiring X to be 321 keeps an older position
    // from passing.
    ASSERT_TRUE(WaitFor([&] { return Application().GetCursorPos(point) && point.X == 321; }));
    EXPECT_EQ(point, (TPoint{321, 123}));

    // Never shown; minimising must not show it either.
    auto hidden = std::make_unique<TForm>("HIDDEN");
    Application().Minimize();
    Settle(50);
    // The shown form is minimised to an icon.
    EXPECT_TRUE(::IsIconic(window));
    EXPECT_FALSE(::IsWindowVisible(WindowOf(*hidden)));
}

TEST_F(Win32BackendTest, TheTraceTellsWhatTheWindowsDid) {
    std::ostringstream trace;
    // The sink points at this local stream; it is cleared below before the stream is read, and
    // TearDown clears it again.
    Application().Backend().SetTraceSink(&trace);
    auto form = MakeForm("MAIN", {10, 20, 110, 70}, kRed);
    form->SetRegion({{0, 0, 50, 50}});
    form->SetStayOnTop(true);
    form->SetEnabled(false);
    form->Hide();
    Application().SetTitle("Disc");
    Application().SetCursor(TCursor::Wait);
    Application().SetCursor(TCursor::Default);
    TBoxAnswerer answerer;
    // Presses Cancel, so the dialog line ends with "-> Cancel".
    answerer.Press = IDCANCEL;
    Application().MessageDlg("Go on?", "Disc", TMsgDlgType::Warning, TMsgDlgButtons::RetryCancel);
    Application().Backend().SetTraceSink(nullptr);

    std::vector<std::string> lines;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) {
        // Every line starts with 'T' and a field up to the first space, which is dropped; an empty
        // line fails here, since line[0] is then '\0'.
        ASSERT_EQ(line[0], 'T') << line;
        lines.push_back(line.substr(line.find(' ') + 1));
    }
    // bounds and show give width and height, so {10, 20, 110, 70} traces as 100 50; showing also
    // traces front, the single region rectangle traces as shape 1, and the Default cursor traces
    // as arrow.
    const std::vector<std::string> expected = {
        "window MAIN bounds 10 20 100 50",
        "window MAIN show 10 20 100 50",
        "window MAIN front",
        "window MAIN shape 1",
        "window MAIN ontop 1",
        "window MAIN enabled 0",
        "window MAIN hide",
        "title \"Disc\"",
        "cursor wait",
        "cursor arrow",
        "dialog warning \"Disc\" \"Go on?\" Retry,Cancel -> Cancel",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace gsp

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A zero screen width is taken to mean there is no display.
    if (::GetSystemMetrics(SM_CXSCREEN) == 0) {
        std::cout << "skipped: no display\n";
        // 77 is the exit code that Automake and Meson test harnesses count as skipped.
        return 77;
    }
    const std::unique_ptr<gsp::IFrameworkBackend> backend = gsp::CreateDesktopBackend();
    gsp::Application().SetBackend(backend.get());
    const int result = RUN_ALL_TESTS();
    // Detaches the backend before the unique_ptr destroys it.
    gsp::Application().SetBackend(nullptr);
    return result;
}
