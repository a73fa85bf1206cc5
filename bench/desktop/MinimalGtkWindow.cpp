// The yardstick of the launcher's start-up benchmark: a minimal GTK 3 program that
// shows one empty window and ends once its first frame is on screen ("--stay":
// keeps showing it, for the idle and memory figures).

#include <gtk/gtk.h>

#include <cstdlib>

namespace {

gboolean ExitAfterFrame(gpointer) {
    gdk_display_sync(gdk_display_get_default());
    std::_Exit(0);
}

bool stay = false;

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    if (!stay) {
        g_idle_add(ExitAfterFrame, nullptr);
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    stay = argc > 1 && g_strcmp0(argv[1], "--stay") == 0;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
    gtk_widget_show(window);
    gtk_main();
    return 0;
}
