/*
 * Builds the demo disc's shape, compound and wave files as byte vectors and writes them to disk.
 * Multi-byte numbers go out least significant byte first through Put32 and Put16. EncodeShapeFile
 * turns a bitmap into row runs of lit pixels and merges each row into the rectangles above it when
 * the runs match, before passing them to TRegionData for the container. The encoders share no
 * state, and WriteFile stores any of their results.
 */
#include "DiscFiles.h"

#include "base/Exception.h"
#include "presentation/RegionData.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gsp::demo {

namespace {

void Put32(TBytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void Put16(TBytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

struct TRun {
    int Left, Right;
    bool operator==(const TRun&) const = default;
};

} // namespace

TBytes EncodeShapeFile(const TBitmap& inside) {
    std::vector<TRect> rects;
    std::vector<TRun> previous;
    std::size_t previousFirst = 0;
    for (int y = 0; y < inside.Height(); ++y) {
        std::vector<TRun> runs;
        for (int x = 0; x < inside.Width();) {
            // Only the low 24 bits count, so alpha is ignored and any non-black colour is inside.
            if ((inside.Pixel(x, y) & 0xFFFFFF) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < inside.Width() && (inside.Pixel(x, y) & 0xFFFFFF) != 0) {
                ++x;
            }
            runs.push_back({start, x});
        }
        // Two equal rows of "##....##" give two rectangles, whose Bottom grows from 3 to 4 here.
        // An empty row starts no rectangles but still resets previous, so rows after it never
        // merge across the gap.
        if (!runs.empty() && runs == previous) {
            for (std::size_t i = previousFirst; i < rects.size(); ++i) {
                rects[i].Bottom = y + 1;
            }
            continue;
        }
        // The rectangles of this row start here; a following equal row extends exactly these.
        previousFirst = rects.size();
        for (const TRun& run : runs) {
            rects.push_back({run.Left, y, run.Right, y + 1});
        }
        previous = std::move(runs);
    }
    const TBytes block = TRegionData::EncodeRectangles(rects);
    TBytes file;
    // The container is the block length, one checksum byte, then the block itself.
    Put32(file, static_cast<std::uint32_t>(block.size()));
    file.push_back(TRegionData::Checksum(block.data(), block.size()));
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

TBytes EncodeCompoundFile(const std::vector<std::pair<std::string, TBytes>>& members) {
    TBytes out;
    // Members are written back to back in the given order, with no header or count before them.
    for (const auto& [name, data] : members) {
        Put32(out, static_cast<std::uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        Put32(out, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

TBytes EncodeWave(const std::vector<float>& samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    TBytes out;
    for (char c : std::string("RIFF")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    // The 36 covers the rest of the header after this field: "WAVE", the 24-byte fmt chunk and the
    // 8-byte data chunk header.
    Put32(out, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Byte rate and block align assume one channel of 2-byte samples.
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    for (char c : std::string("data")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    Put32(out, dataSize);
    for (float s : samples) {
        // Samples are clamped to [-1, 1] and scaled by 32000, so 0.5 becomes 16000 and 1.5 becomes
        // 32000.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

void WriteFile(const std::string& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This catches both a failed open and a failed write.
    if (!out) {
        throw Exception("cannot write " + path);
    }
}

} // namespace gsp::demo
