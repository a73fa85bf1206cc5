#pragma once

#include "framework/Bitmap.h"
#include "framework/Object.h"
#include "framework/Types.h"
#include "platform/Stopwatch.h"
#include "presentation/SpriteList.h"
#include "presentation/SpriteTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gsp {

class TForm;
class TSprite;
class TTimer;

// The graphic control of a script window: owns a tree of sprites, composes them
// back to front into a back buffer, presents finished frames, drives frame
// animation and timed movement from its frame timer and millisecond master clock,
// and turns mouse input into events naming the sprite under the pointer (null for
// the background) and its hotspot colour.
//
// Presenting: the view paints into the TForm given at construction (if any) with
// TForm::Present, at the view's (Left, Top) in the form's client area. Paint only
// presents the last rendered frame; it never renders. The form must outlive the
// view.
//
// Input: the host calls MouseDown, MouseMove and MouseUp with coordinates in the
// view's own space (form client coordinates minus Left, Top).
//
// Rendering happens only on a frame-timer tick at which something changed
// (NeedsRepaint), or when the host calls Render. Every sprite setter that changes
// what can be seen sets NeedsRepaint; so do Color, PageToShow and loads. A
// playing animation or running tween keeps it set. An idle view costs one timer
// event per frame interval and nothing else.
//
// Clock: MasterClockTime counts milliseconds since the view was made, on the
// platform's tick counter (Platform().TickCount()).
class TSpriteView : public TObject {
public:
    using TMouseEvent =
        std::function<void(TSpriteView& sender, TMouseButton button, TShiftState shift, int x,
                           int y, TSprite* sprite, bool hotSpot, TColor hotSpotColor)>;
    using TMouseMoveEvent = std::function<void(TSpriteView& sender, TShiftState shift, int x, int y,
                                               TSprite* sprite, bool hotSpot, TColor hotSpotColor)>;
    using TClickEvent = std::function<void(TSpriteView& sender, TShiftState shift, TSprite* sprite,
                                           bool hotSpot, TColor hotSpotColor)>;
    using TSpriteEvent = std::function<void(TSpriteView& sender, TSprite& sprite)>;
    // Original values from before the change.
    using TSpriteChangeEvent =
        std::function<void(TSpriteView& sender, TSprite& sprite, int originalX, int originalY)>;

    static constexpr int kDefaultSize = 256;
    static constexpr int kDefaultFramesPerSecond = 25;

    // Owner: the form that shows the view's frames; may be null (nothing is
    // presented then). The view starts inactive, 256 x 256, black, 25 frames per
    // second, and renders once.
    explicit TSpriteView(TForm* owner = nullptr);
    ~TSpriteView() override;
    TSpriteView(const TSpriteView&) = delete;
    TSpriteView& operator=(const TSpriteView&) = delete;

    TForm* Owner() const { return m_owner; }

