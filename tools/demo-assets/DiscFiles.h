#pragma once

#include "framework/Bitmap.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gsp::demo {

using TBytes = std::vector<std::uint8_t>;

// A shape file: the region where Inside is white, as rows of rectangles (rows
// with the same runs merged into one taller rectangle), wrapped in the length
// and checksum of the shape-file container.
TBytes EncodeShapeFile(const TBitmap& inside);

// A compound file: each member as name length, name, data size and data.
TBytes EncodeCompoundFile(const std::vector<std::pair<std::string, TBytes>>& members);

// A mono 16-bit PCM wave file at SampleRate.
TBytes EncodeWave(const std::vector<float>& samples, int sampleRate);

void WriteFile(const std::string& path, const TBytes& bytes);

} // namespace gsp::demo
