/*
 * Parses and validates the bitmap headers into a TBmpFormat without touching the pixels.
 * TFormatReader records the stream position as the file's base and the size from there, and every
 * read goes through ReadAt, which checks a file offset against that size before seeking. Read runs
 * the steps in a fixed order: the file header for the data offset, the information header, the
 * layout checks, then the palette (up to 8 bits) or the channel masks (above 8), and last the
 * check that uncompressed rows fit. The first refused value throws through ThrowBmpError.
 */
#include "presentation/BmpFormat.h"

#include "base/Exception.h"
#include "framework/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace gsp {

namespace {

// The file header holds the signature, the file size, reserved words and the pixel data offset at
// byte 10; the information header follows it directly.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;     // OS/2 1.x
constexpr std::uint32_t kOs2ShortHeaderSize = 16; // OS/2 2.x, fields after the bit count omitted
constexpr std::uint32_t kInfoHeaderSize = 40;     // Windows 3
constexpr std::uint32_t kOs2HeaderSize = 64;      // OS/2 2.x
constexpr std::uint32_t kMaxHeaderSize = 124;     // Windows 5

// Compression codes as Windows headers store them; in OS/2 2.x headers 3 and 4 mean other things,
// which CheckLayout refuses before these names apply.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
constexpr std::uint32_t kBiAlphaBitFields = 6;

// No scanner or printer comes near 25,400 dots an inch; larger values are garbage.
constexpr std::int64_t kMaxPixelsPerMetre = 1'000'000;

// Little-endian field readers; I32 takes the same four bytes as signed, so 0xFFFFFF9C gives -100,
// as a top-down height needs.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(U32(p));
}

// Upper-case hexadecimal without leading zeros for messages: 0x7C00 gives "0x7C00"; the do-while
// makes 0 give "0x0".
std::string Hex(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

// The fields of any of the information headers, widened to one form.
struct TInfoHeader {
    std::uint32_t size = 0;
    // 64 bits wide so that a signed 32-bit height and the unsigned 16-bit core sizes both fit, and
    // std::abs of the lowest 32-bit height cannot overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    // Stays kBiRgb for headers shorter than 40 bytes, which have no compression field.
    std::uint32_t compression = kBiRgb;
    std::uint32_t sizeImage = 0;
    std::int64_t xPixelsPerMetre = 0;
    std::int64_t yPixelsPerMetre = 0;
    // 0 means the full 2^bitCount entries; ReadPalette ignores this field for core headers.
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> masks{};
    bool core = false; // OS/2 1.x: 16-bit sizes, 3-byte palette entries
    bool os2 = false;  // OS/2 2.x: compressions 3 and 4 mean Huffman 1D and RLE24
};

class TFormatReader {
public:
    // m_fileSize is counted from the base, so every offset below is a file offset, not a stream
    // position.
    TFormatReader(TStream& stream, const std::string& fileName)
        : m_stream(stream), m_fileName(fileName), m_base(stream.Position()),
          m_fileSize(stream.Size() - m_base) {}

    TBmpFormat Read();

private:
    [[noreturn]] void Fail(const std::string& reason) const { ThrowBmpError(m_fileName, reason); }
    // Reads Count bytes at Offset from the start of the file, or fails with Where.
    void ReadAt(std::uint64_t offset, void* buffer, std::size_t count, const char* where);

    std::uint64_t ReadFileHeader();
    TInfoHeader ReadInfoHeader();
    void CheckLayout(const TInfoHeader& info) const;
    void SetChannels(const TInfoHeader& info, TBmpFormat& format) const;
    void ReadPalette(const TInfoHeader& info, std::uint64_t paletteOffset, std::uint64_t dataOffset,
                     TBmpFormat& format);

    TStream& m_stream;
    // Refers to the caller's string, so the reader must not outlive the ReadBmpFormat call.
    const std::string& m_fileName;
    std::uint64_t m_base;
    std::uint64_t m_fileSize;
};

void TFormatReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t count,
                           const char* where) {
    // The subtraction cannot wrap because the first test has already ensured offset <= m_fileSize.
    if (offset > m_fileSize || count > m_fileSize - offset) {
        Fail(std::string("the file ends inside ") + where);
    }
    m_stream.Seek(m_base + offset);
    // A short read from the stream gets the same message as a range that does not fit.
    if (m_stream.Read(buffer, count) != count) {
        Fail(std::string("the file ends inside ") + where);
    }
}

