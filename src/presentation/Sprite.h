#pragma once

#include "framework/Bitmap.h"
#include "framework/Object.h"
#include "framework/Types.h"
#include "presentation/SpriteList.h"
#include "presentation/SpriteTypes.h"

#include <cstdint>
#include <string>

namespace gsp {

class TAnimation;
class TSpriteView;
class TStream;

// One graphic of a sprite view: a rectangle at (Left, Top) inside its parent (the
// view or another sprite) that shows one frame of its strip, optionally through a
// black-and-white mask or with one transparent colour, and that may hold child
// sprites positioned in its own coordinate space.
//
// The strip is one bitmap holding FrameCount frames, then MaskCount masks, then
// HotSpotCount hotspot maps, each cell FrameWidth x FrameHeight, side by side in
// one row FrameHeight pixels high. A row holds at most kMaxBitmapSide pixels; the
// cells that do not fit go on in further rows below, so that a long animation is
// not limited by the width a bitmap may have.
// Masks are white where the frame shows and is clickable, black where it is
// see-through. Hotspot maps are free-colour images whose colour under the pointer
// the view reports with its mouse events.
//
// Sprites are made by TSpriteView::AddSprite and TSprite::AddChild and belong to
// their parent. Every setter does nothing when the value is unchanged; setters of
// what can be seen ask the view to render again (the view's NeedsRepaint).
class TSprite : public TObject {
public:
    ~TSprite() override;

    TSpriteView& View() const { return m_view; }
    // The parent sprite, or null for a top-level sprite (whose parent is the view).
    TSprite* Parent() const { return m_parent; }

    // Child sprites, in creation order; Children throws ESpriteIndexOutOfBounds
    // for an index outside 0..ChildCount()-1.
    TSprite& AddChild();
    int ChildCount() const { return m_children.Count(); }
    TSprite& Children(int index) const { return m_children.At(index); }
    const TSpriteList& ChildList() const { return m_children; }
    // Deletes a child with its subtree (raising the view's OnSpriteDelete for
    // each sprite, innermost first) and renumbers the other children's ZOrder.
    void DeleteChild(int index) { m_children.Delete(index); }

    // Position and size in the parent. Moving raises the view's OnSpriteMove,
    // resizing its OnSpriteResize, with the values from before the change.
    int Left() const { return m_left; }
    void SetLeft(int value);
    int Top() const { return m_top; }
    void SetTop(int value);
    int Width() const { return m_width; }
    void SetWidth(int value);
    int Height() const { return m_height; }
    void SetHeight(int value);
    // The rectangle in the parent's coordinates, placed at (OriginX, OriginY).
    TRect BoundsRect(int originX = 0, int originY = 0) const;

    // Drawing order among the siblings, 0 = back. Setting it clamps the value to
    // the siblings' range and moves the sprite there.
    int ZOrder() const { return m_zOrder; }
    void SetZOrder(int value);

    // Cell geometry. Changing FrameWidth or FrameHeight discards every cell
    // (frames, masks and hotspot maps). Negative sizes are taken as 0; sizes above
    // kMaxBitmapSide throw gsp::Exception and change nothing.
    int FrameWidth() const { return m_frameWidth; }
    void SetFrameWidth(int value);
    int FrameHeight() const { return m_frameHeight; }
    void SetFrameHeight(int value);

    // Cell counts. Growing a section appends black cells at its end, shrinking
    // drops its last cells; the other sections keep their images. Negative counts
    // are taken as 0; a strip that would exceed the bitmap limits throws
    // gsp::Exception and changes nothing.
    int FrameCount() const { return m_frameCount; }
    void SetFrameCount(int value);
    int MaskCount() const { return m_maskCount; }
    void SetMaskCount(int value);
    int HotSpotCount() const { return m_hotSpotCount; }
    void SetHotSpotCount(int value);

    // 0-based frame shown; outside 0..FrameCount()-1 the sprite shows its Color.
    int CurrentFrame() const { return m_currentFrame; }
    void SetCurrentFrame(int value);

    // Offset of the content inside the sprite rectangle.
    int ScrollX() const { return m_scrollX; }
    void SetScrollX(int value);
    int ScrollY() const { return m_scrollY; }
    void SetScrollY(int value);

    // The colour of the current frame's bottom-left pixel is see-through.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // Scale the frame to the sprite rectangle instead of cropping it.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    // Fill colour of the content while no frame is shown; clNone for none.
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    // A top-level sprite is shown when its page is the view's PageToShow, a child
    // when its page is 0.
    int Page() const { return m_page; }
    void SetPage(int value);

    // Plain fields: no repaint.
    bool SingleMask = false;    // always use mask 0
    bool SingleHotSpot = false; // always use hotspot map 0
    // Milliseconds between repeated clicks while a button is held on the sprite;
    // 0 or less: no repetition.
    int ClickRepeatTime = 0;
    std::string Name;

    // The strip holding every cell, and the rectangle of a cell in it; Index must
    // be one of its section's cells. There are never more than kMaxBitmapSide
    // cells. When cells are added one by one the strip grows by doubling, so it
    // may hold black spare cells after the last hotspot map.
    const TBitmap& Strip() const { return m_strip; }
    TRect FrameCell(int index) const { return CellRect(index); }
    TRect MaskCell(int index) const { return CellRect(index + m_frameCount); }
    TRect HotSpotCell(int index) const { return CellRect(index + m_frameCount + m_maskCount); }
    // Mask for the current frame (mask 0 with SingleMask), or -1 when there is
    // none; likewise the hotspot map.
    int CurrentMask() const;
    int CurrentHotSpot() const;
    bool HasFrame() const { return m_currentFrame >= 0 && m_currentFrame < m_frameCount; }

