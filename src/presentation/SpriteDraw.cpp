#include "presentation/Sprite.h"

#include "framework/BitmapOps.h"
#include "presentation/SpriteView.h"

#include <algorithm>

// Drawing a sprite. A composition that the description builds in a temporary
// bitmap of the sprite's size (a copy of what lies behind, the content and the
// children drawn into it, the result copied back) is drawn straight onto the
// target with the sprite rectangle as clip, which gives the same pixels. Only a
// masked sprite with children needs a layer of its own, taken from the view's
// reusable scratch layers.

namespace gsp {

void TSprite::Draw(TBitmap& target, int originX, int originY, const TRect& clip, int depth) {
    // Every sprite reached advances its animation, shown or not.
    UpdateAnimation(m_view.FrameTime());

    const int shownPage = m_parent != nullptr ? 0 : m_view.PageToShow();
    if (!m_visible || m_page != shownPage) {
        return;
    }
    const bool hasFrame = HasFrame();
    const bool hasChildren = !m_children.Empty();
    if (!hasFrame && !hasChildren && m_color == clNone) {
        return;
    }

    const TRect spriteRect = BoundsRect(originX, originY);
    const TRect spriteClip = IntersectRect(spriteRect, clip);
    const int contentWidth = m_stretch ? m_width : m_frameWidth;
    const int contentHeight = m_stretch ? m_height : m_frameHeight;
    const std::int64_t contentLeft = std::int64_t{spriteRect.Left} + m_scrollX;
    const std::int64_t contentTop = std::int64_t{spriteRect.Top} + m_scrollY;
    const TRect content = ClampedRect(contentLeft, contentTop, contentLeft + contentWidth,
                                      contentTop + contentHeight);
    // Only read when there is a frame (CurrentFrame may hold any value).
    const TRect cell = hasFrame ? FrameCell(m_currentFrame) : TRect{};

    if (m_transparent) {
        // A transparent sprite without a valid frame shows only its children.
        if (hasFrame) {
            const std::uint32_t key = m_strip.Pixel(cell.Left, cell.Bottom - 1);
            TransparentStretch(target, content, m_strip, cell, key, spriteClip);
        }
        DrawChildren(target, spriteRect.Left, spriteRect.Top, spriteClip, depth);
        return;
    }

    const int mask = CurrentMask();
    if (mask >= 0) {
        DrawMasked(target, spriteRect, content, spriteClip, mask, depth);
        return;
    }

    const bool scrolled = m_scrollX != 0 || m_scrollY != 0;
    if (hasFrame && !hasChildren && !scrolled) {
        // Opaque simple: the ordinary single image.
        if (m_stretch) {
            StretchRect(target, spriteRect, m_strip, cell, TRasterOp::SrcCopy, clip);
        } else {
            const TRect part{cell.Left, cell.Top, cell.Left + std::min(m_frameWidth, m_width),
                             cell.Top + std::min(m_frameHeight, m_height)};
            CopyRect(target, spriteRect.Left, spriteRect.Top, m_strip, part, TRasterOp::SrcCopy,
                     clip);
        }
        return;
    }

    // Opaque composed: content (frame or fill), then the children on top; what the
    // content does not cover keeps what lies behind.
    if (hasFrame) {
        StretchRect(target, content, m_strip, cell, TRasterOp::SrcCopy, spriteClip);
    } else if (m_color != clNone) {
        FillRect(target, IntersectRect(content, spriteClip), ColorToPixel(m_color));
    }
    DrawChildren(target, spriteRect.Left, spriteRect.Top, spriteClip, depth);
}

void TSprite::DrawChildren(TBitmap& target, int originX, int originY, const TRect& clip,
                           int depth) {
    for (TSprite* child : m_children.ByZOrder()) {
        child->Draw(target, originX, originY, clip, depth + 1);
    }
}

void TSprite::DrawMasked(TBitmap& target, const TRect& spriteRect, const TRect& content,
                         const TRect& clip, int mask, int depth) {
    const bool hasFrame = HasFrame();
    const TRect cell = hasFrame ? FrameCell(m_currentFrame) : TRect{};
    const TRect maskCell = MaskCell(mask);

    if (m_children.Empty()) {
        // Without children the frame combines with the background directly.
        if (hasFrame) {
            MaskedStretch(target, content, m_strip, cell, m_strip, maskCell, clip);
        }
        return;
    }

    // Only the content rectangle shows through the mask; outside it the
    // background stays, children included.
    const TRect area = IntersectRect(content, clip);
    if (IsEmptyRect(area)) {
        DrawChildren(target, spriteRect.Left, spriteRect.Top, TRect{}, depth);
        return;
    }
    // The layer's (0, 0) is the target's (area.Left, area.Top). It starts as the
    // background, gets the frame and the children, and is then combined through
    // the mask.
    TBitmap& layer = m_view.ScratchLayer(depth, area.Width(), area.Height());
    const TRect layerClip{0, 0, area.Width(), area.Height()};
    CopyRect(layer, 0, 0, target, area);
    if (hasFrame) {
        const TRect shifted{content.Left - area.Left, content.Top - area.Top,
                            content.Right - area.Left, content.Bottom - area.Top};
        StretchRect(layer, shifted, m_strip, cell, TRasterOp::SrcCopy, layerClip);
    }
    DrawChildren(layer, spriteRect.Left - area.Left, spriteRect.Top - area.Top, layerClip, depth);
    MaskedLayer(target, content, layer, area.Left, area.Top, m_strip, maskCell, area);
}

} // namespace gsp
