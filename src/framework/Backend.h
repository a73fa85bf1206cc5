#pragma once

#include "framework/Types.h"

#include <string>

namespace gsp {

class TForm;
class TTimer;
enum class TFormChange;

// What a windowing backend provides to the framework. One backend is active at a
// time (TApplication::SetBackend). Handles stay inside the backend: the shared
// headers hold no toolkit types.
class IFrameworkBackend {
public:
    virtual ~IFrameworkBackend() = default;

    virtual void TimerChanged(TTimer& timer) = 0; // created, enabled or interval changed
    virtual void TimerDestroyed(TTimer& timer) = 0;
    virtual void FormChanged(TForm& form, TFormChange change) = 0;
    virtual void FormDestroyed(TForm& form) = 0;
    virtual void FormPainted(TForm& form) = 0;

    // Shows a modal dialog and runs the message loop until it is answered.
    virtual TModalResult MessageDlg(const std::string& text, const std::string& caption,
                                    TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    virtual void TitleChanged(const std::string& title) = 0;
    virtual void Minimize() = 0;
    virtual void CursorChanged(TCursor cursor) = 0;

    // Handles the messages that are pending now, then returns.
    virtual void ProcessMessages() = 0;
    // Runs the message loop until the application is terminated.
    virtual void RunMessageLoop() = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual bool CursorPos(TPoint& point) const = 0;

    // One line of the run's trace (headless runs print it; desktop backends drop it).
    virtual void Trace(const std::string& line) = 0;
};

} // namespace gsp