    // Loads a decoded image into a cell (Index is 0-based). The first image of an
    // empty strip sets FrameWidth, FrameHeight, Width and Height to its size; a
    // section grows to Index + 1 cells when needed; the image is scaled to the
    // cell when its size differs. A negative Index throws EImageIndexOutOfBounds,
    // an Index of kMaxBitmapSide or more gsp::Exception, before anything changes.
    void LoadFrame(int index, const TBitmap& image);
    void LoadMask(int index, const TBitmap& image);
    void LoadHotSpot(int index, const TBitmap& image);
    // The same from an encoded image: JPEG when FileName's last extension is
    // ".JPG" (any case), a Windows bitmap otherwise. A decoding error leaves the
    // sprite unchanged and reaches the caller.
    void LoadFrame(int index, TStream& stream, const std::string& fileName);
    void LoadMask(int index, TStream& stream, const std::string& fileName);
    void LoadHotSpot(int index, TStream& stream, const std::string& fileName);

    // A copy of mask cell Index; EMaskIndexOutOfBounds outside 0..MaskCount()-1.
    TBitmap GetMask(int index) const;

    // Frame animation. The animation is not owned; assign it, then Play.
    TAnimation* Animation() const { return m_animation; }
    void SetAnimation(TAnimation* animation);
    // Starts the animation from its first step unless already playing (then the
    // old position and timing go on, also with a newly assigned animation).
    void Play();
    void Stop() { m_playing = false; }
    bool Playing() const { return m_playing; }
    int Position() const { return m_position; }
    std::int64_t NextFrameTime() const { return m_nextFrameTime; }
    // Advances the animation to clock time Now and shows the step's frame.
    void UpdateAnimation(std::int64_t now);

    // Glides position and/or size to the targets, arriving at clock time EndTime;
    // replaces a running movement.
    void MoveTo(int newLeft, int newTop, int newWidth, int newHeight, std::int64_t endTime,
                bool movePosition, bool moveSize);
    // Glides ScrollX/ScrollY to the targets, arriving at clock time EndTime.
    void ScrollTo(int newScrollX, int newScrollY, std::int64_t endTime);
    // Sets the tweened values for clock time Now; a tween at its end time lands
    // exactly on its target and ends.
    void ApplyTweens(std::int64_t now);
    bool MoveActive() const { return m_moveActive; }
    bool ScrollActive() const { return m_scrollActive; }

    // Draws the sprite and its subtree onto Target. (OriginX, OriginY) is where the
    // parent's top-left corner lies in Target; only pixels inside Clip change.
    // Depth is the nesting level, used to pick a scratch layer.
    void Draw(TBitmap& target, int originX, int originY, const TRect& clip, int depth);

private:
    friend class TSpriteList;
    enum class TSection { Frames, Masks, HotSpots };

    TSprite(TSpriteView& view, TSprite* parent, int zOrder);
    TSpriteList& Siblings() const;
    void RequestRepaint() const;
    void DeleteChildren() { m_children.DeleteAll(); }

    // Cells side by side in one strip row; the position of cell Cell (frames,
    // then masks, then hotspot maps) in the strip.
    int CellsPerRow() const;
    TRect CellRect(int cell) const;
    void CopyCells(TBitmap& dst, int dstFirst, const TBitmap& src, int srcFirst, int count) const;
    void SetCellCount(TSection section, int count);
    // Strip size for a number of cells; false when it exceeds the bitmap limits.
    bool StripSize(std::int64_t cells, std::int64_t& width, std::int64_t& height) const;
    void DiscardCells();
    void LoadCell(TSection section, int index, const TBitmap& image);
    void DrawChildren(TBitmap& target, int originX, int originY, const TRect& clip, int depth);
    void DrawMasked(TBitmap& target, const TRect& spriteRect, const TRect& content,
                    const TRect& clip, int mask, int depth);
    int StepDelay(int step) const;

    TSpriteView& m_view;
    TSprite* m_parent;
    int m_zOrder;
    TSpriteList m_children;
    bool m_transparent = false;
    int m_frameWidth = 32;
    int m_width = 32;
    int m_maskCount = 0;
    int m_scrollX = 0;
    int m_frameCount = 0;
    int m_scrollY = 0;
    int m_height = 32;
    int m_frameHeight = 32;
    int m_currentFrame = 0;
    int m_hotSpotCount = 0;
    bool m_stretch = false;
    int m_left = 0;
    int m_top = 0;
    int m_page = 0;
    TColor m_color = clBlack;
    bool m_visible = true;
    TBitmap m_strip;
    int m_stripCapacity = 0; // cells the strip bitmap has room for

    // Frame animation.
    bool m_playing = false;
    TAnimation* m_animation = nullptr;
    std::int64_t m_nextFrameTime = 0;
    std::int64_t m_frameStartTime = 0;
    int m_position = 0;
    int m_direction = 1;
    bool m_passedEnd = false;

    // Movement tween.
    int m_moveTargetLeft = 0;
    int m_moveTargetTop = 0;
    int m_moveTargetWidth = 0;
    int m_moveTargetHeight = 0;
    std::int64_t m_moveEndTime = 0;
    int m_moveStartLeft = 0;
    int m_moveStartTop = 0;
    int m_moveStartWidth = 0;
    int m_moveStartHeight = 0;
    std::int64_t m_moveStartTime = 0;
    bool m_movePosition = false;
    bool m_moveSize = false;
    bool m_moveActive = false;

    // Scroll tween.
    int m_scrollStartX = 0;
    int m_scrollStartY = 0;
    int m_scrollTargetX = 0;
    int m_scrollTargetY = 0;
    std::int64_t m_scrollStartTime = 0;
    std::int64_t m_scrollEndTime = 0;
    bool m_scrollActive = false;
};

} // namespace gsp
