#include "framework/gtk/GtkBackend.h"

#include "framework/Application.h"
#include "framework/DesktopBackend.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "framework/TraceLines.h"
#include "framework/gtk/GtkFormWindow.h"

#include <algorithm>

namespace gsp {

// One timer's GLib timeout.
struct TGtkTimerSource {
    explicit TGtkTimerSource(TTimer& timer) : Source(g_timeout_source_new(timer.Interval())) {
        // A handler that runs a modal loop (a dialog, a drag) lets its own timer fire
        // again inside it, as window-message timers do.
        g_source_set_can_recurse(Source, TRUE);
        g_source_set_callback(Source, &TGtkTimerSource::Tick, &timer, nullptr);
        g_source_attach(Source, nullptr);
    }
    ~TGtkTimerSource() {
        g_source_destroy(Source);
        g_source_unref(Source);
    }
    TGtkTimerSource(const TGtkTimerSource&) = delete;
    TGtkTimerSource& operator=(const TGtkTimerSource&) = delete;

    static gboolean Tick(gpointer data) {
        // The handler may change or free its timer; either destroys this source, and
        // GLib then ignores the answer.
        static_cast<TTimer*>(data)->Fire();
        return G_SOURCE_CONTINUE;
    }

    GSource* Source;
};

namespace {

// Most messages one ProcessMessages call handles, so that a busy timer cannot keep
// it from returning.
constexpr int kMaxPendingMessages = 1000;

// Whether the pointer's left button is held now, as the X server sees it.
bool LeftButtonHeld() {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) {
        return false;
    }
    GdkModifierType mask{};
    gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &mask);
    return (mask & GDK_BUTTON1_MASK) != 0;
}

GdkMonitor* ScreenMonitor() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

} // namespace

bool TGtkBackend::OpenDisplay() {
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

TGtkBackend::TGtkBackend() : m_start(g_get_monotonic_time()) {}

TGtkBackend::~TGtkBackend() {
    m_timers.clear();
    m_windows.clear();
}

void TGtkBackend::Trace(const std::string& line) {
    if (m_sink != nullptr) {
        *m_sink << 'T' << (g_get_monotonic_time() - m_start) / 1000 << ' ' << line << '\n'
                << std::flush;
    }
}

TGtkFormWindow* TGtkBackend::WindowOf(const TForm& form) const {
    const auto it = m_windows.find(&form);
    return it != m_windows.end() ? it->second.get() : nullptr;
}

void TGtkBackend::TimerChanged(TTimer& timer) {
    m_timers.erase(&timer);
    if (timer.Enabled() && timer.Interval() > 0) {
        m_timers[&timer] = std::make_unique<TGtkTimerSource>(timer);
    }
}

void TGtkBackend::TimerDestroyed(TTimer& timer) {
    m_timers.erase(&timer);
}

void TGtkBackend::FormCreated(TForm& form) {
    auto window = std::make_unique<TGtkFormWindow>(*this, form);
    gtk_window_set_title(GTK_WINDOW(window->Window), DisplayText(Application().Title()).c_str());
    m_windows[&form] = std::move(window);
}

void TGtkBackend::FormDestroyed(TForm& form) {
    if (m_dragged == &form) {
        m_dragged = nullptr;
    }
    m_windows.erase(&form);
}

void TGtkBackend::SyncVisibility(TGtkFormWindow& window) {
    const TForm& form = window.Form;
    const bool shown = form.Visible() && form.Width() > 0 && form.Height() > 0;
    if (shown == (gtk_widget_get_visible(window.Window) != FALSE)) {
        return;
    }
    if (shown) {
        window.ApplyBounds();
        gtk_widget_show(window.Window);
        RaiseOnTopForms();
    } else {
        gtk_widget_hide(window.Window);
    }
}

void TGtkBackend::SyncCursor(TGtkFormWindow& window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window.Window);
    if (gdkWindow == nullptr) {
        return;
    }
    const TCursor cursor = m_appCursor == TCursor::Wait ? TCursor::Wait : window.Form.Cursor();
    GdkCursor* shape = nullptr;
    if (cursor == TCursor::Wait) {
        shape = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow), "wait");
    } else if (cursor == TCursor::Arrow) {
        shape = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow), "default");
    }
    gdk_window_set_cursor(gdkWindow, shape);
    if (shape != nullptr) {
        g_object_unref(shape);
    }
}

