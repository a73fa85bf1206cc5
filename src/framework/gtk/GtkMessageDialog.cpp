// The backend's modal message dialog: GTK's message dialog with the icon, caption,
// text and buttons asked for, run in a nested main loop so that timers keep firing.

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/TraceLines.h"
#include "framework/gtk/GtkBackend.h"
#include "framework/gtk/GtkFormWindow.h"

namespace gsp {

namespace {

constexpr int kResponseRetry = 1;

GtkMessageType MessageType(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Information:
        return GTK_MESSAGE_INFO;
    case TMsgDlgType::Warning:
        return GTK_MESSAGE_WARNING;
    case TMsgDlgType::Error:
        return GTK_MESSAGE_ERROR;
    case TMsgDlgType::None:
        break;
    }
    return GTK_MESSAGE_OTHER;
}

TModalResult ResultOf(int response, TMsgDlgButtons buttons) {
    switch (response) {
    case GTK_RESPONSE_OK:
        return TModalResult::OK;
    case GTK_RESPONSE_CANCEL:
        return TModalResult::Cancel;
    case kResponseRetry:
        return TModalResult::Retry;
    default:
        // Closed without a button (Escape, the window manager): as Cancel where
        // there is one.
        return DialogDefaultAnswer(buttons);
    }
}

} // namespace

TModalResult TGtkBackend::MessageDlg(const std::string& text, const std::string& caption,
                                     TMsgDlgType type, TMsgDlgButtons buttons) {
    // The dialog belongs to the frontmost visible form, so a window manager keeps it
    // above the launcher's windows.
    GtkWindow* parent = nullptr;
    const auto& forms = Application().Forms();
    for (auto it = forms.rbegin(); it != forms.rend() && parent == nullptr; ++it) {
        if (TGtkFormWindow* window = WindowOf(**it);
            window != nullptr && gtk_widget_get_visible(window->Window)) {
            parent = GTK_WINDOW(window->Window);
        }
    }
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, MessageType(type),
                                               GTK_BUTTONS_NONE, "%s", DisplayText(text).c_str());
    switch (buttons) {
    case TMsgDlgButtons::OK:
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        break;
    case TMsgDlgButtons::OKCancel:
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        break;
    case TMsgDlgButtons::RetryCancel:
        // Cancel on the left, Retry (the default) on the right.
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "_Retry", kResponseRetry);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), kResponseRetry);
        break;
    }
    gtk_window_set_title(GTK_WINDOW(dialog), DisplayText(caption).c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // Timers and other windows' handlers keep running inside gtk_dialog_run's loop.
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    const TModalResult result = ResultOf(response, buttons);
    Trace(DialogTraceLine(text, caption, type, buttons, result));
    return result;
}

} // namespace gsp
