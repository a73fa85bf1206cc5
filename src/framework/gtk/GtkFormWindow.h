#pragma once

// The GTK side of one form: its top-level window and the signal handlers that
// draw the form's surface and pass the pointer's input to the backend. Only the
// GTK backend's own files include this header.

#include <gtk/gtk.h>

#include <string>

namespace gsp {

class TForm;
class TGtkBackend;
struct TRect;

struct TGtkFormWindow {
    TGtkFormWindow(TGtkBackend& backend, TForm& form);
    ~TGtkFormWindow();
    TGtkFormWindow(const TGtkFormWindow&) = delete;
    TGtkFormWindow& operator=(const TGtkFormWindow&) = delete;

    // Puts the window where the form is, at its size (a window needs at least one
    // pixel a side; a smaller form is kept hidden by the backend).
    void ApplyBounds();
    // Clips drawing and input to the form's region; an empty region is the whole
    // rectangle.
    void ApplyRegion();

    TGtkBackend& Backend;
    TForm& Form;
    GtkWidget* Window = nullptr;
    bool Minimized = false;
};

// Converts a script's 8-bit text (Windows-1252 where it is not already UTF-8) to
// the UTF-8 GTK shows.
std::string DisplayText(const std::string& text);

} // namespace gsp