// Returns the pixel data offset (bfOffBits).
std::uint64_t TFormatReader::ReadFileHeader() {
    std::uint8_t header[kFileHeaderSize] = {};
    if (m_fileSize < 2) {
        Fail("the file is too short to be a bitmap");
    }
    // Only the signature is read first, so a non-bitmap shorter than 14 bytes is refused as not a
    // bitmap rather than as truncated.
    ReadAt(0, header, 2, "the file header");
    if (header[0] != 'B' || header[1] != 'M') {
        Fail("not a Windows bitmap (the file does not start with \"BM\")");
    }
    ReadAt(0, header, sizeof header, "the file header");
    const std::uint32_t fileSize = U32(header + 2);
    // A declared size smaller than the real file is accepted; only a larger one counts as
    // truncation.
    if (fileSize > m_fileSize) {
        Fail("the file is truncated: its header gives " + std::to_string(fileSize) +
             " bytes but it has " + std::to_string(m_fileSize));
    }
    // Returned unchecked; Read tests it against the end of the headers and the end of the file.
    return U32(header + 10);
}

TInfoHeader TFormatReader::ReadInfoHeader() {
    std::uint8_t bytes[kMaxHeaderSize] = {};
    // The size field is read alone first because it decides how many bytes the header has; the
    // buffer fits the largest, 124.
    ReadAt(kFileHeaderSize, bytes, 4, "the information header");
    TInfoHeader info;
    info.size = U32(bytes);
    switch (info.size) {
    case kCoreHeaderSize:
    case kOs2ShortHeaderSize:
    case kInfoHeaderSize:
    case 52: // Windows 3 with the colour masks
    case 56: // ... and the alpha mask
    case kOs2HeaderSize:
    case 108: // Windows 4
    case kMaxHeaderSize:
        break;
    default:
        Fail("unsupported information header size " + std::to_string(info.size));
    }
    // Rereads from the start of the header, so the field offsets below count from the size field.
    ReadAt(kFileHeaderSize, bytes, info.size, "the information header");

    // OS/2 1.x stores these as unsigned 16-bit values, so such a file cannot be top-down, and it
    // has no compression or colour count.
    if (info.size == kCoreHeaderSize) {
        info.core = true;
        info.width = U16(bytes + 4);
        info.height = U16(bytes + 6);
        info.planes = U16(bytes + 8);
        info.bitCount = U16(bytes + 10);
        return info;
    }
    // The 16-byte OS/2 header ends after the bit count, so its compression stays kBiRgb.
    info.os2 = info.size == kOs2ShortHeaderSize || info.size == kOs2HeaderSize;
    info.width = I32(bytes + 4);
    info.height = I32(bytes + 8);
    info.planes = U16(bytes + 12);
    info.bitCount = U16(bytes + 14);
    if (info.size >= kInfoHeaderSize) {
        info.compression = U32(bytes + 16);
        info.sizeImage = U32(bytes + 20);
        info.xPixelsPerMetre = I32(bytes + 24);
        info.yPixelsPerMetre = I32(bytes + 28);
        info.colorsUsed = U32(bytes + 32);
    }
    // OS/2 headers get no masks: their compression 3 is Huffman 1D, which CheckLayout refuses.
    if (info.compression == kBiBitFields && !info.os2) {
        if (info.size == kInfoHeaderSize) {
            // The three masks follow a Windows 3 header.
            std::uint8_t masks[12];
            ReadAt(kFileHeaderSize + kInfoHeaderSize, masks, sizeof masks, "the colour masks");
            info.masks = {U32(masks), U32(masks + 4), U32(masks + 8)};
        } else {
            // Headers of 52 bytes and more carry the masks themselves at bytes 40 to 51.
            info.masks = {U32(bytes + 40), U32(bytes + 44), U32(bytes + 48)};
        }
    }
    return info;
}

