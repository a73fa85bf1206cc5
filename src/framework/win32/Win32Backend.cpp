#include "framework/win32/Win32Backend.h"

#include "framework/Application.h"
#include "framework/DesktopBackend.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "framework/TraceLines.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <ostream>
#include <vector>

namespace gsp {

namespace {

constexpr const char* kWindowClass = "WrenfoldLauncherForm";
// SC_MOVE with the low bits HTCAPTION: the system's move loop, driven by the mouse.
constexpr WPARAM kDragMove = 0xF012;

TWin32Backend* g_backend = nullptr;

HWND WindowOf(void* handle) {
    return static_cast<HWND>(handle);
}

TForm* FormOf(HWND window) {
    return reinterpret_cast<TForm*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

void PaintSurface(HWND window, HDC dc, const TForm& form) {
    const TBitmap& surface = form.Surface();
    if (surface.Empty()) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface.Width();
    info.bmiHeader.biHeight = -surface.Height(); // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(
        dc, 0, 0, static_cast<DWORD>(surface.Width()), static_cast<DWORD>(surface.Height()), 0, 0,
        0, static_cast<UINT>(surface.Height()), surface.Pixels(), &info, DIB_RGB_COLORS);
    (void)window;
}

// The pointer's shape over a form: the application's busy cursor over every form,
// else the form's own.
HCURSOR CursorOf(const TForm& form) {
    const TCursor cursor = Application().Cursor() == TCursor::Wait ? TCursor::Wait : form.Cursor();
    return ::LoadCursorA(nullptr, cursor == TCursor::Wait ? IDC_WAIT : IDC_ARROW);
}

// Runs a form's handler; an exception that leaves it goes to the standard error box
// instead of through the system's window procedure.
template <typename Handler> void Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
}

void MouseUp(HWND window, TForm& form, TMouseButton button, LPARAM lParam) {
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0 && (::GetKeyState(VK_RBUTTON) & 0x8000) == 0 &&
        (::GetKeyState(VK_MBUTTON) & 0x8000) == 0 && ::GetCapture() == window) {
        ::ReleaseCapture();
    }
    Application().DispatchMouseUp(form, button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void MouseDown(HWND window, TForm& form, TMouseButton button, LPARAM lParam) {
    // Moves outside the window reach the form until the button is released.
    ::SetCapture(window);
    Application().DispatchMouseDown(form, button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TForm* form = FormOf(window);
    if (form == nullptr) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the frame covers the whole client area
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        PaintSurface(window, dc, *form);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        MouseDown(window, *form, TMouseButton::Left, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        MouseDown(window, *form, TMouseButton::Right, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        MouseDown(window, *form, TMouseButton::Middle, lParam);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(window, *form, TMouseButton::Left, lParam);
        return 0;
    case WM_RBUTTONUP:
        MouseUp(window, *form, TMouseButton::Right, lParam);
        return 0;
    case WM_MBUTTONUP:
        MouseUp(window, *form, TMouseButton::Middle, lParam);
        return 0;
    case WM_MOUSEMOVE:
        Application().DispatchMouseMove(*form, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(CursorOf(*form));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        Guarded([form] { form->Close(); });
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_backend != nullptr) {
        g_backend->FireTimer(id);
    }
}

// Boxes with Retry and Cancel show Cancel on the left and Retry, the default
// button, on the right; the system lays them out the other way round, so the hook
// set for such a box makes the two buttons trade places once the box has laid
// itself out (its WM_INITDIALOG has returned).
HHOOK g_retryCancelHook = nullptr;

LRESULT CALLBACK SwapRetryAndCancel(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        HWND box = call->hwnd;
        HWND retry = ::GetDlgItem(box, IDRETRY);
        HWND cancel = ::GetDlgItem(box, IDCANCEL);
        if (retry != nullptr && cancel != nullptr) {
            RECT r;
            RECT c;
            ::GetWindowRect(retry, &r);
            ::GetWindowRect(cancel, &c);
            POINT retryAt{r.left, r.top};
            POINT cancelAt{c.left, c.top};
            ::ScreenToClient(box, &retryAt);
            ::ScreenToClient(box, &cancelAt);
            constexpr UINT move = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
            ::SetWindowPos(retry, nullptr, cancelAt.x, cancelAt.y, 0, 0, move);
            ::SetWindowPos(cancel, nullptr, retryAt.x, retryAt.y, 0, 0, move);
            // Tab goes from left to right as before.
            ::SetWindowPos(cancel, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        }
        ::UnhookWindowsHookEx(g_retryCancelHook);
        g_retryCancelHook = nullptr;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The lowest stay-on-top window on the screen other than Window (HWND_TOPMOST when
// there is none): a stay-on-top window placed after it is the lowest of its band.
HWND LowestTopmostBut(HWND window) {
    HWND lowest = HWND_TOPMOST;
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if ((::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
            break;
        }
        if (w != window) {
            lowest = w;
        }
    }
    return lowest;
}

// The region of a form's rectangles as one region block for ExtCreateRegion.
HRGN MakeRegion(const std::vector<TRect>& rects) {
    std::vector<std::uint8_t> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    RECT bound{0, 0, 0, 0};
    auto* out = reinterpret_cast<RECT*>(data->Buffer);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT r{rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom};
        out[i] = r;
        if (i == 0) {
            bound = r;
        } else {
            ::UnionRect(&bound, &bound, &r);
        }
    }
    data->rdh.rcBound = bound;
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()), data);
}

void RegisterFormClass() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassExA(&windowClass);
}

} // namespace

std::unique_ptr<IFrameworkBackend> CreateDesktopBackend() {
    return std::make_unique<TWin32Backend>();
}

TWin32Backend::TWin32Backend() {
    RegisterFormClass();
    g_backend = this;
}

TWin32Backend::~TWin32Backend() {
    for (const auto& [timer, id] : m_timerIds) {
        ::KillTimer(nullptr, id);
    }
    for (const auto& [form, window] : m_windows) {
        ::DestroyWindow(WindowOf(window));
    }
    if (g_backend == this) {
        g_backend = nullptr;
    }
}

void TWin32Backend::TimerChanged(TTimer& timer) {
    TimerDestroyed(timer);
    if (timer.Enabled() && timer.Interval() > 0) {
        const UINT_PTR id = ::SetTimer(nullptr, 0, timer.Interval(), TimerProc);
        if (id != 0) {
            m_timerIds[&timer] = id;
            m_timers[id] = &timer;
        }
    }
}

void TWin32Backend::TimerDestroyed(TTimer& timer) {
    const auto found = m_timerIds.find(&timer);
    if (found != m_timerIds.end()) {
        ::KillTimer(nullptr, found->second);
        m_timers.erase(found->second);
        m_timerIds.erase(found);
    }
}

void TWin32Backend::FireTimer(std::uintptr_t id) {
    // A timer destroyed or stopped while its tick was queued is gone from the table.
    const auto found = m_timers.find(id);
    if (found != m_timers.end()) {
        found->second->Fire();
    }
}

void TWin32Backend::FormCreated(TForm& form) {
    HWND window = ::CreateWindowExA(0, kWindowClass, Application().Title().c_str(), WS_POPUP,
                                    form.Left(), form.Top(), form.Width(), form.Height(), nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        return;
    }
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form));
    m_windows[&form] = window;
    if (m_modalDepth > 0) {
        ::EnableWindow(window, FALSE); // a message box is open: no form takes input
    }
}

void TWin32Backend::FormChanged(TForm& form, TFormChange change) {
    const std::string line = FormChangeTraceLine(form, change);
    if (!line.empty()) {
        Trace(line);
    }
    const auto found = m_windows.find(&form);
    if (found == m_windows.end()) {
        return;
    }
    HWND window = WindowOf(found->second);
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    switch (change) {
    case TFormChange::Show:
        ::SetWindowPos(window, HWND_TOP, form.Left(), form.Top(), form.Width(), form.Height(),
                       SWP_SHOWWINDOW);
        break;
    case TFormChange::Hide:
        ::ShowWindow(window, SW_HIDE);
        break;
    case TFormChange::Bounds:
        ::SetWindowPos(window, nullptr, form.Left(), form.Top(), form.Width(), form.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case TFormChange::Front:
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, keep);
        break;
    case TFormChange::Back:
        // HWND_BOTTOM would take a stay-on-top window out of the stay-on-top band;
        // such a form goes to the bottom of that band instead.
        ::SetWindowPos(window, form.StayOnTop() ? LowestTopmostBut(window) : HWND_BOTTOM, 0, 0, 0,
                       0, keep);
        break;
    case TFormChange::OnTop:
        ::SetWindowPos(window, form.StayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        break;
    case TFormChange::Enabled:
        // While a message box is open every form stays disabled; the box's end
        // gives each form its own state.
        ::EnableWindow(window, form.Enabled() && m_modalDepth == 0 ? TRUE : FALSE);
        break;
    case TFormChange::Region:
        // The window owns the region once it is set; no region is the whole rectangle.
        ::SetWindowRgn(window, form.Region().empty() ? nullptr : MakeRegion(form.Region()), TRUE);
        break;
    case TFormChange::Cursor:
        ShowCursorUnderPointer();
        break;
    case TFormChange::Released:
        break;
    }
}

void TWin32Backend::FormDestroyed(TForm& form) {
    const auto found = m_windows.find(&form);
    if (found != m_windows.end()) {
        HWND window = WindowOf(found->second);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
        m_windows.erase(found);
    }
}

void TWin32Backend::FormPainted(TForm& form) {
    const auto found = m_windows.find(&form);
    if (found == m_windows.end()) {
        return;
    }
    HWND window = WindowOf(found->second);
    if (HDC dc = ::GetDC(window)) {
        PaintSurface(window, dc, form);
        ::ReleaseDC(window, dc);
    }
}

void TWin32Backend::DragForm(TForm& form) {
    const auto found = m_windows.find(&form);
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (found == m_windows.end() || m_dragging || (::GetAsyncKeyState(button) & 0x8000) == 0) {
        return;
    }
    m_dragging = true;
    HWND window = WindowOf(found->second);
    ::ReleaseCapture();
    // The system's move loop runs here until the button is released; the form
    // learns its new place afterwards.
    ::SendMessageA(window, WM_SYSCOMMAND, kDragMove, 0);
    m_dragging = false;
    // The form may have been released by a handler during the loop.
    const auto still = m_windows.find(&form);
    if (still != m_windows.end()) {
        RECT rect;
        if (::GetWindowRect(WindowOf(still->second), &rect)) {
            form.SetBounds(rect.left, rect.top, form.Width(), form.Height());
        }
    }
}

TModalResult TWin32Backend::MessageDlg(const std::string& text, const std::string& caption,
                                       TMsgDlgType type, TMsgDlgButtons buttons) {
    UINT style = MB_APPLMODAL | MB_SETFOREGROUND;
    switch (type) {
    case TMsgDlgType::Information:
        style |= MB_ICONINFORMATION;
        break;
    case TMsgDlgType::Warning:
        style |= MB_ICONWARNING;
        break;
    case TMsgDlgType::Error:
        style |= MB_ICONERROR;
        break;
    case TMsgDlgType::None:
        break;
    }
    switch (buttons) {
    case TMsgDlgButtons::OK:
        style |= MB_OK;
        break;
    case TMsgDlgButtons::OKCancel:
        style |= MB_OKCANCEL;
        break;
    case TMsgDlgButtons::RetryCancel:
        style |= MB_RETRYCANCEL;
        break;
    }
    // The box belongs to the frontmost visible enabled form, so that it shows above
    // every form, stay-on-top ones included. The system disables the owner while
    // the box is open and enables it again before the box goes, so that the
    // launcher keeps the activation; the other forms are disabled here, and each
    // gets its own state back when the last box has closed.
    HWND owner = nullptr;
    const auto& forms = Application().Forms();
    for (const bool onTop : {true, false}) {
        for (auto it = forms.rbegin(); it != forms.rend() && owner == nullptr; ++it) {
            const auto found = m_windows.find(*it);
            if (found != m_windows.end() && (*it)->StayOnTop() == onTop && (*it)->Enabled() &&
                ::IsWindowVisible(WindowOf(found->second))) {
                owner = WindowOf(found->second);
            }
        }
    }
    ++m_modalDepth;
    for (const auto& [form, window] : m_windows) {
        if (WindowOf(window) != owner) {
            ::EnableWindow(WindowOf(window), FALSE);
        }
    }
    if (buttons == TMsgDlgButtons::RetryCancel && g_retryCancelHook == nullptr) {
        g_retryCancelHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, SwapRetryAndCancel, nullptr,
                                                ::GetCurrentThreadId());
    }
    const int pressed = ::MessageBoxA(owner, text.c_str(), caption.c_str(), style);
    if (g_retryCancelHook != nullptr) {
        ::UnhookWindowsHookEx(g_retryCancelHook); // the box never opened
        g_retryCancelHook = nullptr;
    }
    if (--m_modalDepth == 0) {
        for (const auto& [form, window] : m_windows) {
            ::EnableWindow(WindowOf(window), form->Enabled() ? TRUE : FALSE);
        }
    }
    TModalResult result = DialogDefaultAnswer(buttons);
    switch (pressed) {
    case IDOK:
        result = TModalResult::OK;
        break;
    case IDRETRY:
        result = TModalResult::Retry;
        break;
    default:
        // Cancel, or closed without a button (a box with OK alone answers a close
        // with Cancel): Cancel where offered, else OK.
        break;
    }
    Trace(DialogTraceLine(text, caption, type, buttons, result));
    return result;
}

void TWin32Backend::TitleChanged(const std::string& title) {
    Trace(TitleTraceLine(title));
    for (const auto& [form, window] : m_windows) {
        ::SetWindowTextA(WindowOf(window), title.c_str());
    }
}

void TWin32Backend::Minimize() {
    Trace("minimize");
    for (const auto& [form, window] : m_windows) {
        if (form->Visible()) {
            ::ShowWindow(WindowOf(window), SW_MINIMIZE);
        }
    }
}

void TWin32Backend::CursorChanged(TCursor cursor) {
    Trace(CursorTraceLine(cursor));
    if (!ShowCursorUnderPointer()) {
        // Not over a form: the busy cursor shows at once all the same.
        ::SetCursor(::LoadCursorA(nullptr, cursor == TCursor::Wait ? IDC_WAIT : IDC_ARROW));
    }
}

bool TWin32Backend::ShowCursorUnderPointer() {
    POINT point;
    if (!::GetCursorPos(&point)) {
        return false;
    }
    HWND under = ::WindowFromPoint(point);
    under = under != nullptr ? ::GetAncestor(under, GA_ROOT) : nullptr;
    for (const auto& [form, window] : m_windows) {
        if (WindowOf(window) == under) {
            // The pointer need not move for a new shape to show.
            ::SetCursor(CursorOf(*form));
            return true;
        }
    }
    return false;
}

void TWin32Backend::ProcessMessages() {
    // A timer whose handler takes longer than its interval is due again at once;
    // its second tick waits for the next call, so that this one returns.
    std::vector<WPARAM> ticked;
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (message.message == WM_TIMER &&
            std::find(ticked.begin(), ticked.end(), message.wParam) != ticked.end()) {
            break;
        }
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            break;
        }
        if (message.message == WM_QUIT) {
            Application().Terminate();
            break;
        }
        if (message.message == WM_TIMER) {
            ticked.push_back(message.wParam);
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    Application().ProcessReleases();
}

void TWin32Backend::RunMessageLoop() {
    while (!Application().Terminated()) {
        ProcessMessages();
        if (Application().Terminated()) {
            break;
        }
        // Waits for the next message, or returns at once for one left in the queue;
        // the time limit keeps a stop requested outside any message from being
        // missed.
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 250, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

int TWin32Backend::ScreenWidth() const {
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int TWin32Backend::ScreenHeight() const {
    return ::GetSystemMetrics(SM_CYSCREEN);
}

bool TWin32Backend::CursorPos(TPoint& point) const {
    POINT p;
    if (!::GetCursorPos(&p)) {
        return false;
    }
    point = TPoint{p.x, p.y};
    return true;
}

void TWin32Backend::Trace(const std::string& line) {
    if (m_sink != nullptr) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - m_started)
                            .count();
        *m_sink << 'T' << ms << ' ' << line << '\n' << std::flush;
    }
}

} // namespace gsp
