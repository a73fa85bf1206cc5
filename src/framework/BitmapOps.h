#pragma once

// Drawing operations on TBitmap: solid fills, unscaled and scaled copies combined
// with a raster operation, copies with one transparent colour, and the masked
// combine that sprites use. Every operation clips to the destination bitmap, to an
// optional clip rectangle and to the source bitmaps; nothing reads or writes
// outside a bitmap.
//
// Scaling is nearest neighbour: destination offset d inside a destination extent
// D takes source offset ScaleOffset(d, S, D) inside a source extent S. The hit
// test maps pointer positions with the same function, so what is hit is exactly
// what was drawn.

#include "framework/Bitmap.h"
#include "framework/Types.h"

#include <cstdint>

namespace gsp {

// How a copied pixel combines with the pixel it lands on.
enum class TRasterOp {
    SrcCopy,  // d = s
    SrcAnd,   // d = d & s
    SrcPaint, // d = d | s
    DstInvert // d = ~d (the source is not read)
};

// Source offset for destination offset Offset (0 <= Offset < DstExtent) when
// SrcExtent pixels are spread over DstExtent pixels: floor(Offset * SrcExtent /
// DstExtent), computed exactly in 64 bits. DstExtent must be positive.
constexpr int ScaleOffset(int offset, int srcExtent, int dstExtent) {
    return static_cast<int>(static_cast<std::int64_t>(offset) * srcExtent / dstExtent);
}

// Coordinates are kept within +-kCoordinateLimit when they come from sums of
// script values (positions, offsets, sizes), so that no sum overflows; this is
// far beyond any bitmap, so nothing visible changes.
constexpr int kCoordinateLimit = 1 << 29;
TRect ClampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
inline int ClampedCoordinate(std::int64_t value) {
    return static_cast<int>(value < -kCoordinateLimit  ? -kCoordinateLimit
                            : value > kCoordinateLimit ? kCoordinateLimit
                                                       : value);
}

// The common part of two rectangles; an empty rectangle (Width or Height <= 0)
// when they do not overlap.
TRect IntersectRect(const TRect& a, const TRect& b);
inline bool IsEmptyRect(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
inline TRect BitmapRect(const TBitmap& b) {
    return TRect{0, 0, b.Width(), b.Height()};
}

// Fills Rect (clipped to the bitmap) with Pixel.
void FillRect(TBitmap& dst, const TRect& rect, std::uint32_t pixel);

// Copies SrcRect of Src onto DstRect of Dst, scaling when the sizes differ, and
// combines each pixel with Rop. Only pixels inside Clip are written. Rectangles
// with no area draw nothing.
void StretchRect(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                 TRasterOp rop, const TRect& clip);
void StretchRect(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                 TRasterOp rop = TRasterOp::SrcCopy);

// Unscaled copy of SrcRect of Src to (DstX, DstY) of Dst.
void CopyRect(TBitmap& dst, int dstX, int dstY, const TBitmap& src, const TRect& srcRect,
              TRasterOp rop, const TRect& clip);
void CopyRect(TBitmap& dst, int dstX, int dstY, const TBitmap& src, const TRect& srcRect,
              TRasterOp rop = TRasterOp::SrcCopy);

// As StretchRect with SrcCopy, except that source pixels equal to Transparent
// (compared on their 24 colour bits) leave the destination unchanged.
void TransparentStretch(TBitmap& dst, const TRect& dstRect, const TBitmap& src,
                        const TRect& srcRect, std::uint32_t transparent, const TRect& clip);

// Masked combine over DstRect: each destination pixel d becomes
// (d & ~m) | (s & m), where s comes from SrcRect of Src and m from MaskRect of
// Mask, both scaled onto DstRect the same way. With a black-and-white mask, white
// shows the source and black keeps the destination. It equals the sequence
// "Mask DSTINVERT; Dst SRCAND inverted mask; Src SRCAND Mask; Dst SRCPAINT Src"
// without its temporary bitmaps. SrcRect and MaskRect must have the same size.
void MaskedStretch(TBitmap& dst, const TRect& dstRect, const TBitmap& src, const TRect& srcRect,
                   const TBitmap& mask, const TRect& maskRect, const TRect& clip);

// The same combine where the source is a layer already at destination scale:
// destination pixel (x, y) takes layer pixel (x - LayerX, y - LayerY). Only pixels
// that the layer covers are written.
void MaskedLayer(TBitmap& dst, const TRect& dstRect, const TBitmap& layer, int layerX, int layerY,
                 const TBitmap& mask, const TRect& maskRect, const TRect& clip);

} // namespace gsp
