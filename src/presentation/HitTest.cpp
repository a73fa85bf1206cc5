#include "framework/BitmapOps.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

// The sprite under a point: front to back through the tree, each sprite
// see-through wherever it is on screen (black mask pixels, its transparent colour,
// outside its content, or outside a masked ancestor). Candidates are visited in
// the reverse of drawing order, so a child is tested before its parent and a
// higher ZOrder before a lower one. Only single strip pixels are read.

namespace gsp {

namespace {

constexpr std::uint32_t kColorBits = 0x00FFFFFFu;

// Maps an offset (Dx, Dy) from the content's top-left corner to a pixel of the
// sprite's cells, scaling as the drawing does. False when it falls outside a cell.
bool CellAxis(std::int64_t offset, bool stretch, int extent, int cellExtent, int& cell) {
    if (offset < 0) {
        return false;
    }
    if (stretch && extent > 0) {
        // Past the stretched extent is past the cell; checked first so that the
        // offset fits the scaling.
        if (offset >= extent) {
            return false;
        }
        offset = ScaleOffset(static_cast<int>(offset), cellExtent, extent);
    }
    if (offset >= cellExtent) {
        return false;
    }
    cell = static_cast<int>(offset);
    return true;
}

bool CellPoint(const TSprite& sprite, std::int64_t dx, std::int64_t dy, int& lx, int& ly) {
    return CellAxis(dx, sprite.Stretch(), sprite.Width(), sprite.FrameWidth(), lx) &&
           CellAxis(dy, sprite.Stretch(), sprite.Height(), sprite.FrameHeight(), ly);
}

bool MaskWhiteAt(const TSprite& sprite, int mask, std::int64_t dx, std::int64_t dy) {
    int lx = 0;
    int ly = 0;
    if (!CellPoint(sprite, dx, dy, lx, ly)) {
        return false;
    }
    const TRect cell = sprite.MaskCell(mask);
    return (sprite.Strip().Pixel(cell.Left + lx, cell.Top + ly) & kColorBits) == kColorBits;
}

// Whether the sprite itself shows at (X, Y); S is its rectangle in view
// coordinates, V the part of it that is visible.
bool SpriteShowsAt(const TSprite& sprite, const TRect& s, const TRect& v, int x, int y) {
    const std::int64_t left = std::int64_t{s.Left} + sprite.ScrollX();
    const std::int64_t top = std::int64_t{s.Top} + sprite.ScrollY();
    const TRect content =
        ClampedRect(left, top, left + (sprite.Stretch() ? sprite.Width() : sprite.FrameWidth()),
                    top + (sprite.Stretch() ? sprite.Height() : sprite.FrameHeight()));
    const int contentLeft = content.Left;
    const int contentTop = content.Top;
    if (!content.Contains(x, y) || !v.Contains(x, y)) {
        return false;
    }
    const int mask = sprite.CurrentMask();
    if (mask >= 0) {
        return MaskWhiteAt(sprite, mask, x - contentLeft, y - contentTop);
    }
    if (sprite.Transparent()) {
        // Without a valid frame a transparent sprite draws only its children.
        int lx = 0;
        int ly = 0;
        if (!sprite.HasFrame() || !CellPoint(sprite, x - contentLeft, y - contentTop, lx, ly)) {
            return false;
        }
        const TBitmap& strip = sprite.Strip();
        const TRect cell = sprite.FrameCell(sprite.CurrentFrame());
        const std::uint32_t key = strip.Pixel(cell.Left, cell.Bottom - 1) & kColorBits;
        return (strip.Pixel(cell.Left + lx, cell.Top + ly) & kColorBits) != key;
    }
    return true;
}

// Whether every masked ancestor shows at (X, Y). (OriginX, OriginY) is the
// top-left corner of the sprite's parent in view coordinates.
bool AncestorsShowAt(const TSprite& sprite, std::int64_t originX, std::int64_t originY, int x,
                     int y) {
    for (const TSprite* ancestor = sprite.Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent()) {
        const int mask = ancestor->CurrentMask();
        if (mask >= 0 && !MaskWhiteAt(*ancestor, mask, x - originX - ancestor->ScrollX(),
                                      y - originY - ancestor->ScrollY())) {
            return false;
        }
        originX -= ancestor->Left();
        originY -= ancestor->Top();
    }
    return true;
}

void LookUpHotSpot(const TSprite& sprite, const TRect& s, int x, int y, bool& hotSpot,
                   TColor& hotSpotColor) {
    const int map = sprite.CurrentHotSpot();
    int lx = 0;
    int ly = 0;
    if (map < 0 || !CellPoint(sprite, std::int64_t{x} - s.Left - sprite.ScrollX(),
                              std::int64_t{y} - s.Top - sprite.ScrollY(), lx, ly)) {
        return;
    }
    hotSpot = true;
    const TRect cell = sprite.HotSpotCell(map);
    hotSpotColor = PixelToColor(sprite.Strip().Pixel(cell.Left + lx, cell.Top + ly) & kColorBits);
}

struct THitSearch {
    int X;
    int Y;
    int PageToShow;
    bool* HotSpot;
    TColor* HotSpotColor;

    TSprite* Visit(const TSpriteList& list, int originX, int originY, const TRect& clip,
                   bool topLevel) const {
        const std::vector<TSprite*>& byZOrder = list.ByZOrder();
        for (auto it = byZOrder.rbegin(); it != byZOrder.rend(); ++it) {
            TSprite& sprite = **it;
            if (!sprite.Visible() || sprite.Page() != (topLevel ? PageToShow : 0)) {
                continue;
            }
            const TRect s = sprite.BoundsRect(originX, originY);
            const TRect v = IntersectRect(s, clip);
            if (!v.Contains(X, Y)) {
                continue;
            }
            if (TSprite* child = Visit(sprite.ChildList(), s.Left, s.Top, v, false)) {
                return child;
            }
            if (SpriteShowsAt(sprite, s, v, X, Y) &&
                AncestorsShowAt(sprite, originX, originY, X, Y)) {
                LookUpHotSpot(sprite, s, X, Y, *HotSpot, *HotSpotColor);
                return &sprite;
            }
        }
        return nullptr;
    }
};

} // namespace

TSprite* TSpriteView::SpriteAt(int x, int y, bool& hotSpot, TColor& hotSpotColor) const {
    hotSpot = false;
    hotSpotColor = 0;
    const THitSearch search{x, y, m_pageToShow, &hotSpot, &hotSpotColor};
    return search.Visit(m_sprites, 0, 0, TRect{0, 0, Width(), Height()}, true);
}

} // namespace gsp
