/*
 * Implements the drawing operations through one pattern: a TMapping is built from the destination
 * rectangle, the clip and the source extent, trimmed with KeepInside against every bitmap that
 * will be read, and then walked row by row. The visited destination pixels form the rectangle
 * X0..X1 by Y0..Y1. Each pixel's source offset comes from ScaleOffset, or is a plain difference
 * when the extents match. Unscaled rows read contiguous source pixels, while scaled rows look
 * offsets up in a per-thread column table. Fills and inversion read no source and only intersect
 * rectangles.
 */
#include "framework/BitmapOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gsp {

namespace {

// The 24 colour bits; the top byte of a pixel is left out of inversion and of the
// transparent-colour test.
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;

// Which destination pixels a scaled copy visits and which source offsets they read.
// Offsets are relative to the source rectangle's top-left corner.
class TMapping {
public:
    TMapping(const TBitmap& dst, const TRect& dstRect, const TRect& clip, int srcWidth,
             int srcHeight)
        : m_dstLeft(dstRect.Left), m_dstTop(dstRect.Top), m_dstWidth(dstRect.Width()),
          m_dstHeight(dstRect.Height()), m_srcWidth(srcWidth), m_srcHeight(srcHeight) {
        // Any empty extent leaves X0 = X1 = 0, so Empty() is true; this also keeps ScaleOffset
        // from dividing by a zero destination extent.
        if (m_dstWidth <= 0 || m_dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) {
            return;
        }
        const TRect area = IntersectRect(IntersectRect(dstRect, clip), BitmapRect(dst));
        m_x0 = area.Left;
        // max keeps X1 >= X0 even when the intersection has no area.
        m_x1 = std::max(area.Left, area.Right);
        m_y0 = area.Top;
        m_y1 = std::max(area.Top, area.Bottom);
    }

    bool Empty() const { return m_x0 >= m_x1 || m_y0 >= m_y1; }
    bool ScaledX() const { return m_srcWidth != m_dstWidth; }
    int X0() const { return m_x0; }
    int X1() const { return m_x1; }
    int Y0() const { return m_y0; }
    int Y1() const { return m_y1; }

    // With 4 destination columns over 2 source columns, offsets 0, 1, 2, 3 map to 0, 0, 1, 1.
    int ColOffset(int x) const {
        return ScaledX() ? ScaleOffset(x - m_dstLeft, m_srcWidth, m_dstWidth) : x - m_dstLeft;
    }
    int RowOffset(int y) const {
        return m_srcHeight != m_dstHeight ? ScaleOffset(y - m_dstTop, m_srcHeight, m_dstHeight)
                                          : y - m_dstTop;
    }

    // Narrows the visited pixels so that source offsets placed at (Left, Top)
    // stay inside a Width x Height bitmap. Offsets grow with the destination
    // coordinate, so the pixels that stay form one rectangle.
    void KeepInside(int left, int top, int width, int height) {
        // Each loop drops one edge column or row at a time; e.g. an unscaled source rectangle with
        // Left = -2 loses its first two destination columns.
        while (m_x0 < m_x1 && left + ColOffset(m_x0) < 0) {
            ++m_x0;
        }
        while (m_x0 < m_x1 && left + ColOffset(m_x1 - 1) >= width) {
            --m_x1;
        }
        while (m_y0 < m_y1 && top + RowOffset(m_y0) < 0) {
            ++m_y0;
        }
        while (m_y0 < m_y1 && top + RowOffset(m_y1 - 1) >= height) {
            --m_y1;
        }
    }
    void KeepInside(const TRect& srcRect, const TBitmap& src) {
        KeepInside(srcRect.Left, srcRect.Top, src.Width(), src.Height());
    }