void TGtkBackend::RaiseOnTopForms() {
    // Window managers keep stay-on-top windows above the others; without one the
    // backend raises them again after every change of the stacking order.
    for (TForm* form : Application().Forms()) {
        TGtkFormWindow* window = WindowOf(*form);
        if (form->StayOnTop() && window != nullptr && gtk_widget_get_visible(window->Window)) {
            gdk_window_raise(gtk_widget_get_window(window->Window));
        }
    }
}

void TGtkBackend::FormChanged(TForm& form, TFormChange change) {
    const std::string line = FormChangeTraceLine(form, change);
    if (!line.empty()) {
        Trace(line);
    }
    TGtkFormWindow* window = WindowOf(form);
    if (window == nullptr) {
        return;
    }
    GdkWindow* gdkWindow = gtk_widget_get_window(window->Window);
    switch (change) {
    case TFormChange::Show:
    case TFormChange::Hide:
        SyncVisibility(*window);
        break;
    case TFormChange::Bounds:
        window->ApplyBounds();
        SyncVisibility(*window);
        break;
    case TFormChange::Front:
        gdk_window_raise(gdkWindow);
        RaiseOnTopForms();
        break;
    case TFormChange::Back:
        gdk_window_lower(gdkWindow);
        RaiseOnTopForms();
        break;
    case TFormChange::OnTop:
        gtk_window_set_keep_above(GTK_WINDOW(window->Window), form.StayOnTop());
        RaiseOnTopForms();
        break;
    case TFormChange::Enabled:
        break; // input to a disabled form is dropped as it arrives
    case TFormChange::Region:
        window->ApplyRegion();
        break;
    case TFormChange::Cursor:
        SyncCursor(*window);
        break;
    case TFormChange::Released:
        break; // the window goes with the form
    }
}

void TGtkBackend::FormPainted(TForm& form) {
    if (TGtkFormWindow* window = WindowOf(form)) {
        gtk_widget_queue_draw(window->Window);
    }
}

void TGtkBackend::ButtonPressed(TGtkFormWindow& window, int button, int x, int y) {
    if (button == 1) {
        m_leftDown = true;
        m_dropLeftUp = false;
    }
    TForm& form = window.Form;
    if (m_dragged != nullptr || !form.Enabled() || button < 1 || button > 3) {
        return;
    }
    const TMouseButton which = button == 1   ? TMouseButton::Left
                               : button == 2 ? TMouseButton::Middle
                                             : TMouseButton::Right;
    // The handler may destroy the form and its window: nothing of either is used
    // afterwards.
    Application().DispatchMouseDown(form, which, x, y);
}

void TGtkBackend::ButtonReleased(TGtkFormWindow& window, int button, int x, int y) {
    if (button == 1) {
        m_leftDown = false;
        if (m_dragged != nullptr || m_dropLeftUp) {
            m_dragged = nullptr; // the drag took this button's up
            m_dropLeftUp = false;
            return;
        }
    }
    TForm& form = window.Form;
    if (!form.Enabled() || button < 1 || button > 3) {
        return;
    }
    const TMouseButton which = button == 1   ? TMouseButton::Left
                               : button == 2 ? TMouseButton::Middle
                                             : TMouseButton::Right;
    Application().DispatchMouseUp(form, which, x, y);
}

