#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gsp {

// What a RIFF/WAVE file in memory holds, as far as playing it needs.
struct TWaveInfo {
    bool Valid = false;
    // Why the data cannot be played, when not Valid.
    std::string Problem;
    std::uint16_t FormatTag = 0; // 1 PCM, 3 IEEE float, 0xFFFE extensible
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint16_t BitsPerSample = 0;
    std::uint16_t BlockAlign = 0;
    bool FloatSamples = false; // IEEE float samples (also inside the extensible format)
    // The sample data: its offset in the file and its length in bytes. A data
    // chunk whose size runs past the end of the file is cut to whole blocks of
    // the bytes present.
    std::size_t DataOffset = 0;
    std::size_t DataSize = 0;
};

// Checks that Data is a RIFF/WAVE file of uncompressed PCM or float samples that a
// sound device can play: a "fmt " chunk before a "data" chunk, sizes inside the
// data. Never reads outside Data.
TWaveInfo ParseWave(const std::vector<std::uint8_t>& data);

} // namespace gsp
