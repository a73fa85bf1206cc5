// JPEG decoding through libjpeg: pixels equal djpeg's with the same library and
// settings, and damaged or hostile input ends in EFileError.

#include "ImageTestSupport.h"

#include "presentation/ImageDecoder.h"
#include "presentation/JpegDecoder.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gsp::test {
namespace {

using TBytes = std::vector<std::uint8_t>;

std::string JpegDir() {
    return ImageDataDir() + "/jpeg";
}

TBytes JpegBytes(const std::string& stem) {
    return ReadFileBytes(JpegDir() + "/" + stem + ".jpg");
}

// Position of the first two-byte marker FF Code at or after From.
std::size_t FindMarker(const TBytes& bytes, std::uint8_t code, std::size_t from = 0) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) {
            return i;
        }
    }
    throw std::runtime_error("marker not found");
}

class JpegReference : public ::testing::TestWithParam<std::string> {};

// Baseline 4:2:0 with odd sizes, progressive, arithmetic coded, grey, Adobe CMYK
// (baseline and progressive).
TEST_P(JpegReference, MatchesDjpeg) {
    const std::string stem = GetParam();
    const TReference reference = ReadPnm(JpegDir() + "/" + stem + ".pnm");
    EXPECT_TRUE(MatchesReference(DecodeFile(JpegDir() + "/" + stem + ".jpg"), reference));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JpegReference,
                         ::testing::Values("testorig", "progressive", "arithmetic", "gray", "cmyk",
                                           "cmyk-progressive"),
                         [](const auto& test) {
                             std::string name = test.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A stream of Size zero bytes that are never read in full.
class TLargeStream : public TStream {
public:
    explicit TLargeStream(std::uint64_t size) : m_size(size) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - m_at));
        std::fill_n(static_cast<std::uint8_t*>(buffer), n, 0);
        m_at += n;
        return n;
    }
    std::uint64_t Size() const override { return m_size; }
    std::uint64_t Position() const override { return m_at; }
    void Seek(std::uint64_t position) override { m_at = std::min(position, m_size); }

private:
    std::uint64_t m_size;
    std::uint64_t m_at = 0;
};

// A memory stream whose second read fails, like a scratched disc.
class TFailingStream : public TMemoryStream {
public:
    using TMemoryStream::TMemoryStream;
    std::size_t Read(void* buffer, std::size_t count) override {
        if (++m_reads == 2) {
            throw EFileError("disc read error");
        }
        return TMemoryStream::Read(buffer, std::min<std::size_t>(count, 256));
    }

private:
    int m_reads = 0;
};

// The file with the size in its frame header (marker FF Sof) changed.
TBytes WithSize(TBytes bytes, std::uint8_t sof, int width, int height) {
    const std::size_t at = FindMarker(bytes, sof);
    bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[at + 6] = static_cast<std::uint8_t>(height);
    bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[at + 8] = static_cast<std::uint8_t>(width);
    return bytes;
}

// The scan data of testorig.jpg cut short and closed with an end-of-image marker.
TBytes CutScan() {
    TBytes bytes = JpegBytes("testorig");
    bytes.resize(FindMarker(bytes, 0xDA) + 400);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// progressive.jpg with its first scan (DC, which decodes the same however often it
// comes) repeated past the scan limit. libjpeg only warns about a repeated scan, so
// without the limit every copy would be decoded.
TBytes EndlessScans() {
    const TBytes bytes = JpegBytes("progressive");
    const auto first = static_cast<std::ptrdiff_t>(FindMarker(bytes, 0xDA));
    const auto second = static_cast<std::ptrdiff_t>(FindMarker(bytes, 0xDA, first + 2));
    TBytes out(bytes.begin(), bytes.begin() + second);
    for (int i = 0; i < kMaxJpegScans; ++i) {
        out.insert(out.end(), bytes.begin() + first, bytes.begin() + second);
    }
    out.insert(out.end(), bytes.begin() + second, bytes.end());
    return out;
}

struct TBadJpeg {
    std::string name;
    std::function<std::unique_ptr<TStream>()> stream;
    std::string refusal;
};

void PrintTo(const TBadJpeg& bad, std::ostream* out) {
    *out << bad.name;
}

std::unique_ptr<TStream> Memory(TBytes bytes) {
    return std::make_unique<TMemoryStream>(std::move(bytes));
}

std::vector<TBadJpeg> BadJpegs() {
    return {
        {"Empty", [] { return Memory({}); }, "the file is empty"},
        {"NotJpeg", [] { return Memory(ReadFileBytes(BmpSuiteDir() + "/g/rgb24.bmp")); },
         "Not a JPEG file"},
        {"TwelveBit", [] { return Memory(JpegBytes("testorig12")); },
         "Unsupported JPEG data precision 12"},
        {"Truncated",
         [] {
             TBytes bytes = JpegBytes("testorig");
             bytes.resize(bytes.size() / 2);
             return Memory(bytes);
         },
         "the file ends before the end of the image"},
        {"CorruptScan", [] { return Memory(CutScan()); }, "premature end of data segment"},
        {"SideTooLong", [] { return Memory(WithSize(JpegBytes("testorig"), 0xC0, 20000, 100)); },
         "the size 20000 x 100 exceeds the largest bitmap"},
        {"TooManyPixels",
         [] { return Memory(WithSize(JpegBytes("testorig"), 0xC0, 16384, 16384)); },
         "the size 16384 x 16384 exceeds the largest bitmap"},
        // Allowed as a bitmap, but a progressive CMYK image of that size would keep
        // 512 MiB of coefficients.
        {"WorkingMemoryCap",
         [] { return Memory(WithSize(JpegBytes("cmyk-progressive"), 0xC2, 16384, 4096)); },
         "decoding needs more working memory than allowed"},
        {"StreamTooLarge", [] { return std::make_unique<TLargeStream>(kMaxJpegFileBytes + 1); },
         "the file is larger than 64 MiB"},
        {"ReadFails", [] { return std::make_unique<TFailingStream>(JpegBytes("testorig")); },
         "disc read error"},
        {"EndlessScans", [] { return Memory(EndlessScans()); },
         "more progressive scans than allowed"},
    };
}

class JpegRefusal : public ::testing::TestWithParam<TBadJpeg> {};

TEST_P(JpegRefusal, ThrowsFileErrorNamingTheFile) {
    const TBadJpeg& bad = GetParam();
    const std::unique_ptr<TStream> stream = bad.stream();
    const std::string name = bad.name + ".jpg";
    EXPECT_TRUE(ThrowsFileError([&] { DecodeImage(*stream, name); },
                                {"Cannot load JPEG image \"" + name + "\"", bad.refusal}));
}

INSTANTIATE_TEST_SUITE_P(BadInput, JpegRefusal, ::testing::ValuesIn(BadJpegs()),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace gsp::test
