#include "framework/gtk/GtkFormWindow.h"

#include "framework/Form.h"
#include "framework/gtk/GtkBackend.h"

#include <cstdlib>
#include <string>

namespace gsp {

namespace {

gboolean ExitAfterFrame(gpointer) {
    gdk_display_sync(gdk_display_get_default());
    std::_Exit(0);
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    const TForm& form = static_cast<TGtkFormWindow*>(data)->Form;
    const TBitmap& surface = form.Surface();
    if (surface.Width() < form.Width() || surface.Height() < form.Height()) {
        // Not painted yet (or not since the form grew): black, as a new window is.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    if (surface.Empty()) {
        return TRUE;
    }
    // The form's pixels are 0x00RRGGBB words, which is Cairo's RGB24 layout on every
    // host: the image surface reads them where they are, with no copy of its own.
    // NOLINTNEXTLINE: Cairo takes a mutable pointer but only reads a source.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(surface.Pixels()));
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        pixels, CAIRO_FORMAT_RGB24, surface.Width(), surface.Height(), surface.Width() * 4);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(image);
    // Start-up benchmarks end the process once the first frame of a script window
    // is on screen (see bench/desktop).
    static const bool exitAfterFirstFrame = std::getenv("GSP_EXIT_AFTER_FIRST_FRAME") != nullptr;
    if (exitAfterFirstFrame && !form.TraceName().empty()) {
        g_idle_add(ExitAfterFrame, nullptr);
    }
    return TRUE;
}

gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    // Double and triple clicks also arrive as single presses; their extra events
    // are not separate clicks.
    if (event->type == GDK_BUTTON_PRESS) {
        auto* window = static_cast<TGtkFormWindow*>(data);
        window->Backend.ButtonPressed(*window, static_cast<int>(event->button),
                                      static_cast<int>(event->x), static_cast<int>(event->y));
    }
    return TRUE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* window = static_cast<TGtkFormWindow*>(data);
    window->Backend.ButtonReleased(*window, static_cast<int>(event->button),
                                   static_cast<int>(event->x), static_cast<int>(event->y));
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto* window = static_cast<TGtkFormWindow*>(data);
    window->Backend.PointerMoved(*window, static_cast<int>(event->x), static_cast<int>(event->y),
                                 event->x_root, event->y_root);
    return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    // A window manager's close button closes the form the usual way; the window
    // itself goes only with its form.
    static_cast<TGtkFormWindow*>(data)->Form.Close();
    return TRUE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    static_cast<TGtkFormWindow*>(data)->Minimized =
        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    return FALSE;
}

} // namespace

TGtkFormWindow::TGtkFormWindow(TGtkBackend& backend, TForm& form)
    : Backend(backend), Form(form), Window(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    g_object_ref_sink(Window);
    GtkWindow* window = GTK_WINDOW(Window);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_widget_set_app_paintable(Window, TRUE);
    gtk_widget_add_events(Window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(Window, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(Window, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(Window, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    g_signal_connect(Window, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(Window, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(Window, "window-state-event", G_CALLBACK(OnWindowState), this);
    // Realised at once, so that shapes and positions apply before the first show.
    gtk_widget_realize(Window);
    ApplyBounds();
}

TGtkFormWindow::~TGtkFormWindow() {
    g_signal_handlers_disconnect_by_data(Window, this);
    gtk_widget_destroy(Window);
    g_object_unref(Window);
}

void TGtkFormWindow::ApplyBounds() {
    GtkWindow* window = GTK_WINDOW(Window);
    const int width = Form.Width() > 0 ? Form.Width() : 1;
    const int height = Form.Height() > 0 ? Form.Height() : 1;
    // The size request fixes the window's size: a non-resizable window takes it
    // as its only size.
    gtk_widget_set_size_request(Window, width, height);
    gtk_window_resize(window, width, height);
    gtk_window_move(window, Form.Left(), Form.Top());
    gtk_widget_queue_draw(Window);
}

void TGtkFormWindow::ApplyRegion() {
    if (Form.Region().empty()) {
        gtk_widget_shape_combine_region(Window, nullptr);
        gtk_widget_input_shape_combine_region(Window, nullptr);
        return;
    }
    cairo_region_t* region = cairo_region_create();
    for (const TRect& rect : Form.Region()) {
        if (rect.Width() > 0 && rect.Height() > 0) {
            const cairo_rectangle_int_t r{rect.Left, rect.Top, rect.Width(), rect.Height()};
            cairo_region_union_rectangle(region, &r);
        }
    }
    gtk_widget_shape_combine_region(Window, region);
    gtk_widget_input_shape_combine_region(Window, region);
    cairo_region_destroy(region);
}

std::string DisplayText(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return text;
    }
    gsize written = 0;
    gchar* converted =
        g_convert_with_fallback(text.data(), static_cast<gssize>(text.size()), "UTF-8",
                                "WINDOWS-1252", "?", nullptr, &written, nullptr);
    if (converted == nullptr) {
        converted = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", "ISO-8859-1",
                              nullptr, &written, nullptr);
    }
    if (converted == nullptr) {
        return std::string(text.size(), '?');
    }
    std::string result(converted, written);
    g_free(converted);
    return result;
}

} // namespace gsp
