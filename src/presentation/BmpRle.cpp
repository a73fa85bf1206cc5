#include "presentation/BmpPixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gsp {

namespace {

// Reads the RLE data a block at a time, so that memory stays small however long the
// data is.
class TByteSource {
public:
    TByteSource(TStream& stream, std::uint64_t begin, std::uint64_t end)
        : m_stream(stream), m_remaining(end - begin), m_buffer(64 * 1024) {
        m_stream.Seek(begin);
    }

    // False at the end of the data.
    bool Next(std::uint8_t& byte) {
        if (m_next == m_filled && !Refill()) {
            return false;
        }
        byte = m_buffer[m_next++];
        return true;
    }

private:
    bool Refill() {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(m_buffer.size(), m_remaining));
        m_filled = want == 0 ? 0 : m_stream.Read(m_buffer.data(), want);
        m_remaining -= m_filled;
        m_next = 0;
        return m_filled > 0;
    }

    TStream& m_stream;
    std::uint64_t m_remaining;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_next = 0;
    std::size_t m_filled = 0;
};

class TRleDecoder {
public:
    TRleDecoder(TStream& stream, const TBmpFormat& format, TBitmap& bitmap,
                const std::string& fileName)
        : m_source(stream, format.dataOffset, format.dataEnd), m_format(format), m_bitmap(bitmap),
          m_fileName(fileName), m_rle4(format.encoding == TBmpEncoding::Rle4) {}

    void Decode();

private:
    [[noreturn]] void Fail(const std::string& reason) const { ThrowBmpError(m_fileName, reason); }
    std::uint8_t Byte();
    // The row of the bitmap that RLE row y (counted from the bottom) fills.
    std::uint32_t* Row() { return m_bitmap.Row(m_format.height - 1 - m_y); }
    // Runs may cover the padding of the row as an uncompressed row would store it
    // (encoders that compress padded rows write such runs); those pixels are
    // dropped. Anything beyond is refused.
    int RowLimit() const {
        return m_rle4 ? (m_format.width * 4 + 31) / 32 * 8 : (m_format.width + 3) / 4 * 4;
    }
    void CheckRun(unsigned count) const;
    void Put(std::uint32_t* row, unsigned index);
    void AbsoluteRun(unsigned count);

    TByteSource m_source;
    const TBmpFormat& m_format;
    TBitmap& m_bitmap;
    const std::string& m_fileName;
    bool m_rle4;
    int m_x = 0;
    int m_y = 0; // RLE rows go bottom-up
};

std::uint8_t TRleDecoder::Byte() {
    std::uint8_t byte = 0;
    if (!m_source.Next(byte)) {
        Fail("the RLE data ends in row " + std::to_string(m_format.height - 1 - m_y) +
             " without an end-of-bitmap code");
    }
    return byte;
}

void TRleDecoder::CheckRun(unsigned count) const {
    if (m_x + static_cast<int>(count) > RowLimit()) {
        Fail("an RLE run of " + std::to_string(count) + " pixels at x = " + std::to_string(m_x) +
             " passes the end of row " + std::to_string(m_format.height - 1 - m_y));
    }
}

void TRleDecoder::Put(std::uint32_t* row, unsigned index) {
    if (m_x >= m_format.width) {
        ++m_x; // a pixel of the row's padding: dropped
        return;
    }
    if (index >= m_format.palette.size()) {
        Fail("pixel (" + std::to_string(m_x) + ", " + std::to_string(m_format.height - 1 - m_y) +
             ") uses colour " + std::to_string(index) + " but the palette has " +
             std::to_string(m_format.palette.size()) + " colours");
    }
    row[m_x++] = m_format.palette[index];
}

void TRleDecoder::AbsoluteRun(unsigned count) {
    CheckRun(count);
    std::uint32_t* row = Row();
    // Absolute runs are padded to a whole number of 16-bit words.
    const unsigned bytes = m_rle4 ? (count + 1) / 2 : count;
    std::uint8_t byte = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (!m_rle4) {
            Put(row, Byte());
        } else if (i % 2 == 0) {
            byte = Byte();
            Put(row, byte >> 4);
        } else {
            Put(row, byte & 0x0F);
        }
    }
    if (bytes % 2 != 0) {
        Byte();
    }
}

void TRleDecoder::Decode() {
    // Pixels the data never reaches keep colour 0, as in a new paletted bitmap.
    std::fill(m_bitmap.Pixels(),
              m_bitmap.Pixels() + static_cast<std::size_t>(m_format.width) * m_format.height,
              m_format.palette[0]);
    const int height = m_format.height;
    while (m_y < height) {
        const unsigned count = Byte();
        const unsigned value = Byte();
        if (count > 0) {
            CheckRun(count);
            std::uint32_t* row = Row();
            for (unsigned i = 0; i < count; ++i) {
                Put(row, m_rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        switch (value) {
        case 0: // end of line
            m_x = 0;
            ++m_y;
            break;
        case 1: // end of bitmap
            return;
        case 2: { // delta: move right and up
            const int dx = Byte();
            const int dy = Byte();
            if (m_x + dx > RowLimit() || m_y + dy > height) {
                Fail("an RLE delta moves from (" + std::to_string(m_x) + ", " +
                     std::to_string(height - 1 - m_y) + ") past the edge of the image");
            }
            m_x += dx;
            m_y += dy;
            break;
        }
        default:
            AbsoluteRun(value);
            break;
        }
    }
    // The last row is complete; an end-of-bitmap code is not needed.
}

} // namespace

void DecodeBmpRle(TStream& stream, const TBmpFormat& format, TBitmap& bitmap,
                  const std::string& fileName) {
    TRleDecoder(stream, format, bitmap, fileName).Decode();
}

} // namespace gsp
