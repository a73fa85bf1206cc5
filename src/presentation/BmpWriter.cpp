/*
 * Serialises a bitmap into an uncompressed 24-bit Windows bitmap file held in memory. It writes a
 * 14-byte file header and a 40-byte info header field by field in little-endian order, then the
 * pixel rows.
 */
#include "presentation/BmpWriter.h"

namespace gsp {

namespace {

constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots an inch

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

// The bitmap size limits keep every field within 32 bits.
std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap) {
    const auto width = static_cast<std::uint32_t>(bitmap.Width());
    const auto height = static_cast<std::uint32_t>(bitmap.Height());
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored in 16.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * height;
    const std::uint32_t offset = 14 + 40;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0); // reserved
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0); // colours used
    Put32(out, 0); // colours important
    // Zero-filling here supplies the row padding bytes.
    out.resize(offset + imageSize, 0);
    std::uint8_t* p = out.data() + offset;
    // Rows are stored bottom-up, so the first stored row is the bitmap's last row.
    for (int y = bitmap.Height() - 1; y >= 0; --y, p += stride) {
        const std::uint32_t* row = bitmap.Row(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            // A 0x00RRGGBB pixel is stored as the bytes B, G, R, and its top byte is dropped.
            p[3 * x] = static_cast<std::uint8_t>(row[x]);
            p[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[3 * x + 2] = static_cast<std::uint8_t>(row[x] >> 16);
        }
    }
    return out;
}

} // namespace gsp
