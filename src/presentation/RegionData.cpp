/*
 * Holds a raw region block, which it loads and saves in a length-prefixed, XOR-checksummed file
 * form. It also converts between the block and rectangles in the system's RGNDATA layout.
 * LoadFromStream and Assign replace the bytes and then fire OnChange, so a listener can reapply
 * the region.
 */
#include "presentation/RegionData.h"

#include "presentation/ReadStream.h"

namespace gsp {

namespace {

constexpr std::size_t kHeaderSize = 32;  // RGNDATAHEADER
constexpr std::size_t kRectSize = 16;    // RECT
constexpr std::uint32_t kRectangles = 1; // RDH_RECTANGLES

std::uint32_t GetLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutLe32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

// Releases the old buffer's capacity as well as its contents; a zero or negative size leaves the
// block empty.
void TRegionData::SetSize(std::int32_t n) {
    m_data.clear();
    m_data.shrink_to_fit();
    if (n > 0) {
        m_data.resize(static_cast<std::size_t>(n));
    }
}

std::uint8_t TRegionData::Checksum(const std::uint8_t* data, std::size_t count) {
    // The count is taken as a 16-bit value, so long blocks are covered only in
    // part; files written that way must keep loading.
    const std::size_t covered = count % 65536;
    // Sum is the XOR of the covered bytes. For 65537 bytes only the first byte is covered; for
    // 65536 bytes none are, so the checksum is 0.
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < covered; ++i) {
        sum ^= data[i];
    }
    return sum;
}

// The layout is a 4-byte little-endian length N, one checksum byte, then N bytes, so a 40-byte
// block makes a 45-byte file. The stream's whole Size must equal 5 + N.
void TRegionData::LoadFromStream(TStream& stream) {
    Clear();
    const std::uint64_t size = stream.Size();
    std::uint8_t head[5];
    if (size == 0 || stream.Read(head, 4) != 4) {
        throw EInvalidRegionData();
    }
    const auto n = static_cast<std::int32_t>(GetLe32(head));
    // The length is checked against the stream's real size before anything is
    // allocated, so a hostile length cannot claim memory.
    if (n < 0 || size - 5 != static_cast<std::uint64_t>(n) || size < 5 ||
        stream.Read(head + 4, 1) != 1) {
        throw EInvalidRegionData();
    }
    SetSize(n);
    if (n > 0 && stream.Read(m_data.data(), m_data.size()) != m_data.size()) {
        Clear();
        throw EInvalidRegionData();
    }
    if (Checksum(m_data.data(), m_data.size()) != head[4]) {
        Clear();
        throw EInvalidRegionData();
    }
    // Reached only after the length, data and checksum all pass; each failure above clears the
    // block and throws.
    if (OnChange) {
        OnChange();
    }
}

void TRegionData::LoadFromFile(const std::string& fileName) {
    const auto stream = OpenReadStream(fileName);
    LoadFromStream(*stream);
}

void TRegionData::SaveToStream(std::vector<std::uint8_t>& out) const {
    std::uint8_t head[5];
    // Writes the layout LoadFromStream reads, appending to Out rather than replacing its contents.
    PutLe32(head, static_cast<std::uint32_t>(m_data.size()));
    head[4] = Checksum(m_data.data(), m_data.size());
    out.insert(out.end(), head, head + 5);
    out.insert(out.end(), m_data.begin(), m_data.end());
}

void TRegionData::Assign(const TRegionData& source) {
    if (&source != this) {
        Clear();
        m_data = source.m_data;
    }
    // Fires even when Source is this object, so Assign(*this) just reapplies the current block.
    if (OnChange) {
        OnChange();
    }
}

// Rects is cleared first, so a false return (bad header size or type, or too few bytes) leaves it
// empty. A true return with no rectangles means a valid region without area.
bool TRegionData::DecodeRectangles(std::vector<TRect>& rects) const {
    rects.clear();
    if (m_data.size() < kHeaderSize || GetLe32(m_data.data()) != kHeaderSize ||
        GetLe32(m_data.data() + 4) != kRectangles) {
        return false;
    }
    const std::uint64_t count = GetLe32(m_data.data() + 8);
    // The count must fit in the bytes after the header: a 64-byte block holds at most (64 - 32) /
    // 16 = 2 rectangles.
    if (count > (m_data.size() - kHeaderSize) / kRectSize) {
        return false;
    }
    rects.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = m_data.data() + kHeaderSize + i * kRectSize;
        // Each coordinate is a signed 32-bit little-endian value, so the bytes FF FF FF FF read as
        // -1.
        TRect r{static_cast<int>(static_cast<std::int32_t>(GetLe32(p))),
                static_cast<int>(static_cast<std::int32_t>(GetLe32(p + 4))),
                static_cast<int>(static_cast<std::int32_t>(GetLe32(p + 8))),
                static_cast<int>(static_cast<std::int32_t>(GetLe32(p + 12)))};
        // The system leaves out empty and inverted rectangles.
        if (r.Left < r.Right && r.Top < r.Bottom) {
            rects.push_back(r);
        }
    }
    return true;
}

// The header holds the size 32, the type, the rectangle count, the rectangle bytes (count x 16),
// and the bounding box. The bounding box is gathered in the same loop that writes the rectangles.
std::vector<std::uint8_t> TRegionData::EncodeRectangles(const std::vector<TRect>& rects) {
    std::vector<std::uint8_t> block(kHeaderSize + rects.size() * kRectSize);
    TRect bound;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TRect& r = rects[i];
        if (i == 0) {
            bound = r;
        } else {
            bound = {std::min(bound.Left, r.Left), std::min(bound.Top, r.Top),
                     std::max(bound.Right, r.Right), std::max(bound.Bottom, r.Bottom)};
        }
        std::uint8_t* p = block.data() + kHeaderSize + i * kRectSize;
        PutLe32(p, static_cast<std::uint32_t>(r.Left));
        PutLe32(p + 4, static_cast<std::uint32_t>(r.Top));
        PutLe32(p + 8, static_cast<std::uint32_t>(r.Right));
        PutLe32(p + 12, static_cast<std::uint32_t>(r.Bottom));
    }
    PutLe32(block.data(), kHeaderSize);
    PutLe32(block.data() + 4, kRectangles);
    PutLe32(block.data() + 8, static_cast<std::uint32_t>(rects.size()));
    PutLe32(block.data() + 12, static_cast<std::uint32_t>(rects.size() * kRectSize));
    PutLe32(block.data() + 16, static_cast<std::uint32_t>(bound.Left));
    PutLe32(block.data() + 20, static_cast<std::uint32_t>(bound.Top));
    PutLe32(block.data() + 24, static_cast<std::uint32_t>(bound.Right));
    PutLe32(block.data() + 28, static_cast<std::uint32_t>(bound.Bottom));
    return block;
}

} // namespace gsp
