/*
 * Builds RIFF/WAVE byte images with little-endian helpers and checks what ParseWave makes of them.
 * Playable PCM or float waves must be accepted, with the data chunk's offset and a size cut to
 * whole frames inside the buffer. Malformed or compressed input must be refused with a non-empty
 * Problem text. Chunk can state a size that differs from the real body, Format and Extensible
 * build fmt bodies, and Riff can misstate the outer size. A sweep over every prefix of a valid
 * wave, and a check that the headless sound traces and plays only valid waves, complete the file.
 */
#include "platform/WaveData.h"
#include "platform/headless/HeadlessSound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the little-endian order RIFF fields use.
void Put16(Bytes& out, std::uint16_t v) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    out.insert(out.end(), bytes, bytes + 2);
}

// Low half first, so 0x12345678 becomes the bytes 78 56 34 12.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Copies exactly four characters, so a tag needs its trailing space spelled out, as in "fmt ".
Bytes Tag(const char* tag) {
    return Bytes(tag, tag + 4);
}

// Writes the tag, the given size and the body with no padding, so a size that disagrees with the
// body can be used to build malformed chunks.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t statedSize) {
    Bytes out = Tag(tag);
    Put32(out, statedSize);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes out = Chunk(tag, body, static_cast<std::uint32_t>(body.size()));
    // An odd-length body gets one zero pad byte while the stated size stays unpadded: "abc" states
    // 3 but takes 4 bytes after the header.
    out.resize(out.size() + body.size() % 2, 0);
    return out;
}

// Builds the 16-byte fmt body. Block align and byte rate are derived from the arguments: 2
// channels of 16 bits give an align of 4 and, at 22050 Hz, a byte rate of 88200.
Bytes Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes body;
    // Integer division means 12 bits counts as one byte, so the 12-bit case below still gets an
    // align of 1.
    const auto align = static_cast<std::uint16_t>(channels * (bits / 8));
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * align);
    Put16(body, align);
    Put16(body, bits);
    return body;
}

// Builds a 40-byte extensible fmt body: the 16-byte stereo 44100 Hz base with tag 0xFFFE, then 22
// extra bytes. Those are the valid bits, the channel mask and a 16-byte sub-format GUID whose
// first two bytes carry subFormat.
Bytes Extensible(std::uint16_t subFormat, std::uint16_t bits) {
    Bytes body = Format(0xFFFE, 2, 44100, bits);
    Put16(body, 22);   // extra bytes
    Put16(body, bits); // valid bits
    Put32(body, 3);    // front left and right
    Put16(body, subFormat);
    body.resize(body.size() + 14, 0x11); // rest of the sub-format GUID
    return body;
}

// The outer size counts "WAVE" plus every chunk. sizeAdjust shifts it so that too-large sizes can
// be tested.
Bytes Riff(std::initializer_list<Bytes> chunks, int sizeAdjust = 0) {
    Bytes inner = Tag("WAVE");
    for (const Bytes& c : chunks) {
        inner.insert(inner.end(), c.begin(), c.end());
    }
    Bytes out = Tag("RIFF");
    Put32(out, static_cast<std::uint32_t>(static_cast<int>(inner.size()) + sizeAdjust));
    out.insert(out.end(), inner.begin(), inner.end());
    return out;
}

// Stereo 16-bit PCM has a block align of 4, so the reported data sizes for it are multiples of 4.
const Bytes kPcm16 = Format(1, 2, 22050, 16);
const Bytes kSamples(16, 0x40); // four stereo 16-bit frames

