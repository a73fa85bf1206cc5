#pragma once

#include "framework/Backend.h"
#include "framework/Types.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace gsp {

class TForm;

// The application object: title, minimise, terminate, message loop, main form,
// modal dialogs, the screen and the pointer. One per process, reached through
// Application(). Without an explicit backend it uses a quiet headless one.
class TApplication {
public:
    TApplication();
    ~TApplication();

    // The backend is not owned; it must outlive every form and timer made with it.
    void SetBackend(IFrameworkBackend* backend);
    IFrameworkBackend& Backend();

    // Back to the state of a new process (tests use this between cases). Forms
    // waiting for their release are destroyed; other forms stay with their owners.
    void Reset();

    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);
    // The title the main block starts with; not reported as a change.
    void InitTitle(const std::string& title) { m_title = title; }
    void Minimize();
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    void ProcessMessages();
    void Run();

    TForm* MainForm() const { return m_mainForm; }
    void SetMainForm(TForm* form) { m_mainForm = form; }

    TModalResult MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                            TMsgDlgButtons buttons);
    // The standard error box for an exception nobody caught: the message with a
    // full stop added, captioned with the application title.
    void ShowException(const std::exception& e);

    int ScreenWidth() { return Backend().ScreenWidth(); }
    int ScreenHeight() { return Backend().ScreenHeight(); }
    bool GetCursorPos(TPoint& point) { return Backend().CursorPos(point); }
    void SetCursor(TCursor cursor);
    TCursor Cursor() const { return m_cursor; }
    void Trace(const std::string& line) { Backend().Trace(line); }

    // Input for a form, in the form's client coordinates: the calls a backend makes
    // once it knows which form the event belongs to. The handler runs on a copy (it
    // may free its own form), counted as a running handler (forms released meanwhile
    // go once the outermost handler has returned), and an exception that leaves it
    // is shown in the standard error box; input goes on afterwards.
    void DispatchMouseDown(TForm& form, TMouseButton button, int x, int y);
    void DispatchMouseMove(TForm& form, int x, int y);
    void DispatchMouseUp(TForm& form, TMouseButton button, int x, int y);

    // Forms in z-order, back to front. Used by backends to route input.
    const std::vector<TForm*>& Forms() const { return m_forms; }
    void AddForm(TForm& form);
    void RemoveForm(TForm& form);
    void MoveFormToFront(TForm& form);
    void MoveFormToBack(TForm& form);

    // Deferred release: forms handed to Release() are destroyed by ProcessReleases()
    // when no handler is running: when the outermost handler returns (input, timer
    // ticks, dialogs), after ProcessMessages, and when a backend's loop is idle.
    void QueueRelease(TForm& form);
    void ProcessReleases();
    // Handlers running now; forms are released only when this is 0.
    int DispatchDepth() const { return m_dispatchDepth; }
    void EnterDispatch() { ++m_dispatchDepth; }
    void LeaveDispatch();

private:
    IFrameworkBackend* m_backend = nullptr;
    std::unique_ptr<IFrameworkBackend> m_defaultBackend;
    std::string m_title;
    bool m_terminated = false;
    TForm* m_mainForm = nullptr;
    TCursor m_cursor = TCursor::Default;
    std::vector<TForm*> m_forms;
    std::vector<TForm*> m_pendingRelease;
    int m_dispatchDepth = 0;
};

TApplication& Application();

// Counts a running handler for the lifetime of the guard.
class TDispatchGuard {
public:
    TDispatchGuard() { Application().EnterDispatch(); }
    ~TDispatchGuard() { Application().LeaveDispatch(); }
    TDispatchGuard(const TDispatchGuard&) = delete;
    TDispatchGuard& operator=(const TDispatchGuard&) = delete;
};

} // namespace gsp
