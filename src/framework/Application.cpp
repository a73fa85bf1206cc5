/*
 * Holds the process-wide application state and passes title, cursor, dialog and loop requests to
 * the active backend, making a headless one on first use when none was set. Form input reaches
 * handlers through RunHandler, which counts each running handler with a TDispatchGuard. Forms
 * queued by QueueRelease are deleted by ProcessReleases only while that count is zero, so a
 * handler can release its own form and still finish; LeaveDispatch runs the deletions when the
 * outermost handler returns.
 */
#include "framework/Application.h"

#include "framework/Form.h"
#include "framework/headless/HeadlessBackend.h"

#include <algorithm>

namespace gsp {

namespace {

// Runs a form's input handler as the message loop does; see DispatchMouseDown.
template <typename Handler, typename... Args>
void RunHandler(const Handler& onEvent, Args... args) {
    if (!onEvent) {
        return;
    }
    // The copy keeps the callable alive even if the handler destroys the form that owns onEvent.
    const Handler handler = onEvent;
    // Declared outside the try block, so the error box is shown while the handler still counts as
    // running, and releases wait until after it.
    TDispatchGuard guard;
    try {
        handler(args...);
    } catch (const std::exception& e) {
        Application().ShowException(e);
    }
}

} // namespace

const char* ModalResultName(TModalResult result) {
    switch (result) {
    case TModalResult::OK:
        return "OK";
    case TModalResult::Cancel:
        return "Cancel";
    case TModalResult::Retry:
        return "Retry";
    case TModalResult::None:
        break;
    }
    // None, and any value the switch does not name, both give "None".
    return "None";
}

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::SetBackend(IFrameworkBackend* backend) {
    m_backend = backend;
}

IFrameworkBackend& TApplication::Backend() {
    // A null backend, including one set back to null later, means the default headless backend,
    // which is made once and then reused.
    if (m_backend == nullptr) {
        if (!m_defaultBackend) {
            m_defaultBackend = std::make_unique<THeadlessBackend>();
        }
        return *m_defaultBackend;
    }
    return *m_backend;
}

void TApplication::Reset() {
    m_title.clear();
    m_terminated = false;
    m_mainForm = nullptr;
    m_cursor = TCursor::Default;
    // Zeroed before ProcessReleases, which does nothing while the depth is above zero.
    m_dispatchDepth = 0;
    // Forms already released belong to nobody else: destroy them now.
    ProcessReleases();
}

void TApplication::SetTitle(const std::string& title) {
    m_title = title;
    Backend().TitleChanged(title);
}

void TApplication::Minimize() {
    Backend().Minimize();
}

void TApplication::ProcessMessages() {
    Backend().ProcessMessages();
    // Forms released outside any handler go once the pending messages are handled.
    ProcessReleases();
}

void TApplication::Run() {
    Backend().RunMessageLoop();
}

TModalResult TApplication::MessageDlg(const std::string& text, const std::string& caption,
                                      TMsgDlgType type, TMsgDlgButtons buttons) {
    TDispatchGuard guard;
    return Backend().MessageDlg(text, caption, type, buttons);
}

void TApplication::ShowException(const std::exception& e) {
    std::string text = e.what();
    // For example "Disk full" becomes "Disk full."; an empty message becomes ".".
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    MessageDlg(text, m_title, TMsgDlgType::Error, TMsgDlgButtons::OK);
}

void TApplication::SetCursor(TCursor cursor) {
    if (cursor == m_cursor) {
        return;
    }
    m_cursor = cursor;
    Backend().CursorChanged(cursor);
}

void TApplication::DispatchMouseDown(TForm& form, TMouseButton button, int x, int y) {
    RunHandler(form.OnMouseDown, button, x, y);
}

void TApplication::DispatchMouseMove(TForm& form, int x, int y) {
    RunHandler(form.OnMouseMove, x, y);
}

void TApplication::DispatchMouseUp(TForm& form, TMouseButton button, int x, int y) {
    RunHandler(form.OnMouseUp, button, x, y);
}

void TApplication::AddForm(TForm& form) {
    m_forms.push_back(&form);
}

void TApplication::RemoveForm(TForm& form) {
    std::erase(m_forms, &form);
    std::erase(m_pendingRelease, &form);
    if (m_mainForm == &form) {
        m_mainForm = nullptr;
    }
    Backend().FormDestroyed(form);
}

void TApplication::MoveFormToFront(TForm& form) {
    // Erasing every entry first leaves the form listed exactly once, at the end (the front of the
    // z-order); a form not listed yet is simply added.
    std::erase(m_forms, &form);
    m_forms.push_back(&form);
}

void TApplication::MoveFormToBack(TForm& form) {
    std::erase(m_forms, &form);
    m_forms.insert(m_forms.begin(), &form);
}

void TApplication::QueueRelease(TForm& form) {
    Backend().FormChanged(form, TFormChange::Released);
    m_pendingRelease.push_back(&form);
}

void TApplication::ProcessReleases() {
    if (m_dispatchDepth > 0) {
        return;
    }
    while (!m_pendingRelease.empty()) {
        TForm* form = m_pendingRelease.front();
        // Taken off the queue before the delete; the loop checks for emptiness again each time, so
        // forms queued while one is being destroyed are deleted too.
        m_pendingRelease.erase(m_pendingRelease.begin());
        delete form;
    }
}

void TApplication::LeaveDispatch() {
    // Only the return of the outermost handler runs the deletions.
    if (--m_dispatchDepth == 0) {
        ProcessReleases();
    }
}

TApplication& Application() {
    static TApplication application;
    return application;
}

} // namespace gsp
