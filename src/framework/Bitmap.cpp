/*
 * Checks bitmap sizes, allocates the pixel buffer, and gives bounds-checked access to single
 * pixels.
 */
#include "framework/Bitmap.h"

#include "base/Exception.h"

#include <string>

namespace gsp {

bool TBitmap::SizeAllowed(std::int64_t width, std::int64_t height) {
    // The values are 64-bit and the sides are checked first, so the product is at most 16384 x
    // 16384 and cannot overflow.
    return width >= 0 && height >= 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

void TBitmap::SetSize(int width, int height) {
    if (!SizeAllowed(width, height)) {
        throw Exception("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not allowed");
    }
    m_width = width;
    m_height = height;
    // A fresh buffer, so that shrinking (to nothing, say) gives the memory back.
    m_pixels = std::vector<std::uint32_t>(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
}

std::uint32_t TBitmap::Pixel(int x, int y) const {
    // Checking each coordinate against 0 and the size keeps Row(y)[x] inside the buffer.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0xFFFFFFFFu;
    }
    return Row(y)[x];
}

void TBitmap::SetPixel(int x, int y, std::uint32_t pixel) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Row(y)[x] = pixel;
}

} // namespace gsp