void TGtkBackend::PointerMoved(TGtkFormWindow& window, int x, int y, double rootX, double rootY) {
    if (m_dragged != nullptr) {
        TForm& form = *m_dragged;
        form.SetBounds(m_dragOriginX + static_cast<int>(rootX - m_dragRootX),
                       m_dragOriginY + static_cast<int>(rootY - m_dragRootY), form.Width(),
                       form.Height());
        return;
    }
    if (window.Form.Enabled()) {
        Application().DispatchMouseMove(window.Form, x, y);
    }
}

void TGtkBackend::DragForm(TForm& form) {
    if (m_dragged != nullptr || !m_leftDown) {
        return;
    }
    TPoint start;
    if (!CursorPos(start)) {
        return;
    }
    m_dragged = &form;
    m_dragRootX = start.X;
    m_dragRootY = start.Y;
    m_dragOriginX = form.Left();
    m_dragOriginY = form.Top();
    // The pointer's own events move the form (PointerMoved) until the left button's
    // up (ButtonReleased); the implicit grab of the press that began the drag sends
    // them all to this form's window, window manager or not. A button released where
    // the window never hears of it (a grab taken away) also ends the drag.
    while (m_dragged == &form && !Application().Terminated()) {
        g_main_context_iteration(nullptr, TRUE);
        if (m_dragged == &form && !g_main_context_pending(nullptr) && !LeftButtonHeld()) {
            // The release may still be on its way: it belongs to the drag too.
            m_leftDown = false;
            m_dropLeftUp = true;
            break;
        }
    }
    m_dragged = nullptr;
}

void TGtkBackend::TitleChanged(const std::string& title) {
    Trace(TitleTraceLine(title));
    const std::string shown = DisplayText(title);
    for (const auto& [form, window] : m_windows) {
        gtk_window_set_title(GTK_WINDOW(window->Window), shown.c_str());
    }
}

void TGtkBackend::Minimize() {
    Trace("minimize");
    for (const auto& [form, window] : m_windows) {
        if (gtk_widget_get_visible(window->Window)) {
            gtk_window_iconify(GTK_WINDOW(window->Window));
        }
    }
}

void TGtkBackend::CursorChanged(TCursor cursor) {
    Trace(CursorTraceLine(cursor));
    m_appCursor = cursor;
    for (const auto& [form, window] : m_windows) {
        SyncCursor(*window);
    }
    // The busy cursor shows at once, even when a long operation follows.
    gdk_display_flush(gdk_display_get_default());
}

void TGtkBackend::ProcessMessages() {
    for (int i = 0; i < kMaxPendingMessages && g_main_context_pending(nullptr); ++i) {
        g_main_context_iteration(nullptr, FALSE);
    }
    gdk_display_flush(gdk_display_get_default());
}

bool TGtkBackend::NothingCanHappen() const {
    if (!m_timers.empty()) {
        return false;
    }
    return std::none_of(m_windows.begin(), m_windows.end(), [](const auto& entry) {
        return gtk_widget_get_visible(entry.second->Window) != FALSE;
    });
}

void TGtkBackend::RunMessageLoop() {
    while (!Application().Terminated()) {
        g_main_context_iteration(nullptr, TRUE);
        Application().ProcessReleases();
        if (NothingCanHappen()) {
            break; // no window to click and no timer to tick: the run is over
        }
    }
}

int TGtkBackend::ScreenWidth() const {
    GdkRectangle area{};
    gdk_monitor_get_geometry(ScreenMonitor(), &area);
    return area.width;
}

int TGtkBackend::ScreenHeight() const {
    GdkRectangle area{};
    gdk_monitor_get_geometry(ScreenMonitor(), &area);
    return area.height;
}

bool TGtkBackend::CursorPos(TPoint& point) const {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) {
        return false;
    }
    gdk_device_get_position(pointer, nullptr, &point.X, &point.Y);
    return true;
}

std::unique_ptr<IFrameworkBackend> CreateDesktopBackend() {
    if (!TGtkBackend::OpenDisplay()) {
        return nullptr;
    }
    return std::make_unique<TGtkBackend>();
}

} // namespace gsp