    // Column offsets of the visited pixels, one per column from X0.
    const std::vector<int>& Columns() const {
        // The buffer is reused per thread to avoid an allocation per copy; the next call on the
        // same thread refills it, so callers take the reference once and use it before calling
        // again.
        thread_local std::vector<int> columns;
        columns.resize(static_cast<std::size_t>(std::max(0, m_x1 - m_x0)));
        for (int x = m_x0; x < m_x1; ++x) {
            columns[static_cast<std::size_t>(x - m_x0)] = ColOffset(x);
        }
        return columns;
    }

private:
    int m_dstLeft;
    int m_dstTop;
    int m_dstWidth;
    int m_dstHeight;
    int m_srcWidth;
    int m_srcHeight;
    int m_x0 = 0;
    int m_x1 = 0;
    int m_y0 = 0;
    int m_y1 = 0;
};

// Runs Op(destination pixel, source pixel) over the mapped pixels.
template <class Op>
void Blit(TBitmap& dst, const TMapping& map, const TBitmap& src, const TRect& srcRect, Op op) {
    if (map.Empty()) {
        return;
    }
    const int count = map.X1() - map.X0();
    if (!map.ScaledX()) {
        // Without horizontal scaling, consecutive destination columns read consecutive source
        // columns, so one start offset serves every row.
        const int srcX = srcRect.Left + map.ColOffset(map.X0());
        for (int y = map.Y0(); y < map.Y1(); ++y) {
            std::uint32_t* d = dst.Row(y) + map.X0();
            const std::uint32_t* s = src.Row(srcRect.Top + map.RowOffset(y)) + srcX;
            for (int i = 0; i < count; ++i) {
                op(d[i], s[i]);
            }
        }
        return;
    }
    const std::vector<int>& columns = map.Columns();
    for (int y = map.Y0(); y < map.Y1(); ++y) {
        std::uint32_t* d = dst.Row(y) + map.X0();
        const std::uint32_t* s = src.Row(srcRect.Top + map.RowOffset(y)) + srcRect.Left;
        for (int i = 0; i < count; ++i) {
            op(d[i], s[columns[static_cast<std::size_t>(i)]]);
        }
    }
}

// Unscaled copy: whole row segments at a time.
void CopyRows(TBitmap& dst, const TMapping& map, const TBitmap& src, const TRect& srcRect) {
    if (map.Empty()) {
        return;
    }
    const int srcX = srcRect.Left + map.ColOffset(map.X0());
    const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(map.X1() - map.X0());
    for (int y = map.Y0(); y < map.Y1(); ++y) {
        // memmove rather than memcpy, because Src may be Dst itself, and then a source segment and
        // a destination segment can overlap.
        std::memmove(dst.Row(y) + map.X0(), src.Row(srcRect.Top + map.RowOffset(y)) + srcX, bytes);
    }
}

void InvertRect(TBitmap& dst, const TRect& rect, const TRect& clip) {
    // Inversion reads no source, so it is clipped only to the rectangle, the clip and the bitmap;
    // the XOR below flips R, G and B and keeps the top byte.
    const TRect area = IntersectRect(IntersectRect(rect, clip), BitmapRect(dst));
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* row = dst.Row(y);
        for (int x = area.Left; x < area.Right; ++x) {
            row[x] ^= kColorBits;
        }
    }
}

} // namespace

TRect ClampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    // Each side is clamped on its own, e.g. a left of 2^40 becomes 2^29.
    return TRect{ClampedCoordinate(left), ClampedCoordinate(top), ClampedCoordinate(right),
                 ClampedCoordinate(bottom)};
}

TRect IntersectRect(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    // For {0,0,10,10} and {5,5,20,20} the result is {5,5,10,10}; for {0,0,5,5} and {6,0,9,5}, Left
    // 6 exceeds Right 5, so TRect{} is returned.
    return IsEmptyRect(r) ? TRect{} : r;
}

void FillRect(TBitmap& dst, const TRect& rect, std::uint32_t pixel) {
    const TRect area = IntersectRect(rect, BitmapRect(dst));
    if (IsEmptyRect(area)) {
        return;
    }
    // Fill one row, then copy it: a block copy is much faster than a pixel loop.
    std::uint32_t* first = dst.Row(area.Top) + area.Left;
    std::fill(first, first + area.Width(), pixel);
    const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(area.Width());
    for (int y = area.Top + 1; y < area.Bottom; ++y) {
        // memcpy is enough here, because the template row and the rows it is copied to never share
        // memory.
        std::memcpy(dst.Row(y) + area.Left, first, bytes);
    }
}

void StretchRect(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                 TRasterOp rop, const TRect& clip) {
    // Handled before any mapping, so neither Src nor SrcRect limits which pixels are inverted.
    if (rop == TRasterOp::DstInvert) {
        InvertRect(dst, dstRect, clip);
        return;
    }
    TMapping map(dst, dstRect, clip, srcRect.Width(), srcRect.Height());
    // Must come before the copy: it drops destination pixels whose source offsets would fall
    // outside Src.
    map.KeepInside(srcRect, src);
    switch (rop) {
    case TRasterOp::SrcCopy:
        // When the width is unscaled, whole row segments can be moved, even if rows are stretched
        // vertically.
        if (!map.ScaledX()) {
            CopyRows(dst, map, src, srcRect);
        } else {
            Blit(dst, map, src, srcRect, [](std::uint32_t& d, std::uint32_t s) { d = s; });
        }
        break;
    case TRasterOp::SrcAnd:
        Blit(dst, map, src, srcRect, [](std::uint32_t& d, std::uint32_t s) { d &= s; });
        break;
    case TRasterOp::SrcPaint:
        Blit(dst, map, src, srcRect, [](std::uint32_t& d, std::uint32_t s) { d |= s; });
        break;
    case TRasterOp::DstInvert:
        break;
    }
}

void StretchRect(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                 TRasterOp rop) {
    StretchRect(dst, dstRect, src, srcRect, rop, BitmapRect(dst));
}

void CopyRect(TBitmap& dst, int dstX, int dstY, const TBitmap& src, const TRect& srcRect,
              TRasterOp rop, const TRect& clip) {
    // The destination rectangle has the same size as the source rectangle, so the mapping in
    // StretchRect is unscaled both ways.
    const TRect dstRect{dstX, dstY, dstX + srcRect.Width(), dstY + srcRect.Height()};
    StretchRect(dst, dstRect, src, srcRect, rop, clip);
}

