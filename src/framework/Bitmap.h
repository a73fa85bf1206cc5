#pragma once

#include <cstdint>
#include <vector>

namespace gsp {

// Largest bitmap the launcher creates: 16384 pixels a side and 64 Mi pixels
// (256 MiB) in all. Decoders and setters refuse anything larger before allocating.
constexpr int kMaxBitmapSide = 16384;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{64} * 1024 * 1024;

// Script colours are 0x00BBGGRR; bitmap pixels are 0x00RRGGBB.
constexpr std::uint32_t ColorToPixel(std::uint32_t color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToColor(std::uint32_t pixel) {
    return ColorToPixel(pixel);
}

// A 32-bit top-down bitmap; each pixel is 0x00RRGGBB (bytes B, G, R, X in memory).
// Row y starts at Pixels() + y * Width(). An empty bitmap has width and height 0.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height) { SetSize(width, height); }

    // Resizes and clears to black. Throws gsp::Exception for negative or oversized
    // dimensions (see kMaxBitmapSide, kMaxBitmapPixels).
    void SetSize(int width, int height);
    static bool SizeAllowed(std::int64_t width, std::int64_t height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    std::uint32_t* Pixels() { return m_pixels.data(); }
    const std::uint32_t* Pixels() const { return m_pixels.data(); }
    std::uint32_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint32_t* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }

    // Single-pixel access; reads outside the bitmap give 0xFFFFFFFF (as GetPixel's
    // CLR_INVALID), writes outside are ignored.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t pixel);

    bool operator==(const TBitmap& other) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace gsp
