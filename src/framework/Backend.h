#pragma once

#include "framework/Types.h"

#include <ostream>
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
    // A form was made (its constructor runs): a desktop backend makes its native
    // window here.
    virtual void FormCreated(TForm& form) = 0;
    virtual void FormChanged(TForm& form, TFormChange change) = 0;
    virtual void FormDestroyed(TForm& form) = 0;
    virtual void FormPainted(TForm& form) = 0;
    // The synchronous window drag: the form follows the pointer until the left
    // button is released, then the call returns. Timers and other handlers keep
    // running meanwhile, as in any modal loop. Returns at once when the left button
    // is not down or a drag is already running.
    virtual void DragForm(TForm& form) = 0;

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

    // One line of the run's trace (headless runs print it; desktop backends drop it
    // unless a sink is set).
    virtual void Trace(const std::string& line) = 0;
    // Every trace line also goes to Sink, as it happens, when Sink is not null (the
    // --trace file). The sink is not owned.
    virtual void SetTraceSink(std::ostream* sink) = 0;
};

} // namespace gsp
