#pragma once

#include "framework/Types.h"

#include <string>

namespace gsp {

class TForm;
enum class TFormChange;

// The trace lines every backend writes for what the user sees, so that a desktop
// run's trace reads like a headless one. Each returns the line without the time
// prefix.

// "window NAME show L T W H" and the like; empty for forms without a trace name and
// for changes the trace does not report (a form's own cursor).
std::string FormChangeTraceLine(const TForm& form, TFormChange change);
// "dialog ICON "CAPTION" "TEXT" BUTTONS -> ANSWER".
std::string DialogTraceLine(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons, TModalResult answer);
// "cursor wait" or "cursor arrow".
std::string CursorTraceLine(TCursor cursor);
// "title "TEXT"".
std::string TitleTraceLine(const std::string& title);

// Whether a dialog with these buttons offers Button.
bool DialogOffers(TMsgDlgButtons buttons, TModalResult button);
// The answer a dialog gets when it is closed without a button: Cancel where offered.
TModalResult DialogDefaultAnswer(TMsgDlgButtons buttons);

} // namespace gsp
