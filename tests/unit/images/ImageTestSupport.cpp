/*
 * Supplies the image tests with fixture directories, whole-file reads, decoding of host files, a
 * reader for 8-bit binary PNM references and a pixel-by-pixel comparison. ReadPnm turns P5, P6 and
 * P7 files into rows of RGB or RGBA samples, expanding grey to three channels, so MatchesReference
 * can index every reference the same way. MatchesReference checks the size first, then compares
 * each reference pixel that is not fully transparent with the bitmap's packed 32-bit value.
 */
#include "ImageTestSupport.h"

#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace gsp::test {

std::string BmpSuiteDir() {
    return std::string(GSP_TESTDATA_DIR) + "/bmpsuite";
}
std::string ImageDataDir() {
    return std::string(GSP_SOURCE_DIR) + "/tests/data/images";
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    // The stream iterators copy every byte as stored, including whitespace bytes that formatted
    // extraction would skip.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TBitmap DecodeFile(const std::string& path) {
    TFileStream stream(path, path);
    // The path doubles as the name, so its last extension chooses the decoder.
    return DecodeImage(stream, path);
}

namespace {

// Reads the next header token of a PGM or PPM, skipping blanks and comments.
int HeaderNumber(std::istream& in) {
    in >> std::ws;
    // Repeats because a header may hold several comment lines in a row; each comment runs to the
    // end of its line.
    while (in.peek() == '#') {
        std::string comment;
        std::getline(in, comment);
        in >> std::ws;
    }
    // A missing or malformed number leaves a value that the check after the header refuses, since
    // width and height must be positive and the maximum must be 255.
    int value = -1;
    in >> value;
    return value;
}

} // namespace

TReference ReadPnm(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string magic;
    in >> magic;
    TReference ref;
    int maxValue = 0;
    int fileChannels = 0;
    if (magic == "P5" || magic == "P6") {
        fileChannels = magic == "P5" ? 1 : 3;
        ref.width = HeaderNumber(in);
        ref.height = HeaderNumber(in);
        maxValue = HeaderNumber(in);
        // Skips the single whitespace byte after the maximum value, so the next read position is
        // the first sample.
        in.get(); // the one blank before the samples
    } else if (magic == "P7") {
        std::string key;
        // Reads KEY VALUE pairs up to ENDHDR. Other keys, such as the tuple type, are read and
        // ignored, and stoi throws on a non-numeric value for the four keys used.
        while (in >> key && key != "ENDHDR") {
            std::string value;
            in >> value;
            if (key == "WIDTH") {
                ref.width = std::stoi(value);
            } else if (key == "HEIGHT") {
                ref.height = std::stoi(value);
            } else if (key == "DEPTH") {
                fileChannels = std::stoi(value);
            } else if (key == "MAXVAL") {
                maxValue = std::stoi(value);
            }
        }
        in.get();
    }
    // An unrecognised magic leaves the width at 0, so it is refused here as well.
    if (maxValue != 255 || ref.width <= 0 || ref.height <= 0 ||
        (fileChannels != 1 && fileChannels != 3 && fileChannels != 4)) {
        throw std::runtime_error("unsupported PNM file " + path);
    }
    const auto pixels = static_cast<std::size_t>(ref.width) * ref.height;
    const auto start = static_cast<std::size_t>(in.tellg());
    // Trailing bytes are allowed; only too few samples are refused. For example, a 4 x 2 P6 image
    // needs 24 bytes.
    if (bytes.size() - start < pixels * fileChannels) {
        throw std::runtime_error("short PNM file " + path);
    }
    const std::uint8_t* p = bytes.data() + start;
    // Grey and RGB both become three channels; only PAM depth 4 keeps alpha.
    ref.channels = fileChannels == 4 ? 4 : 3;
    ref.samples.reserve(pixels * ref.channels);
    for (std::size_t i = 0; i < pixels; ++i, p += fileChannels) {
        if (fileChannels == 1) {
            ref.samples.insert(ref.samples.end(), {p[0], p[0], p[0]});
        } else {
            ref.samples.insert(ref.samples.end(), p, p + fileChannels);
        }
    }
    return ref;
}

::testing::AssertionResult MatchesReference(const TBitmap& bitmap, const TReference& reference,
                                            int tolerance) {
    // A size mismatch is reported on its own, without comparing any pixels.
    if (bitmap.Width() != reference.width || bitmap.Height() != reference.height) {
        return ::testing::AssertionFailure()
               << "size " << bitmap.Width() << " x " << bitmap.Height() << ", reference "
               << reference.width << " x " << reference.height;
    }
    int mismatches = 0;
    std::ostringstream first;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            // Row-major offset. With width 4 and 3 channels, pixel (1, 2) starts at (2 * 4 + 1) *
            // 3 = 27.
            const std::uint8_t* want =
                reference.samples.data() +
                (static_cast<std::size_t>(y) * reference.width + x) * reference.channels;
            if (reference.channels == 4 && want[3] == 0) {
                continue;
            }
            const std::uint32_t got = bitmap.Pixel(x, y);
            const int channels[3] = {static_cast<int>((got >> 16) & 0xFF),
                                     static_cast<int>((got >> 8) & 0xFF),
                                     static_cast<int>(got & 0xFF)};
            // The top byte must be zero; bits 16-23, 8-15 and 0-7 are compared with the first,
            // second and third reference samples.
            bool same = (got >> 24) == 0;
            for (int c = 0; c < 3; ++c) {
                same = same && std::abs(channels[c] - want[c]) <= tolerance;
            }
            // Every mismatch is counted, but only the first is described.
            if (!same && mismatches++ == 0) {
                first << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                      << ", reference RGB " << std::dec << int{want[0]} << ", " << int{want[1]}
                      << ", " << int{want[2]};
            }
        }
    }
    if (mismatches > 0) {
        return ::testing::AssertionFailure() << mismatches << " pixels differ by more than "
                                             << tolerance << "; first: " << first.str();
    }
    return ::testing::AssertionSuccess();
}

} // namespace gsp::test