TEST(WaveDataTest, AcceptsPlayableWavesAndRefusesTheRest) {
    Bytes notRiff = Riff({Chunk("fmt ", kPcm16), Chunk("data", kSamples)});
    // Only the first byte changes, to 'X', so everything after the tag is still a valid wave.
    notRiff[0] = 'X';
    struct Case {
        const char* what;
        Bytes wave;
        bool valid;
        std::size_t dataOffset;
        std::size_t dataSize;
    };
    // Expected offsets: a 12-byte RIFF header, 8+16 for fmt and 8 for the data header give 44. The
    // padded "abc" LIST chunk adds 12, giving 56. The 40-byte extensible body gives 12+48+8 = 68.
    // A data size past the end with 10 bytes present is cut to two 4-byte frames, 8.
    const std::vector<Case> cases = {
        {"16-bit PCM", Riff({Chunk("fmt ", kPcm16), Chunk("data", kSamples)}), true, 44, 16},
        {"8-bit mono", Riff({Chunk("fmt ", Format(1, 1, 11025, 8)), Chunk("data", {1, 2, 3})}),
         true, 44, 3},
        {"odd chunk before the data is padded",
         Riff({Chunk("LIST", {'a', 'b', 'c'}), Chunk("fmt ", kPcm16), Chunk("data", kSamples)}),
         true, 56, 16},
        {"extensible float", Riff({Chunk("fmt ", Extensible(3, 32)), Chunk("data", kSamples)}),
         true, 68, 16},
        {"RIFF size too large", Riff({Chunk("fmt ", kPcm16), Chunk("data", kSamples)}, 1000), true,
         44, 16},
        {"data size past the end: whole frames present",
         Riff({Chunk("fmt ", kPcm16), Chunk("data", Bytes(10, 1), 1000)}), true, 44, 8},
        {"data size 0xFFFFFFFF", Riff({Chunk("fmt ", kPcm16), Chunk("data", kSamples, 0xFFFFFFFF)}),
         true, 44, 16},
        {"not RIFF", notRiff, false, 0, 0},
        {"too short", {'R', 'I', 'F', 'F', 0, 0}, false, 0, 0},
        {"no data chunk", Riff({Chunk("fmt ", kPcm16)}), false, 0, 0},
        {"no format chunk", Riff({Chunk("data", kSamples)}), false, 0, 0},
        {"data before format", Riff({Chunk("data", kSamples), Chunk("fmt ", kPcm16)}), false, 0, 0},
        {"format chunk cut short",
         Riff({Chunk("fmt ", Bytes(kPcm16.begin(), kPcm16.begin() + 12))}), false, 0, 0},
        {"format chunk size past the end",
         Riff({Chunk("fmt ", kPcm16, 0xFFFFFFF0), Chunk("data", kSamples)}), false, 0, 0},
        {"skipped chunk size past the end",
         Riff({Chunk("junk", {}, 0x7FFFFFFF), Chunk("fmt ", kPcm16), Chunk("data", kSamples)}),
         false, 0, 0},
        {"compressed (ADPCM)",
         Riff({Chunk("fmt ", Format(2, 1, 22050, 16)), Chunk("data", kSamples)}), false, 0, 0},
        {"extensible with compressed sub-format",
         Riff({Chunk("fmt ", Extensible(2, 16)), Chunk("data", kSamples)}), false, 0, 0},
        {"no channels", Riff({Chunk("fmt ", Format(1, 0, 22050, 16)), Chunk("data", kSamples)}),
         false, 0, 0},
        {"12-bit samples", Riff({Chunk("fmt ", Format(1, 1, 22050, 12)), Chunk("data", kSamples)}),
         false, 0, 0},
        {"sample rate 0", Riff({Chunk("fmt ", Format(1, 1, 0, 16)), Chunk("data", kSamples)}),
         false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TWaveInfo info = ParseWave(c.wave);
        // Problem is streamed so that a failing case shows the parser's own reason.
        EXPECT_EQ(info.Valid, c.valid) << info.Problem;
        // Validity and an empty Problem must always agree, in both directions.
        EXPECT_EQ(info.Problem.empty(), c.valid);
        if (c.valid) {
            EXPECT_EQ(info.DataOffset, c.dataOffset);
            EXPECT_EQ(info.DataSize, c.dataSize);
            // Whatever sizes the file states, the reported data range must lie inside the buffer.
            EXPECT_LE(info.DataOffset + info.DataSize, c.wave.size());
        }
    }
}

TEST(WaveDataTest, EveryTruncationOfAValidWaveIsHandled) {
    // The wave is 70 bytes: 12 header, 10 for the padded one-byte LIST chunk, 24 for fmt and 24
    // for data, with the samples at 54. Every cut point therefore falls somewhere in a header, the
    // fmt body or the samples.
    const Bytes wave = Riff({Chunk("LIST", {'x'}), Chunk("fmt ", kPcm16), Chunk("data", kSamples)});
    for (std::size_t n = 0; n <= wave.size(); ++n) {
        // The cast to long gives the iterator arithmetic a signed offset.
        const TWaveInfo info = ParseWave(Bytes(wave.begin(), wave.begin() + static_cast<long>(n)));
        if (info.Valid) {
            EXPECT_LE(info.DataOffset + info.DataSize, n);
            // 4 is kPcm16's block align, so a frame cut short by truncation must never be counted.
            EXPECT_EQ(info.DataSize % 4, 0u);
        }
    }
}

TEST(HeadlessSoundTest, TracesPlayableWavesAndPurgesOnly) {
    std::vector<std::string> trace;
    THeadlessSound sound([&](const std::string& line) { trace.push_back(line); });
    const Bytes wave = Riff({Chunk("fmt ", kPcm16), Chunk("data", kSamples)});

    EXPECT_TRUE(sound.Play(wave));
    // Playing reports the size of the whole buffer, 60 bytes here (12 + 24 + 24), the same number
    // the trace shows.
    EXPECT_EQ(sound.Playing(), wave.size());
    // Not a wave: nothing plays, what played goes on, nothing is reported.
    EXPECT_FALSE(sound.Play({'M', 'Z', 0, 0}));
    EXPECT_FALSE(sound.Play({}));
    EXPECT_EQ(sound.Playing(), wave.size());
    sound.Purge();
    EXPECT_EQ(sound.Playing(), 0u);
    // Only the accepted play and the purge leave a line; the two refused plays add none.
    EXPECT_EQ(trace, (std::vector<std::string>{"sound play 60", "sound purge"}));
}

} // namespace
} // namespace gsp
