/*
 * Validates a RIFF/WAVE image in memory and finds its sample data without reading past the buffer.
 * ParseWave walks the chunk list from byte 12 and hands each "fmt " body to ReadFormat, which
 * decodes the little-endian fields and rejects formats a device cannot play. The walk stops at the
 * first "data" chunk, which counts only after a format. Every failure returns Valid false with
 * Problem set.
 */
#include "platform/WaveData.h"

#include <algorithm>
#include <cstring>

namespace gsp {

namespace {

std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

TWaveInfo Refuse(std::string problem) {
    TWaveInfo info;
    info.Problem = std::move(problem);
    return info;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Checks the "fmt " chunk body and fills the format fields of Info.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, TWaveInfo& info) {
    if (size < 16) {
        info.Problem = "format chunk too short";
        return false;
    }
    // Offsets of the format block: tag 0, channels 2, rate 4, block size 12, bits 14; the average
    // byte rate at 8 is not read.
    info.FormatTag = Le16(body);
    info.Channels = Le16(body + 2);
    info.SamplesPerSec = Le32(body + 4);
    info.BlockAlign = Le16(body + 12);
    info.BitsPerSample = Le16(body + 14);
    std::uint16_t sampleFormat = info.FormatTag;
    if (info.FormatTag == kExtensible) {
        // WAVEFORMATEXTENSIBLE: cbSize 22, then valid bits, channel mask and the
        // sub-format GUID whose first two bytes are the real format tag.
        if (size < 40 || Le16(body + 16) < 22) {
            info.Problem = "extensible format chunk too short";
            return false;
        }
        // The sub-format sits after cbSize at 16, valid bits at 18 and the channel mask at 20.
        sampleFormat = Le16(body + 24);
    }
    const bool pcm = sampleFormat == kPcm && (info.BitsPerSample == 8 || info.BitsPerSample == 16 ||
                                              info.BitsPerSample == 24 || info.BitsPerSample == 32);
    const bool flt = sampleFormat == kFloat && info.BitsPerSample == 32;
    if (!pcm && !flt) {
        info.Problem = "unsupported sample format";
        return false;
    }
    info.FloatSamples = flt;
    if (info.Channels == 0 || info.Channels > 8) {
        info.Problem = "unsupported channel count";
        return false;
    }
    if (info.SamplesPerSec < 1000 || info.SamplesPerSec > 384000) {
        info.Problem = "unsupported sample rate";
        return false;
    }
    // Example: 2 channels of 16 bits need 4 bytes per block, 2 of 24 bits need 6. Passing this
    // check also makes BlockAlign at least 1, which the data trimming divides by.
    if (info.BlockAlign != info.Channels * (info.BitsPerSample / 8)) {
        info.Problem = "block size does not match the format";
        return false;
    }
    return true;
}

} // namespace

TWaveInfo ParseWave(const std::vector<std::uint8_t>& data) {
    if (data.size() < 12 || !IsTag(data.data(), "RIFF") || !IsTag(data.data() + 8, "WAVE")) {
        return Refuse("not a RIFF/WAVE file");
    }
    // Writers often get the RIFF size wrong by a little; the chunks are bounded by
    // the smaller of it and the bytes actually present.
    const std::uint64_t riffEnd =
        std::min<std::uint64_t>(8ULL + Le32(data.data() + 4), data.size());
    TWaveInfo info;
    bool haveFormat = false;
    std::uint64_t at = 12;
    // A chunk header is read only when all 8 bytes fit. Example: a RIFF size of 1000 on 600 bytes
    // of data bounds every chunk at 600. Offsets are 64-bit, so a chunk size near 2^32 cannot
    // overflow the sum.
    while (at + 8 <= riffEnd) {
        const std::uint8_t* chunk = data.data() + at;
        const std::uint32_t size = Le32(chunk + 4);
        const std::uint64_t body = at + 8;
        if (IsTag(chunk, "fmt ")) {
            if (body + size > riffEnd) {
                return Refuse("format chunk runs past the end of the data");
            }
            if (!ReadFormat(data.data() + body, size, info)) {
                return Refuse(info.Problem);
            }
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            if (!haveFormat) {
                return Refuse("sample data before the format chunk");
            }
            // Example: a data size of 1003 with 400 bytes left and BlockAlign 4 gives 400; the
            // same size fully present gives 1000.
            std::uint64_t length = std::min<std::uint64_t>(size, riffEnd - body);
            length -= length % info.BlockAlign;
            info.DataOffset = static_cast<std::size_t>(body);
            info.DataSize = static_cast<std::size_t>(length);
            info.Valid = true;
            info.Problem.clear();
            return info;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1U);
    }
    return Refuse(haveFormat ? "no sample data" : "no format chunk");
}

} // namespace gsp