// Runs before any palette or pixel bytes are read, so a bad size or combination is refused before
// anything is allocated from it.
void TFormatReader::CheckLayout(const TInfoHeader& info) const {
    if (info.planes != 1) {
        Fail("the number of colour planes is " + std::to_string(info.planes) + ", not 1");
    }
    if (info.width <= 0) {
        Fail("the width " + std::to_string(info.width) + " is not positive");
    }
    // A negative height is allowed and means top-down rows; only 0 is refused.
    if (info.height == 0) {
        Fail("the height is 0");
    }

    const std::uint32_t c = info.compression;
    // These OS/2 tests come first because 3 and 4 would otherwise be taken as bit fields and JPEG.
    if (info.os2 && c == 3) {
        Fail("OS/2 Huffman 1D compression is not supported");
    }
    if (info.os2 && c == 4) {
        Fail("OS/2 24-bit RLE compression is not supported");
    }
    if (c == kBiJpeg || c == kBiPng) {
        Fail(std::string("embedded ") + (c == kBiJpeg ? "JPEG" : "PNG") + " data is not supported");
    }
    if (c == kBiAlphaBitFields) {
        Fail("alpha bit-field compression is not supported");
    }
    if (c > kBiAlphaBitFields) {
        Fail("unknown compression " + std::to_string(c));
    }

    const std::uint32_t bits = info.bitCount;
    const std::string bitText = std::to_string(bits) + " bits per pixel";
    const bool plainDepth =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Core headers cannot carry bit fields, so 16 and 32 bits are refused for them.
    if (!plainDepth || (info.core && (bits == 16 || bits == 32))) {
        Fail(bitText + " is not supported");
    }
    if (c == kBiRle8 && bits != 8) {
        Fail("RLE8 compression with " + bitText);
    }
    if (c == kBiRle4 && bits != 4) {
        Fail("RLE4 compression with " + bitText);
    }
    if (c == kBiBitFields && bits != 16 && bits != 32) {
        Fail("bit-field compression with " + bitText);
    }
    // RLE data is decoded bottom-up only, so a negative height with RLE is refused.
    if ((c == kBiRle8 || c == kBiRle4) && info.height < 0) {
        Fail("an RLE-compressed bitmap cannot be stored top-down");
    }

    // Taken on the 64-bit value, so a height of -2^31 becomes 2^31 and fails SizeAllowed instead
    // of overflowing.
    const std::int64_t height = std::abs(info.height);
    if (!TBitmap::SizeAllowed(info.width, height)) {
        Fail("the size " + std::to_string(info.width) + " x " + std::to_string(height) +
             " exceeds the largest bitmap (" + std::to_string(kMaxBitmapSide) + " pixels a side, " +
             std::to_string(kMaxBitmapPixels) + " pixels in all)");
    }
    // Only values above the limit are refused; the densities are not kept in the format.
    for (const std::int64_t density : {info.xPixelsPerMetre, info.yPixelsPerMetre}) {
        if (density > kMaxPixelsPerMetre) {
            Fail("the resolution of " + std::to_string(density) +
                 " pixels per metre is not plausible");
        }
    }
}

// Derives each channel's shift and width from its mask. Without bit fields the defaults are 5-5-5
// for 16 bits and 8-8-8 otherwise, which also covers 24 bits, whose channels the row decoder does
// not use. Example: mask 0x03E0 gives shift 5, run 0x1F and 5 bits.
void TFormatReader::SetChannels(const TInfoHeader& info, TBmpFormat& format) const {
    std::array<std::uint32_t, 3> masks = info.masks;
    if (info.compression != kBiBitFields) {
        masks = info.bitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                    : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    }
    static const char* const names[] = {"red", "green", "blue"};
    // Computed in 64 bits, so for 32 bits the limit is 0xFFFFFFFF and the shift by 32 stays
    // defined.
    const std::uint64_t pixelBits = (std::uint64_t{1} << info.bitCount) - 1;
    std::uint32_t seen = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint32_t mask = masks[i];
        const std::string name = names[i];
        if (mask == 0) {
            Fail("the " + name + " bit-field mask is empty");
        }
        if (mask > pixelBits) {
            Fail("the " + name + " bit-field mask " + Hex(mask) + " does not fit in " +
                 std::to_string(info.bitCount) + " bits");
        }
        const int shift = std::countr_zero(mask);
        const std::uint32_t run = mask >> shift;
        // A single run of ones plus one is a power of two, which shares no bits with it: 0x1F &
        // 0x20 is 0, while 0x5 & 0x6 is 4.
        if ((run & (run + 1)) != 0) {
            Fail("the " + name + " bit-field mask " + Hex(mask) + " is not one run of bits");
        }
        // seen gathers the earlier masks, so a bit shared by any two channels is caught.
        if ((seen & mask) != 0) {
            Fail("the bit-field masks overlap");
        }
        seen |= mask;
        format.channels[i] = {mask, shift, std::popcount(run)};
    }
}

