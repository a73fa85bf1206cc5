/*
 * Implements a sprite's geometry, property setters and the cell strip that holds its frames, masks
 * and hotspot maps. Setters store a changed value, ask the view to repaint and, for position and
 * size, raise the view's move or resize event. CellsPerRow and CellRect define where each cell
 * lies in the strip, and SetCellCount is the single path through which the section counts change,
 * shifting cells inside the strip or rebuilding it and tracking spare room in m_stripCapacity.
 * Frame-size setters discard all cells before the new size is stored, and SetAnimation keeps the
 * animation's user registration in step with m_animation.
 */
#include "presentation/Sprite.h"

#include "framework/BitmapOps.h"
#include "presentation/Animation.h"
#include "presentation/SpriteView.h"

#include <algorithm>
#include <string>

namespace gsp {

TSprite::TSprite(TSpriteView& view, TSprite* parent, int zOrder)
    : m_view(view), m_parent(parent), m_zOrder(zOrder) {
    // The strip starts with no width but one frame-height row, matching StripSize, which gives at
    // least one row's height even for zero cells.
    m_strip.SetSize(0, m_frameHeight);
    RequestRepaint();
}

TSprite::~TSprite() {
    // Children go first, raising the view's delete events; then the sprite is removed from its
    // animation's users, so the animation keeps no reference to it.
    DeleteChildren();
    SetAnimation(nullptr);
}

TSprite& TSprite::AddChild() {
    // The list creates the child with this sprite as parent; the constructor is private and
    // reachable through TSpriteList's friendship.
    TSprite& child = m_children.Add(m_view, this);
    RequestRepaint();
    return child;
}

TSpriteList& TSprite::Siblings() const {
    // Top-level sprites share the view's own list, so ZOrder of a top-level sprite is among the
    // view's sprites.
    return m_parent != nullptr ? m_parent->m_children : m_view.m_sprites;
}

void TSprite::RequestRepaint() const {
    m_view.RequestRepaint();
}

void TSprite::SetLeft(int value) {
    if (value == m_left) {
        return;
    }
    // The event receives the old Left with the unchanged Top, so a handler sees the position from
    // before the move.
    const int original = m_left;
    m_left = value;
    RequestRepaint();
    if (m_view.OnSpriteMove) {
        m_view.OnSpriteMove(m_view, *this, original, m_top);
    }
}

void TSprite::SetTop(int value) {
    if (value == m_top) {
        return;
    }
    const int original = m_top;
    m_top = value;
    RequestRepaint();
    if (m_view.OnSpriteMove) {
        m_view.OnSpriteMove(m_view, *this, m_left, original);
    }
}

void TSprite::SetWidth(int value) {
    if (value == m_width) {
        return;
    }
    const int original = m_width;
    m_width = value;
    RequestRepaint();
    if (m_view.OnSpriteResize) {
        m_view.OnSpriteResize(m_view, *this, original, m_height);
    }
}

void TSprite::SetHeight(int value) {
    if (value == m_height) {
        return;
    }
    const int original = m_height;
    m_height = value;
    RequestRepaint();
    if (m_view.OnSpriteResize) {
        m_view.OnSpriteResize(m_view, *this, m_width, original);
    }
}

TRect TSprite::BoundsRect(int originX, int originY) const {
    // Summed in 64 bits so that origin plus offset cannot overflow int before ClampedRect takes
    // the values.
    const std::int64_t left = std::int64_t{originX} + m_left;
    const std::int64_t top = std::int64_t{originY} + m_top;
    return ClampedRect(left, top, left + m_width, top + m_height);
}

void TSprite::SetZOrder(int value) {
    // MoveTo reports whether the sprite's place changed; only then is a repaint needed.
    if (Siblings().MoveTo(*this, value)) {
        RequestRepaint();
    }
}

namespace {

// A negative size becomes 0, e.g. -5 gives 0; a size above the limit throws before any caller
// state changes.
int CheckedFrameSize(int value) {
    if (value > kMaxBitmapSide) {
        throw Exception("Frame size " + std::to_string(value) + " is too large");
    }
    return std::max(value, 0);
}

} // namespace

// Each call goes through SetCellCount, which lays cells out with the current frame size, so this
// must run while the old size is still stored.
void TSprite::DiscardCells() {
    SetHotSpotCount(0);
    SetMaskCount(0);
    SetFrameCount(0);
}

void TSprite::SetFrameWidth(int value) {
    value = CheckedFrameSize(value);
    if (value == m_frameWidth) {
        return;
    }
    DiscardCells();
    m_frameWidth = value;
}

void TSprite::SetFrameHeight(int value) {
    value = CheckedFrameSize(value);
    if (value == m_frameHeight) {
        return;
    }
    DiscardCells();
    m_frameHeight = value;
    // The strip is reset to no cells of the new height; the old capacity was counted in cells of
    // the old height and no longer applies.
    m_strip.SetSize(0, m_frameHeight);
    m_stripCapacity = 0;
}

int TSprite::CellsPerRow() const {
    // Frame sizes never exceed kMaxBitmapSide, so a row holds at least one cell.
    return m_frameWidth > 0 ? kMaxBitmapSide / m_frameWidth : kMaxBitmapSide;
}

TRect TSprite::CellRect(int cell) const {
    const int perRow = CellsPerRow();
    // With 3 cells per row, cell 7 lies in column 1 of row 2, at x = FrameWidth, y = 2 *
    // FrameHeight.
    const int x = cell % perRow * m_frameWidth;
    const int y = cell / perRow * m_frameHeight;
    return TRect{x, y, x + m_frameWidth, y + m_frameHeight};
}

void TSprite::CopyCells(TBitmap& dst, int dstFirst, const TBitmap& src, int srcFirst,
                        int count) const {
    // Runs of cells that stay within one row at both ends are copied at once.
    const int perRow = CellsPerRow();
    while (count > 0) {
        // A run ends where either row ends. With 4 cells per row, srcFirst 2, dstFirst 5 and count
        // 6: run = min(6, 2, 3) = 2; then srcFirst 4, dstFirst 7 gives min(4, 4, 1) = 1.
        const int run = std::min({count, perRow - srcFirst % perRow, perRow - dstFirst % perRow});
        const TRect from = CellRect(srcFirst);
        const TRect to = CellRect(dstFirst);
        CopyRect(dst, to.Left, to.Top, src,
                 TRect{from.Left, from.Top, from.Left + run * m_frameWidth, from.Bottom});
        srcFirst += run;
        dstFirst += run;
        count -= run;
    }
}

bool TSprite::StripSize(std::int64_t cells, std::int64_t& width, std::int64_t& height) const {
    const std::int64_t perRow = CellsPerRow();
    // With 4 cells per row and 9 cells, width is 4 * FrameWidth and height rounds up to 3 *
    // FrameHeight.
    width = std::min(cells, perRow) * m_frameWidth;
    height = std::max<std::int64_t>(1, (cells + perRow - 1) / perRow) * m_frameHeight;
    // Even cells of no width are limited, so that cell positions stay small.
    return cells <= kMaxBitmapSide && TBitmap::SizeAllowed(width, height);
}

void TSprite::SetCellCount(TSection section, int count) {
    count = std::max(count, 0);
    int* counts[] = {&m_frameCount, &m_maskCount, &m_hotSpotCount};
    const int which = static_cast<int>(section);
    if (count == *counts[which]) {
        return;
    }
    int newCounts[] = {m_frameCount, m_maskCount, m_hotSpotCount};
    newCounts[which] = count;
    const std::int64_t oldCells =
        std::int64_t{m_frameCount} + std::int64_t{m_maskCount} + std::int64_t{m_hotSpotCount};
    const std::int64_t cells =
        std::int64_t{newCounts[0]} + std::int64_t{newCounts[1]} + std::int64_t{newCounts[2]};
    std::int64_t newWidth = 0;
    std::int64_t newHeight = 0;
    // The size is checked before any count or bitmap changes, so a throw leaves the sprite as it
    // was.
    if (!StripSize(cells, newWidth, newHeight)) {
        throw Exception("Frame strip of " + std::to_string(cells) + " cells of " +
                        std::to_string(m_frameWidth) + " x " + std::to_string(m_frameHeight) +
                        " is too large");
    }
    // Each section keeps its first cells and new cells are black. The cells after
    // the changed section move by the difference.
    int changedEnd = 0; // first cell after the changed section, before the change
    // changedEnd counts every cell up to the end of the changed section. With 3 frames, 2 masks
    // and 1 hotspot map, changing masks gives changedEnd 5 and tail 1.
    for (int s = 0; s <= which; ++s) {
        changedEnd += *counts[s];
    }
    const int tail = static_cast<int>(oldCells) - changedEnd;
    const int delta = count - *counts[which];
    // The bitmap already has room for the larger count, so no reallocation is needed.
    if (cells > oldCells && cells <= m_stripCapacity) {
        // Growing within the room the strip has: move the tail through a scratch
        // strip, then blacken the new cells.
        if (tail > 0) {
            std::int64_t tailWidth = 0;
            std::int64_t tailHeight = 0;
            StripSize(tail, tailWidth, tailHeight);
            // The tail moves to later cells of the same strip; copying it directly could overwrite
            // tail cells before they are read, so it passes through a separate bitmap.
            TBitmap scratch(static_cast<int>(tailWidth), static_cast<int>(tailHeight));
            CopyCells(scratch, 0, m_strip, changedEnd, tail);
            CopyCells(m_strip, changedEnd + delta, scratch, 0, tail);
        }
        // The freed cells still hold old tail or spare content and are blackened explicitly.
        for (int cell = changedEnd; cell < changedEnd + delta; ++cell) {
            FillRect(m_strip, CellRect(cell), 0);
        }
    } else {
        // Adding cells one by one doubles the room, so that loading many frames
        // costs time in proportion to their number; a shrinking strip is cut to size.
        std::int64_t capacity = cells;
        std::int64_t roomWidth = newWidth;
        std::int64_t roomHeight = newHeight;
        if (cells > oldCells) {
            // Growing from 5 to 6 cells reserves room for 10; if the doubled strip exceeds the
            // limits, the exact size is used instead.
            const std::int64_t doubled = std::max<std::int64_t>(cells, 2 * oldCells);
            std::int64_t w = 0;
            std::int64_t h = 0;
            if (doubled > cells && StripSize(doubled, w, h)) {
                capacity = doubled;
                roomWidth = w;
                roomHeight = h;
            }
        }
        TBitmap strip(static_cast<int>(roomWidth), static_cast<int>(roomHeight));
        int oldFirst = 0;
        int newFirst = 0;
        for (int s = 0; s < 3; ++s) {
            // Each section's kept cells (the smaller of old and new count) move to the section's
            // new start; old cells beyond a shrunk count are not copied.
            CopyCells(strip, newFirst, m_strip, oldFirst, std::min(*counts[s], newCounts[s]));
            oldFirst += *counts[s];
            newFirst += newCounts[s];
        }
        m_strip = std::move(strip);
        // On shrinking, capacity equals the cell count, so spare room is dropped.
        m_stripCapacity = static_cast<int>(capacity);
    }
    *counts[which] = count;
    // Hotspot maps are never drawn, so changing their count needs no repaint.
    if (section != TSection::HotSpots) {
        RequestRepaint();
    }
}

void TSprite::SetFrameCount(int value) {
    SetCellCount(TSection::Frames, value);
}
void TSprite::SetMaskCount(int value) {
    SetCellCount(TSection::Masks, value);
}
void TSprite::SetHotSpotCount(int value) {
    SetCellCount(TSection::HotSpots, value);
}

int TSprite::CurrentMask() const {
    // With SingleMask every frame uses mask 0; an index outside the masks present yields -1.
    const int mask = SingleMask ? 0 : m_currentFrame;
    return mask >= 0 && mask < m_maskCount ? mask : -1;
}

int TSprite::CurrentHotSpot() const {
    const int map = SingleHotSpot ? 0 : m_currentFrame;
    return map >= 0 && map < m_hotSpotCount ? map : -1;
}

namespace {

// Returns whether the field changed, so setters repaint only on a real change.
template <class T> bool Assign(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

void TSprite::SetCurrentFrame(int value) {
    if (Assign(m_currentFrame, value)) {
        RequestRepaint();
    }
}

void TSprite::SetScrollX(int value) {
    if (Assign(m_scrollX, value)) {
        RequestRepaint();
    }
}

void TSprite::SetScrollY(int value) {
    if (Assign(m_scrollY, value)) {
        RequestRepaint();
    }
}

void TSprite::SetTransparent(bool value) {
    if (Assign(m_transparent, value)) {
        RequestRepaint();
    }
}

void TSprite::SetStretch(bool value) {
    if (Assign(m_stretch, value)) {
        RequestRepaint();
    }
}

void TSprite::SetVisible(bool value) {
    if (Assign(m_visible, value)) {
        RequestRepaint();
    }
}

void TSprite::SetColor(TColor value) {
    if (Assign(m_color, value)) {
        RequestRepaint();
    }
}

void TSprite::SetPage(int value) {
    if (Assign(m_page, value)) {
        RequestRepaint();
    }
}

void TSprite::SetAnimation(TAnimation* animation) {
    if (animation == m_animation) {
        return;
    }
    // The old animation loses this user before the new one gains it. Assigning another animation
    // keeps m_playing, so a running sprite continues with the new animation.
    if (m_animation != nullptr) {
        m_animation->RemoveUser(*this);
    }
    m_animation = animation;
    if (m_animation != nullptr) {
        m_animation->AddUser(*this);
    } else {
        // Nothing left to play.
        m_playing = false;
    }
}

} // namespace gsp
