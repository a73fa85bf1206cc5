/*
 * Turns form changes, dialogs, the cursor and the title into the text of trace lines, and decides
 * which answers a dialog offers. Every form line starts with "window" and the form's trace name.
 * Forms without a name, and cursor changes of a single form, yield an empty string, which callers
 * take as nothing to write.
 */
#include "framework/TraceLines.h"

#include "base/TraceText.h"
#include "framework/Form.h"

namespace gsp {

namespace {

// TMsgDlgType::None, and any value outside the cases, is named "none".
const char* IconName(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Information:
        return "info";
    case TMsgDlgType::Warning:
        return "warning";
    case TMsgDlgType::Error:
        return "error";
    case TMsgDlgType::None:
        break;
    }
    return "none";
}

const char* ButtonsName(TMsgDlgButtons buttons) {
    switch (buttons) {
    case TMsgDlgButtons::OKCancel:
        return "OK,Cancel";
    case TMsgDlgButtons::RetryCancel:
        return "Retry,Cancel";
    case TMsgDlgButtons::OK:
        break;
    }
    return "OK";
}

} // namespace

std::string FormChangeTraceLine(const TForm& form, TFormChange change) {
    if (form.TraceName().empty()) {
        return {};
    }
    const std::string head = "window " + form.TraceName() + ' ';
    // The lambda reads the bounds when it is called, so Show and Bounds lines report the form's
    // bounds after the change.
    const auto bounds = [&] {
        return std::to_string(form.Left()) + ' ' + std::to_string(form.Top()) + ' ' +
               std::to_string(form.Width()) + ' ' + std::to_string(form.Height());
    };
    switch (change) {
    case TFormChange::Show:
        return head + "show " + bounds();
    case TFormChange::Hide:
        return head + "hide";
    case TFormChange::Bounds:
        return head + "bounds " + bounds();
    case TFormChange::Front:
        return head + "front";
    case TFormChange::Back:
        return head + "back";
    case TFormChange::OnTop:
        // OnTop and Enabled lines carry the new state as 1 or 0.
        return head + "ontop " + (form.StayOnTop() ? "1" : "0");
    case TFormChange::Enabled:
        return head + "enabled " + (form.Enabled() ? "1" : "0");
    case TFormChange::Region:
        return head + "shape " + std::to_string(form.Region().size());
    case TFormChange::Released:
        return head + "released";
    case TFormChange::Cursor:
        break; // the trace reports only the application-wide cursor
    }
    return {};
}

std::string DialogTraceLine(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons, TModalResult answer) {
    return std::string("dialog ") + IconName(type) + ' ' + QuoteTraceText(caption) + ' ' +
           QuoteTraceText(text) + ' ' + ButtonsName(buttons) + " -> " + ModalResultName(answer);
}

std::string CursorTraceLine(TCursor cursor) {
    // Default and Arrow both trace as "arrow"; only Wait differs.
    return std::string("cursor ") + (cursor == TCursor::Wait ? "wait" : "arrow");
}

std::string TitleTraceLine(const std::string& title) {
    return "title " + QuoteTraceText(title);
}

// OK is offered by OK and OKCancel, Cancel by OKCancel and RetryCancel, Retry only by RetryCancel,
// and None by no dialog.
bool DialogOffers(TMsgDlgButtons buttons, TModalResult button) {
    switch (button) {
    case TModalResult::OK:
        return buttons != TMsgDlgButtons::RetryCancel;
    case TModalResult::Cancel:
        return buttons != TMsgDlgButtons::OK;
    case TModalResult::Retry:
        return buttons == TMsgDlgButtons::RetryCancel;
    case TModalResult::None:
        break;
    }
    return false;
}

TModalResult DialogDefaultAnswer(TMsgDlgButtons buttons) {
    // Example: OKCancel and RetryCancel give Cancel; a plain OK dialog has no Cancel and gives OK.
    return buttons == TMsgDlgButtons::OK ? TModalResult::OK : TModalResult::Cancel;
}

} // namespace gsp
