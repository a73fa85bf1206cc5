#pragma once

#include "storage/Stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gsp {

// How the pixel data of a Windows bitmap is stored.
enum class TBmpEncoding { Rgb, Rle8, Rle4, BitFields };

// One colour channel of a 16- or 32-bit pixel: the bits under Mask, shifted down by
// Shift, hold a value of Bits bits (0 .. 2^Bits - 1).
struct TBmpChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

// Everything the pixel decoders need, taken from the file and header and checked:
// the sizes fit the bitmap limits, the palette and the data offset lie inside the
// file, encoding and bit count go together, and for uncompressed data the file holds
// every row. DataOffset and DataEnd are positions in the stream.
struct TBmpFormat {
    int width = 0;
    int height = 0;       // always positive
    bool topDown = false; // rows are stored top row first
    int bitCount = 0;     // 1, 4, 8, 16, 24 or 32
    TBmpEncoding encoding = TBmpEncoding::Rgb;
    std::array<TBmpChannel, 3> channels{}; // red, green, blue of 16- and 32-bit pixels
    std::vector<std::uint32_t> palette;    // 0x00RRGGBB; at least one entry at <= 8 bits
    std::uint64_t dataOffset = 0;          // first byte of the pixel data
    std::uint64_t dataEnd = 0;             // end of the file: pixel data may not go past it

    // Bytes of one stored row of uncompressed data, padded to 4 bytes.
    std::uint64_t Stride() const {
        return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) /
               32 * 4;
    }
};

// Reads and checks the file header, the information header (OS/2 1.x core, OS/2 2.x
// 16 and 64 bytes, Windows 40, 52, 56, 108 and 124 bytes), the bit-field masks and
// the palette. The stream's current position is taken as the start of the file.
// Throws EFileError naming FileName and the reason for anything it refuses.
TBmpFormat ReadBmpFormat(TStream& stream, const std::string& fileName);

// Throws the decoder's EFileError: the message names the file and the reason.
[[noreturn]] void ThrowBmpError(const std::string& fileName, const std::string& reason);

} // namespace gsp
