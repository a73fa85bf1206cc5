#pragma once

#include "framework/Bitmap.h"
#include "framework/Object.h"
#include "framework/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace gsp {

enum class TFormChange {
    Show,
    Hide,
    Bounds,
    Front,
    Back,
    OnTop,
    Enabled,
    Region,
    Cursor,
    Released
};

// A borderless top-level form. The client area equals the form's bounds. Every
// visible change is reported to the backend, which draws it (desktop) or traces it
// (headless, for forms with a trace name). Forms are created by their owners and
// either deleted directly or handed to Release(), which destroys them once the
// handlers running at that moment have returned.
class TForm : public TObject {
public:
    // TraceName: the name under which the headless trace reports the form; empty
    // for forms the user never sees (the start-up form).
    explicit TForm(std::string traceName = {});
    ~TForm() override;

    const std::string& TraceName() const { return m_traceName; }

    int Left() const { return m_bounds.Left; }
    int Top() const { return m_bounds.Top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TRect BoundsRect() const { return m_bounds; }
    // Negative sizes are taken as 0. Runs OnResize when the size changed.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    bool Visible() const { return m_visible; }
    // Showing runs OnShow after the form became visible; hiding runs OnHide.
    void SetVisible(bool visible);
    void Show(); // makes visible and brings to front
    void Hide() { SetVisible(false); }
    // Runs OnCloseQuery; if allowed, the main form terminates the application and
    // any other form hides.
    void Close();
    void Release();
    bool Released() const { return m_released; }

    bool StayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(bool onTop);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    void BringToFront();
    void SendToBack();

    // The window's shape as a list of rectangles in client coordinates; empty means
    // the whole rectangle.
    const std::vector<TRect>& Region() const { return m_region; }
    void SetRegion(std::vector<TRect> rects);
    bool ShapeContains(int clientX, int clientY) const;

    // The last frame shown in the client area, as the user sees it.
    const TBitmap& Surface() const { return m_surface; }
    // Copies Source to the client area at (X, Y), clipped, and presents it.
    void Present(const TBitmap& source, int x, int y);

    TCursor Cursor() const { return m_cursor; }
    // The pointer's shape over this form; a change is reported to the backend.
    void SetCursor(TCursor cursor);

    // The synchronous window drag, called from a mouse-down handler: the form
    // follows the pointer until the left button is released, then this returns.
    // Other handlers run meanwhile and may release this form: the caller must not
    // use the form afterwards unless it knows it still exists.
    void DragMove();

    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void()> OnResize;
    std::function<void(bool& canClose)> OnCloseQuery;
    // Mouse input in client coordinates, delivered by TApplication's Dispatch calls.
    std::function<void(TMouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(TMouseButton, int, int)> OnMouseUp;

private:
    std::string m_traceName;
    TRect m_bounds;
    bool m_visible = false;
    bool m_stayOnTop = false;
    bool m_enabled = true;
    bool m_released = false;
    TCursor m_cursor = TCursor::Default;
    std::vector<TRect> m_region;
    TBitmap m_surface;
};

} // namespace gsp