void TFormatReader::ReadPalette(const TInfoHeader& info, std::uint64_t paletteOffset,
                                std::uint64_t dataOffset, TBmpFormat& format) {
    // Core entries are three bytes, blue, green, red; later headers add a fourth byte, which is
    // skipped.
    const std::uint64_t entrySize = info.core ? 3 : 4;
    const std::uint64_t maxEntries = std::uint64_t{1} << info.bitCount;
    // A colorsUsed above 2^bitCount still sets the end-of-file test below, and is then capped by
    // maxEntries.
    const std::uint64_t declared =
        !info.core && info.colorsUsed != 0 ? info.colorsUsed : maxEntries;
    // paletteOffset lies inside the file because Read has already checked headersEnd <= dataOffset
    // < m_fileSize, so the subtraction cannot wrap.
    if (declared * entrySize > m_fileSize - paletteOffset) {
        Fail("the palette of " + std::to_string(declared) +
             " colours runs past the end of the file");
    }
    // The pixel data starts where it says; a palette that would reach into it is shorter
    // than declared (old OS/2 writers size it by the offset). Extra entries are unused.
    const std::uint64_t entries =
        std::min({declared, maxEntries, (dataOffset - paletteOffset) / entrySize});
    // Example: 8 bits, a 40-byte header and data at 1078 give (1078 - 54) / 4 = 256 entries; data
    // at 54 gives 0 entries and is refused.
    if (entries == 0) {
        Fail("the bitmap has no palette");
    }
    std::vector<std::uint8_t> bytes(entries * entrySize);
    ReadAt(paletteOffset, bytes.data(), bytes.size(), "the palette");
    format.palette.resize(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* p = bytes.data() + i * entrySize;
        // Entries are stored blue first; this reorders them to 0x00RRGGBB.
        format.palette[i] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
}

TBmpFormat TFormatReader::Read() {
    const std::uint64_t dataOffset = ReadFileHeader();
    const TInfoHeader info = ReadInfoHeader();
    CheckLayout(info);

    TBmpFormat format;
    format.width = static_cast<int>(info.width);
    format.height = static_cast<int>(std::abs(info.height));
    format.topDown = info.height < 0;
    format.bitCount = static_cast<int>(info.bitCount);
    // Rgb takes compression 0; the OS/2 codes, JPEG, PNG, alpha bit fields and unknown codes have
    // already been refused.
    switch (info.compression) {
    case kBiRle8:
        format.encoding = TBmpEncoding::Rle8;
        break;
    case kBiRle4:
        format.encoding = TBmpEncoding::Rle4;
        break;
    case kBiBitFields:
        format.encoding = TBmpEncoding::BitFields;
        break;
    default:
        format.encoding = TBmpEncoding::Rgb;
        break;
    }

    // headersEnd is where the palette begins: 14 + 40 = 54, or 66 when a Windows 3 header is
    // followed by its three masks.
    std::uint64_t headersEnd = kFileHeaderSize + info.size;
    if (info.size == kInfoHeaderSize && info.compression == kBiBitFields) {
        headersEnd += 12;
    }
    if (dataOffset < headersEnd) {
        Fail("the pixel data offset " + std::to_string(dataOffset) + " lies inside the headers");
    }
    // An offset equal to the file size is refused too, so at least one byte of pixel data must
    // follow.
    if (dataOffset >= m_fileSize) {
        Fail("the pixel data offset " + std::to_string(dataOffset) +
             " lies past the end of the file");
    }
    const std::uint64_t available = m_fileSize - dataOffset;
    // A sizeImage of 0 passes; otherwise the value is only checked against the bytes that follow
    // and is not used further.
    if (info.sizeImage > available) {
        Fail("the header gives " + std::to_string(info.sizeImage) +
             " bytes of pixel data but only " + std::to_string(available) + " follow");
    }

    // Images above 8 bits get channels and an empty palette; images of 8 bits or fewer get a
    // palette and no channels.
    if (format.bitCount <= 8) {
        ReadPalette(info, headersEnd, dataOffset, format);
    } else {
        SetChannels(info, format);
    }

    // RLE data has no fixed length; its decoder stops at dataEnd instead.
    if (format.encoding == TBmpEncoding::Rgb || format.encoding == TBmpEncoding::BitFields) {
        // Every row must be there; only the padding of the last row may be missing.
        const std::uint64_t rowBytes =
            (static_cast<std::uint64_t>(format.width) * info.bitCount + 7) / 8;
        // Example: width 3 at 24 bits gives a stride of 12 and 9 row bytes, so 10 rows need 9 * 12
        // + 9 = 117 bytes.
        const std::uint64_t needed = (format.height - 1) * format.Stride() + rowBytes;
        if (needed > available) {
            Fail("the pixel data is truncated: " + std::to_string(needed) + " bytes needed, " +
                 std::to_string(available) + " present");
        }
    }
    // The base is added back, so the decoders get stream positions.
    format.dataOffset = m_base + dataOffset;
    format.dataEnd = m_base + m_fileSize;
    return format;
}

} // namespace

void ThrowBmpError(const std::string& fileName, const std::string& reason) {
    throw EFileError("Cannot load bitmap \"" + fileName + "\": " + reason);
}

// The reader is a temporary that holds references to the stream and the name only for this call.
TBmpFormat ReadBmpFormat(TStream& stream, const std::string& fileName) {
    return TFormatReader(stream, fileName).Read();
}

} // namespace gsp
