#pragma once

// Win32 desktop backend: the framework on plain Win32 (ANSI calls).
// Supports: one WS_POPUP window a form (no border, no caption) at the form's exact
// bounds; show, hide, z-order (front, back, stay on top), enabled; minimise of the
// application (every visible form); window shapes (ExtCreateRegion from the form's
// rectangles, SetWindowRgn); timers (SetTimer with a timer procedure, so that they
// also tick inside modal loops: message boxes, the window drag); processing of
// pending messages and the message loop; modal message boxes (MessageBoxA with the
// caption, text, icon and buttons asked for, Cancel left of Retry, every form
// disabled while one is open); each presented frame copied to the window with
// SetDIBitsToDevice (the bitmap's layout is a 32-bit top-down DIB's, so nothing is
// converted); mouse input with capture while a button is down; the
// cursor (SetCursor, the application's busy cursor over every form); the pointer
// position and the screen size; DRAG as the system's own move loop (ReleaseCapture,
// then WM_SYSCOMMAND 0xF012), which returns when the button is released; the trace
// lines of what the windows and dialogs did (--trace).
// The program is DPI-unaware (its manifest says so): Windows scales the author's
// pixels on screens of higher density, so windows keep their designed sizes.
// Lacks: keyboard input (the scripts have none).

#include "framework/Backend.h"

#include <chrono>
#include <cstdint>
#include <map>

namespace gsp {

class TWin32Backend : public IFrameworkBackend {
public:
    TWin32Backend();
    ~TWin32Backend() override;
    TWin32Backend(const TWin32Backend&) = delete;
    TWin32Backend& operator=(const TWin32Backend&) = delete;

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
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    bool CursorPos(TPoint& point) const override;
    void Trace(const std::string& line) override;
    void SetTraceSink(std::ostream* sink) override { m_sink = sink; }

    // The timer procedure's way back to the timer it belongs to.
    void FireTimer(std::uintptr_t id);

private:
    // Gives the pointer the shape of the form under it, if any; false when it is
    // over no form.
    bool ShowCursorUnderPointer();

    // Native handles are kept as opaque pointers so that this header needs no
    // <windows.h>.
    std::map<TForm*, void*> m_windows;
    std::map<TTimer*, std::uintptr_t> m_timerIds;
    std::map<std::uintptr_t, TTimer*> m_timers;
    std::ostream* m_sink = nullptr;
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    bool m_dragging = false;
    // Message boxes open now (they nest when a timer opens one).
    int m_modalDepth = 0;
};

} // namespace gsp