void CopyRect(TBitmap& dst, int dstX, int dstY, const TBitmap& src, const TRect& srcRect,
              TRasterOp rop) {
    CopyRect(dst, dstX, dstY, src, srcRect, rop, BitmapRect(dst));
}

void TransparentStretch(TBitmap& dst, const TRect& dstRect, const TBitmap& src,
                        const TRect& srcRect, std::uint32_t transparent, const TRect& clip) {
    TMapping map(dst, dstRect, clip, srcRect.Width(), srcRect.Height());
    map.KeepInside(srcRect, src);
    // Masking the key ignores its top byte; a copied pixel keeps its own top byte.
    const std::uint32_t key = transparent & kColorBits;
    Blit(dst, map, src, srcRect, [key](std::uint32_t& d, std::uint32_t s) {
        if ((s & kColorBits) != key) {
            d = s;
        }
    });
}

void MaskedStretch(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                   const TBitmap& mask, const TRect& maskRect, const TRect& clip) {
    TMapping map(dst, dstRect, clip, srcRect.Width(), srcRect.Height());
    map.KeepInside(srcRect, src);
    // Trimmed against both bitmaps, because the same offsets index the source and the mask; this
    // relies on SrcRect and MaskRect having the same size.
    map.KeepInside(maskRect, mask);
    if (map.Empty()) {
        return;
    }
    const int count = map.X1() - map.X0();
    if (!map.ScaledX()) {
        // One relative column offset serves both rectangles and is added to each rectangle's own
        // left edge.
        const int col = map.ColOffset(map.X0());
        for (int y = map.Y0(); y < map.Y1(); ++y) {
            const int row = map.RowOffset(y);
            std::uint32_t* d = dst.Row(y) + map.X0();
            const std::uint32_t* s = src.Row(srcRect.Top + row) + srcRect.Left + col;
            const std::uint32_t* m = mask.Row(maskRect.Top + row) + maskRect.Left + col;
            for (int i = 0; i < count; ++i) {
                d[i] = (d[i] & ~m[i]) | (s[i] & m[i]);
            }
        }
        return;
    }
    const std::vector<int>& columns = map.Columns();
    for (int y = map.Y0(); y < map.Y1(); ++y) {
        const int row = map.RowOffset(y);
        std::uint32_t* d = dst.Row(y) + map.X0();
        const std::uint32_t* s = src.Row(srcRect.Top + row) + srcRect.Left;
        const std::uint32_t* m = mask.Row(maskRect.Top + row) + maskRect.Left;
        for (int i = 0; i < count; ++i) {
            const int col = columns[static_cast<std::size_t>(i)];
            d[i] = (d[i] & ~m[col]) | (s[col] & m[col]);
        }
    }
}

void MaskedLayer(TBitmap& dst, const TRect& dstRect, const TBitmap& layer, int layerX, int layerY,
                 const TBitmap& mask, const TRect& maskRect, const TRect& clip) {
    const TRect layerArea{layerX, layerY, layerX + layer.Width(), layerY + layer.Height()};
    // The mask's size is the source extent, and the layer's area narrows the clip, so every
    // visited pixel lies inside the layer and the layer needs no KeepInside.
    TMapping map(dst, dstRect, IntersectRect(clip, layerArea), maskRect.Width(), maskRect.Height());
    map.KeepInside(maskRect, mask);
    if (map.Empty()) {
        return;
    }
    const int count = map.X1() - map.X0();
    if (!map.ScaledX()) {
        const int col = map.ColOffset(map.X0());
        for (int y = map.Y0(); y < map.Y1(); ++y) {
            std::uint32_t* d = dst.Row(y) + map.X0();
            // The layer is already at destination scale: with LayerX = 10 and X0 = 12, reading
            // starts at layer column 2.
            const std::uint32_t* s = layer.Row(y - layerY) + (map.X0() - layerX);
            const std::uint32_t* m =
                mask.Row(maskRect.Top + map.RowOffset(y)) + maskRect.Left + col;
            for (int i = 0; i < count; ++i) {
                d[i] = (d[i] & ~m[i]) | (s[i] & m[i]);
            }
        }
        return;
    }
    const std::vector<int>& columns = map.Columns();
    for (int y = map.Y0(); y < map.Y1(); ++y) {
        std::uint32_t* d = dst.Row(y) + map.X0();
        const std::uint32_t* s = layer.Row(y - layerY) + (map.X0() - layerX);
        const std::uint32_t* m = mask.Row(maskRect.Top + map.RowOffset(y)) + maskRect.Left;
        for (int i = 0; i < count; ++i) {
            // Only the mask is looked up through the column table; the layer is read one to one.
            const std::uint32_t mv = m[columns[static_cast<std::size_t>(i)]];
            d[i] = (d[i] & ~mv) | (s[i] & mv);
        }
    }
}

} // namespace gsp
