/*
 * Turns uncompressed rows into 0x00RRGGBB pixels. DecodeBmpRows seeks once to the data, reads the
 * rows in file order into a buffer of one stride, and sends each row to its bitmap row according
 * to topDown; TRowDecoder converts one row by bit count. Paletted rows check each index against
 * the palette, 16-bit rows go through a table built once from the channels, and 32-bit rows take a
 * fast path for the default masks.
 */
#include "presentation/BmpPixels.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gsp {

namespace {

// Widens a channel value of Bits bits to 8 bits by repeating its bits from the top
// down, as Windows widens 5-5-5 and 5-6-5 pixels (31 -> 255, 3 -> 24); a field of
// more than 8 bits keeps its top 8.
std::uint32_t ScaleChannel(std::uint32_t value, int bits) {
    // A channel with no bits contributes 0.
    if (bits <= 0) {
        return 0;
    }
    if (bits >= 8) {
        return (value >> (bits - 8)) & 0xFF;
    }
    // Example: 5 bits of 31 repeat to 1023 over 10 bits, and the top 8 give 255; 6 bits of 63 give
    // 4095 over 12 bits, then 255.
    std::uint32_t wide = 0;
    int filled = 0;
    while (filled < 8) {
        wide = (wide << bits) | value;
        filled += bits;
    }
    return (wide >> (filled - 8)) & 0xFF;
}

std::uint32_t BitFieldPixel(std::uint32_t value, const std::array<TBmpChannel, 3>& channels) {
    std::uint32_t pixel = 0;
    for (const TBmpChannel& c : channels) {
        // Channels run red, green, blue, so shifting by 8 each time leaves red in bits 16 to 23.
        pixel = (pixel << 8) | ScaleChannel((value & c.mask) >> c.shift, c.bits);
    }
    return pixel;
}

class TRowDecoder {
public:
    TRowDecoder(const TBmpFormat& format, const std::string& fileName)
        : m_format(format), m_fileName(fileName) {
        if (format.bitCount == 16) {
            // Every 16-bit value gets its pixel once, instead of scaling three channels
            // for each pixel.
            m_table16.resize(65536);
            // One entry per possible 16-bit value, 256 KiB, built whatever the image size.
            for (std::uint32_t v = 0; v < 65536; ++v) {
                m_table16[v] = BitFieldPixel(v, format.channels);
            }
        }
        const auto& ch = format.channels;
        // The default 8-8-8 masks take the fast path; masking off the top byte drops alpha, which
        // the decoder ignores.
        m_plain32 = format.bitCount == 32 && ch[0].mask == 0xFF0000 && ch[1].mask == 0xFF00 &&
                    ch[2].mask == 0xFF;
    }

    void Decode(const std::uint8_t* in, std::uint32_t* out, int y) const;

private:
    template <int Bits> void DecodeIndexed(const std::uint8_t* in, std::uint32_t* out, int y) const;
    [[noreturn]] void BadIndex(int x, int y, unsigned index) const;

    const TBmpFormat& m_format;
    const std::string& m_fileName;
    std::vector<std::uint32_t> m_table16;
    bool m_plain32 = false;
};

void TRowDecoder::BadIndex(int x, int y, unsigned index) const {
    ThrowBmpError(m_fileName, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") uses colour " + std::to_string(index) +
                                  " but the palette has " +
                                  std::to_string(m_format.palette.size()) + " colours");
}

template <int Bits>
void TRowDecoder::DecodeIndexed(const std::uint8_t* in, std::uint32_t* out, int y) const {
    // Pixels are packed most significant bits first: with 1 bit, x = 5 uses shift 8 - 6 = 2 of
    // byte 0; with 4 bits, even x takes the high nibble.
    constexpr int perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    const std::uint32_t* palette = m_format.palette.data();
    const std::size_t count = m_format.palette.size();
    const int width = m_format.width;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - Bits * (x % perByte + 1);
        const unsigned index = (in[x / perByte] >> shift) & mask;
        // Palettes may be shorter than 2^Bits, so every index is checked.
        if (index >= count) {
            BadIndex(x, y, index);
        }
        out[x] = palette[index];
    }
}

void TRowDecoder::Decode(const std::uint8_t* in, std::uint32_t* out, int y) const {
    const int width = m_format.width;
    switch (m_format.bitCount) {
    case 1:
        DecodeIndexed<1>(in, out, y);
        break;
    case 4:
        DecodeIndexed<4>(in, out, y);
        break;
    case 8:
        DecodeIndexed<8>(in, out, y);
        break;
    case 16:
        for (int x = 0; x < width; ++x, in += 2) {
            // Each pixel is a little-endian 16-bit value.
            out[x] = m_table16[in[0] | (in[1] << 8)];
        }
        break;
    case 24:
        for (int x = 0; x < width; ++x, in += 3) {
            out[x] = (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
        }
        break;
    // Only 32 reaches here, since CheckLayout allows no other bit count.
    default: // 32
        for (int x = 0; x < width; ++x, in += 4) {
            const std::uint32_t v = std::uint32_t{in[0]} | (std::uint32_t{in[1]} << 8) |
                                    (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[3]} << 24);
            out[x] = m_plain32 ? v & 0xFFFFFFu : BitFieldPixel(v, m_format.channels);
        }
        break;
    }
}

} // namespace

void DecodeBmpRows(TStream& stream, const TBmpFormat& format, TBitmap& bitmap,
                   const std::string& fileName) {
    const TRowDecoder decoder(format, fileName);
    // stride is the padded length of a stored row; rowBytes covers only the bytes that hold
    // pixels.
    const std::size_t stride = static_cast<std::size_t>(format.Stride());
    const std::size_t rowBytes =
        (static_cast<std::size_t>(format.width) * static_cast<std::size_t>(format.bitCount) + 7) /
        8;
    std::vector<std::uint8_t> row(stride);
    stream.Seek(format.dataOffset);
    for (int i = 0; i < format.height; ++i) {
        // Bottom-up files store the bottom row first, so i = 0 goes to row height - 1.
        const int y = format.topDown ? i : format.height - 1 - i;
        // The format check made sure the rows are there; a stream that still comes up
        // short is reported rather than trusted.
        const std::size_t want = i == format.height - 1 ? rowBytes : stride;
        // The last row reads only rowBytes because ReadBmpFormat accepts files that omit its
        // padding; reading a full stride would fail on those.
        if (stream.Read(row.data(), want) != want) {
            ThrowBmpError(fileName, "the pixel data ends in row " + std::to_string(y));
        }
        // The buffer is reused for every row; Decode reads only its first rowBytes.
        decoder.Decode(row.data(), bitmap.Row(y), y);
    }
}

} // namespace gsp
