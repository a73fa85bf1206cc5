/*
 * Implements TForm's state changes and the registration of each form with the application and its
 * backend. Each setter returns early when the value is unchanged, stores the new value, reports
 * the change to Application().Backend() and then runs the matching user handler, so handlers see a
 * backend already up to date. Release hands destruction to the application's queue instead of
 * deleting at once. Present clips a bitmap into the form's own surface and tells the backend to
 * repaint.
 */
#include "framework/Form.h"

#include "framework/Application.h"

#include <algorithm>

namespace gsp {

// The application learns of the form before the backend does, so both know it from the start.
TForm::TForm(std::string traceName) : m_traceName(std::move(traceName)) {
    Application().AddForm(*this);
    Application().Backend().FormCreated(*this);
}

TForm::~TForm() {
    Application().RemoveForm(*this);
}

// Example: SetBounds(10, 20, -5, 30) clamps the width to 0 and stores {10, 20, 10, 50}.
void TForm::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const TRect next{left, top, left + width, top + height};
    if (next == m_bounds) {
        return;
    }
    // Only a change of size counts: a pure move, such as (0,0,100,50) to (10,10,110,60), reports
    // Bounds to the backend but skips OnResize.
    const bool resized = next.Width() != m_bounds.Width() || next.Height() != m_bounds.Height();
    m_bounds = next;
    Application().Backend().FormChanged(*this, TFormChange::Bounds);
    if (resized && OnResize) {
        OnResize();
    }
}

void TForm::SetVisible(bool visible) {
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    Application().Backend().FormChanged(*this, visible ? TFormChange::Show : TFormChange::Hide);
    if (visible && OnShow) {
        OnShow();
    } else if (!visible && OnHide) {
        OnHide();
    }
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(canClose);
    }
    if (!canClose) {
        return;
    }
    // Closing the main form ends the whole application instead of hiding the form.
    if (Application().MainForm() == this) {
        Application().Terminate();
    } else {
        Hide();
    }
}

void TForm::Release() {
    // A second call is ignored, so the form is queued for release only once.
    if (m_released) {
        return;
    }
    m_released = true;
    Application().QueueRelease(*this);
}

void TForm::SetStayOnTop(bool onTop) {
    if (onTop == m_stayOnTop) {
        return;
    }
    m_stayOnTop = onTop;
    Application().Backend().FormChanged(*this, TFormChange::OnTop);
}

void TForm::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    Application().Backend().FormChanged(*this, TFormChange::Enabled);
}

void TForm::BringToFront() {
    Application().MoveFormToFront(*this);
    Application().Backend().FormChanged(*this, TFormChange::Front);
}

void TForm::SendToBack() {
    Application().MoveFormToBack(*this);
    Application().Backend().FormChanged(*this, TFormChange::Back);
}

void TForm::SetRegion(std::vector<TRect> rects) {
    m_region = std::move(rects);
    Application().Backend().FormChanged(*this, TFormChange::Region);
}

void TForm::SetCursor(TCursor cursor) {
    if (cursor == m_cursor) {
        return;
    }
    m_cursor = cursor;
    Application().Backend().FormChanged(*this, TFormChange::Cursor);
}

void TForm::DragMove() {
    Application().Backend().DragForm(*this);
}

bool TForm::ShapeContains(int clientX, int clientY) const {
    // Points outside the client rectangle are rejected even when a region rectangle reaches beyond
    // it.
    if (clientX < 0 || clientY < 0 || clientX >= Width() || clientY >= Height()) {
        return false;
    }
    if (m_region.empty()) {
        return true;
    }
    return std::any_of(m_region.begin(), m_region.end(),
                       [&](const TRect& r) { return r.Contains(clientX, clientY); });
}

void TForm::Present(const TBitmap& source, int x, int y) {
    // The surface follows the form's size only here, so after a resize it keeps its old size until
    // the next Present.
    if (m_surface.Width() != Width() || m_surface.Height() != Height()) {
        m_surface.SetSize(Width(), Height());
    }
    // Example: a 100x50 form and a 30x20 source at (-10, 40) give x0 0, x1 20, y0 40, y1 50, so
    // rows 40 to 49 receive source rows 0 to 9, columns 10 to 29.
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + source.Width(), m_surface.Width());
    const int y1 = std::min(y + source.Height(), m_surface.Height());
    // A source wholly outside the client area leaves x1 < x0 (or y1 < y0).
    for (int row = y0; x0 < x1 && row < y1; ++row) {
        std::copy(source.Row(row - y) + (x0 - x), source.Row(row - y) + (x1 - x),
                  m_surface.Row(row) + x0);
    }
    Application().Backend().FormPainted(*this);
}

} // namespace gsp
