#pragma once

#include "base/Exception.h"
#include "framework/Types.h"
#include "storage/Stream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gsp {

// A region stream or file that is empty, has the wrong length or a wrong checksum.
class EInvalidRegionData : public Exception {
public:
    EInvalidRegionData() : Exception("Region data is either invalid or corrupt") {}
};

// The bytes of a window shape: a Windows RGNDATA block (a 32-byte header followed
// by the region's rectangles, coordinates relative to the window's top-left
// corner). Streams as: N (signed 32-bit little-endian), a checksum byte (XOR of the
// first N mod 65536 block bytes), then the N block bytes.
class TRegionData {
public:
    TRegionData() = default;
    TRegionData(const TRegionData&) = delete;
    TRegionData& operator=(const TRegionData&) = delete;

    const std::uint8_t* Data() const { return m_data.empty() ? nullptr : m_data.data(); }
    std::int32_t Size() const { return static_cast<std::int32_t>(m_data.size()); }
    // Raised after new data was loaded or assigned.
    std::function<void()> OnChange;

    // Replaces the buffer by N zero bytes (N <= 0: no buffer). No event.
    void SetSize(std::int32_t n);
    void Clear() { SetSize(0); }
    // Reads a region stream from the stream's current position; the stream must end
    // right after the block. Clears the old data first, even when the stream turns
    // out invalid. Throws EInvalidRegionData (data left empty, no event) for a
    // stream that is empty, has a negative or wrong length or a wrong checksum.
    void LoadFromStream(TStream& stream);
    // Opens a file (Windows-form path) and loads it. A file that cannot be opened
    // throws EFileError before the data is touched.
    void LoadFromFile(const std::string& fileName);
    // Writes the region stream of the current data.
    void SaveToStream(std::vector<std::uint8_t>& out) const;
    // Copies Source's bytes and raises OnChange.
    void Assign(const TRegionData& source);

    // XOR of the first (Count mod 65536) bytes.
    static std::uint8_t Checksum(const std::uint8_t* data, std::size_t count);

    // The rectangles of the block, empty ones left out, when it is a block the
    // system accepts (header size 32, type 1, the stated rectangle count present);
    // false otherwise, without allocating for a count the block cannot hold.
    bool DecodeRectangles(std::vector<TRect>& rects) const;
    // Builds a block from rectangles (for tools and tests).
    static std::vector<std::uint8_t> EncodeRectangles(const std::vector<TRect>& rects);

private:
    std::vector<std::uint8_t> m_data;
};

} // namespace gsp