    // Placement in the owner's client area; the back buffer takes this size at
    // the next render. A change of size or place is presented at the next tick.
    int Left() const { return m_bounds.Left; }
    int Top() const { return m_bounds.Top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    void SetBounds(int left, int top, int width, int height);
    // A hidden view presents nothing; showing it presents at the next tick.
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Active runs the frame timer; while inactive nothing renders or animates on
    // its own.
    bool Active() const { return m_active; }
    void SetActive(bool active);
    // Background colour of the back buffer; clNone leaves the buffer unfilled.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    int PageToShow() const { return m_pageToShow; }
    void SetPageToShow(int page);
    // Base tick rate; below 1 stops the frame timer.
    int FramesPerSecond() const { return m_framesPerSecond; }
    void SetFramesPerSecond(int fps);

    // Plain fields.
    TPixelFormat PixelFormat = TPixelFormat::Bit24;
    // Draw the master-clock value in the bottom-right corner of each frame.
    bool ShowMasterClock = false;
    // When false, ticks are brought forward to the next animation frame time.
    bool StrictFrameRate = true;
    int DragStartHorizontalDistance = 8;
    int DragStartVerticalDistance = 8;

    // The top-level sprites, in creation order. Sprites throws
    // ESpriteIndexOutOfBounds outside 0..SpriteCount()-1.
    TSprite& AddSprite();
    int SpriteCount() const { return m_sprites.Count(); }
    TSprite& Sprites(int index) const { return m_sprites.At(index); }
    const TSpriteList& SpriteList() const { return m_sprites; }
    // Deletes a top-level sprite with its subtree, raising OnSpriteDelete for
    // each sprite (children first).
    void DeleteSprite(int index) { m_sprites.Delete(index); }

    std::int64_t MasterClockTime();
    // Clock time at the start of the current or last render.
    std::int64_t FrameTime() const { return m_frameTime; }
    bool NeedsRepaint() const { return m_needsRepaint; }
    void RequestRepaint() { m_needsRepaint = true; }

    // Rebuilds the back buffer from the sprite tree at the current clock time.
    void Render();
    // Renders since the view was made (for benchmarks and tests).
    std::uint64_t RenderCount() const { return m_renderCount; }
    // Presents the back buffer (the last rendered frame) to the owner form.
    void Paint();
    // Asks for the last frame to be presented again at the next tick.
    void Invalidate() { m_needsPaint = true; }
    const TBitmap& BackBuffer() const { return m_backBuffer; }

    // Frame-timer handler: renders and presents when something changed, then
    // schedules the next tick.
    void Tick();
    TTimer& FrameTimer() { return *m_frameTimer; }

    // The front-most sprite that shows at (X, Y) in view coordinates, or null.
    // HotSpot and HotSpotColor (a script colour) tell whether a hotspot map of
    // that sprite covers the point and its colour there; false and 0 otherwise.
    // Reads single pixels only; copies no bitmaps.
    TSprite* SpriteAt(int x, int y, bool& hotSpot, TColor& hotSpotColor) const;

    // Mouse input in view coordinates.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // After every press / release, with the sprite hit (null for the
    // background). While a left press is pending, OnMouseUp reports the sprite and
    // hotspot of the press.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // After every pointer move, with the sprite hit at the new point.
    TMouseMoveEvent OnMouseMove;
    // On release of a left press made over the view: the pressed sprite when the
    // release is on the same sprite (with the hotspot when both ends are on the
    // same hotspot colour), otherwise null. Also repeatedly while a button is held
    // on a sprite with a ClickRepeatTime (with no shift state and no hotspot).
    TClickEvent OnClick;
    TSpriteEvent OnSpriteDelete;
    TSpriteChangeEvent OnSpriteMove;
    TSpriteChangeEvent OnSpriteResize;

private:
    friend class TSprite;
    friend class TSpriteList;

    void ScheduleNextTick();
    void SpriteDeleting(TSprite& sprite);
    // A reusable layer of at least Width x Height for compositions at nesting
    // level Depth.
    TBitmap& ScratchLayer(int depth, int width, int height);
    void DrawMasterClock();
    void StartClickRepeat(TSprite& sprite);
    void StopClickRepeat();
    void ClickRepeatTimerTimer();

    TForm* m_owner;
    TRect m_bounds{0, 0, kDefaultSize, kDefaultSize};
    bool m_visible = true;
    bool m_active = false;
    TColor m_color = clBlack;
    int m_pageToShow = 0;
    int m_framesPerSecond = 0;

    TSpriteList m_sprites;
    TBitmap m_backBuffer;
    std::vector<std::unique_ptr<TBitmap>> m_scratch;
    std::unique_ptr<TTimer> m_frameTimer;
    TStopwatch m_masterClock;
    std::int64_t m_frameTime = 0;
    bool m_needsRepaint = false;
    bool m_needsPaint = false;
    std::uint64_t m_renderCount = 0;

    // The pending left press, for click detection.
    bool m_mouseDownPending = false;
    TSprite* m_downSprite = nullptr;
    bool m_downHotSpot = false;
    TColor m_downHotSpotColor = 0;
    int m_downX = 0;
    int m_downY = 0;

    // Click repetition: the timer is made on the first need and kept; it runs only
    // while m_clickRepeating.
    std::unique_ptr<TTimer> m_clickRepeatTimer;
    TSprite* m_clickRepeatSprite = nullptr;
    bool m_clickRepeating = false;
};

} // namespace gsp
