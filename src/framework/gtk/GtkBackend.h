#pragma once

// GTK 3 backend: the framework on a real X11 or Wayland desktop.
// Supports: borderless top-level windows at exact positions and sizes, show/hide,
// front/back, stay-on-top (kept above by the backend itself when no window manager
// does it), enabled state, minimise, the busy and arrow cursors; window shapes for
// drawing and input; timers as GLib timeouts that also fire inside modal loops;
// modal message dialogs; frames presented from the form's own pixels through a
// Cairo image surface; mouse input in client coordinates; the window drag as a
// loop of its own that follows the pointer until the left button is released
// (with or without a window manager); the pointer position and the screen size;
// the trace, timed in milliseconds since the backend was made, to the sink.
// With GSP_EXIT_AFTER_FIRST_FRAME set in the environment the process ends as soon
// as the first frame of a named form is on screen (for start-up benchmarks).
// Lacks: keyboard input (the core asks for none).

#include "framework/Backend.h"

#include <cstdint>
#include <map>
#include <memory>

namespace gsp {

struct TGtkFormWindow;
struct TGtkTimerSource;

class TGtkBackend : public IFrameworkBackend {
public:
    // Opens the display; false (and nothing changed) when there is none.
    static bool OpenDisplay();

    TGtkBackend();
    ~TGtkBackend() override;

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

    // Input from the windows, in client coordinates of Window's form.
    void ButtonPressed(TGtkFormWindow& window, int button, int x, int y);
    void ButtonReleased(TGtkFormWindow& window, int button, int x, int y);
    void PointerMoved(TGtkFormWindow& window, int x, int y, double rootX, double rootY);

private:
    TGtkFormWindow* WindowOf(const TForm& form) const;
    void SyncVisibility(TGtkFormWindow& window);
    void SyncCursor(TGtkFormWindow& window);
    void RaiseOnTopForms();
    bool NothingCanHappen() const;

    std::ostream* m_sink = nullptr;
    std::int64_t m_start;
    std::map<const TForm*, std::unique_ptr<TGtkFormWindow>> m_windows;
    std::map<const TTimer*, std::unique_ptr<TGtkTimerSource>> m_timers;
    TCursor m_appCursor = TCursor::Default;
    bool m_leftDown = false;
    TForm* m_dragged = nullptr;
    bool m_dropLeftUp = false; // a drag ended before its button's up arrived
    double m_dragRootX = 0;
    double m_dragRootY = 0;
    int m_dragLeft = 0;
    int m_dragTop = 0;
    int m_dragOriginX = 0;
    int m_dragOriginY = 0;
};

} // namespace gsp
