// Small hand-made bitmaps for the layouts, RLE codes, bit fields and header faults
// that the suite files do not isolate.

#include "ImageTestSupport.h"

#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gsp::test {
namespace {

using TBytes = std::vector<std::uint8_t>;

// A bitmap file, field by field; fields left unset get consistent values.
struct TBmpLayout {
    // 12 selects the OS/2 core layout, with 16-bit width and height and 3-byte palette entries; 40
    // or more adds the compression block. Any other size still gets the 16 common bytes,
    // zero-padded or cut to this length by Build.
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    // Written as given: a negative height marks rows stored top-down.
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    // Put writes 4 bytes low byte first, so 0x00RRGGBB lands as blue, green, red, 0, the file's
    // order; core headers drop the 0.
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    // With a 40-byte header the first three masks follow it; with a larger header they are written
    // from byte 40 inside it.
    std::vector<std::uint32_t> masks;   // after a 40-byte header, else inside the header
    TBytes data;
    // Build fills each unset optional from the rest: file size from the built length, offset from
    // headers, masks and palette, sizeImage from data's size, colorsUsed from the palette's size.
    std::optional<std::uint32_t> fileSize;
    std::optional<std::uint32_t> dataOffset;
    std::optional<std::uint32_t> sizeImage;
    std::optional<std::uint32_t> colorsUsed;
    // Applied last, after every size field was computed for the full file.
    std::optional<std::size_t> truncateTo;
    // A fault case changes one letter, as NotBM sets the second to 'A'.
    char signature[2] = {'B', 'M'};
};

// Little-endian, keeping only the low bytes: Put(out, 0x0C63, 2) appends 0x63, then 0x0C.
void Put(TBytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Assembles file header, information header, masks, palette and pixel data in that order. For
// Rgb24(2) the offset is 14 + 40 = 54 and the total 54 + 16 = 70, the numbers the file-size and
// offset faults below are built around.
TBytes Build(const TBmpLayout& s) {
    const bool core = s.headerSize == 12;
    const bool masksAfter = s.headerSize == 40 && !s.masks.empty();
    const std::uint32_t paletteBytes =
        static_cast<std::uint32_t>(s.palette.size()) * (core ? 3 : 4);
    const std::uint32_t offset =
        s.dataOffset.value_or(14 + s.headerSize + (masksAfter ? 12 : 0) + paletteBytes);

    TBytes header;
    Put(header, s.headerSize, 4);
    // The cast keeps the two's-complement bits of a negative size; the core header keeps only the
    // low 16.
    Put(header, static_cast<std::uint32_t>(s.width), core ? 2 : 4);
    Put(header, static_cast<std::uint32_t>(s.height), core ? 2 : 4);
    Put(header, s.planes, 2);
    Put(header, s.bitCount, 2);
    if (s.headerSize >= 40) {
        Put(header, s.compression, 4);
        Put(header, s.sizeImage.value_or(static_cast<std::uint32_t>(s.data.size())), 4);
        // Horizontal and vertical resolution in pixels per metre; 2835 is about 72 per inch.
        Put(header, 2835, 4);
        Put(header, 2835, 4);
        Put(header, s.colorsUsed.value_or(static_cast<std::uint32_t>(s.palette.size())), 4);
        Put(header, 0, 4);
    }
    for (std::size_t i = 0; !masksAfter && i < s.masks.size(); ++i) {
        Put(header, s.masks[i], 4);
    }
    // Makes header.size() equal headerSize: 108- and 124-byte headers get zeros after their masks,
    // and an unsupported size such as 20 is still produced at that length.
    header.resize(s.headerSize, 0);

    TBytes file = {static_cast<std::uint8_t>(s.signature[0]),
                   static_cast<std::uint8_t>(s.signature[1])};
    const std::size_t total =
        14 + header.size() + (masksAfter ? 12 : 0) + paletteBytes + s.data.size();
    Put(file, s.fileSize.value_or(static_cast<std::uint32_t>(total)), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    file.insert(file.end(), header.begin(), header.end());
    // Reads masks[0] to masks[2]; every fixture that sets masks with a 40-byte header gives three.
    for (std::size_t i = 0; masksAfter && i < 3; ++i) {
        Put(file, s.masks[i], 4);
    }
    for (const std::uint32_t colour : s.palette) {
        Put(file, colour, core ? 3 : 4);
    }
    file.insert(file.end(), s.data.begin(), s.data.end());
    if (s.truncateTo) {
        file.resize(*s.truncateTo);
    }
    return file;
}

// One hand-made case: Good cases fill width and pixels, Bad ones fill refusal.
struct TFixture {
    std::string name;
    TBmpLayout layout;
    // Expected pixels, top row first; empty when the file is refused.
    int width = 0;
    std::vector<std::uint32_t> pixels;
    // A part of the error's reason; a non-empty refusal is what marks the case as refused.
    std::string refusal;
};

// Colours as 0xRRGGBB, the form decoded pixels are compared in.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// Palette colour 0 is not black, so that pixels the RLE data skips are seen to keep it.
const std::vector<std::uint32_t> kPalette = {0x123456, kRed, kGreen, kBlue};

// 2 x 2, 24 bits: bottom row blue, green; top row red, white; rows padded to 8 bytes.
const TBytes kRgb24Rows = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};

// Two pixels wide; the default rows decode to red, white over blue, green for a positive height
// and with the rows swapped for a negative one. Dropping the last 2 padding bytes still decodes,
// dropping 3 cuts into the top row's pixels.
TBmpLayout Rgb24(std::int32_t height, TBytes data = kRgb24Rows) {
    TBmpLayout s;
    s.width = 2;
    s.height = height;
    s.data = std::move(data);
    return s;
}

// The default palette has four entries, so indexes 0 to 3 are valid.
TBmpLayout Indexed(std::int32_t width, std::int32_t height, std::uint16_t bits, TBytes data,
                   std::vector<std::uint32_t> palette = kPalette) {
    TBmpLayout s;
    s.width = width;
    s.height = height;
    s.bitCount = bits;
    s.palette = std::move(palette);
    s.data = std::move(data);
    return s;
}

// Compression 1 is RLE8 at 8 bits; any other value gets 4 bits, as RLE4 (2) needs.
TBmpLayout Rle(std::uint32_t compression, std::int32_t width, std::int32_t height, TBytes data) {
    TBmpLayout s = Indexed(width, height, compression == 1 ? 8 : 4, std::move(data));
    s.compression = compression;
    return s;
}

// Width is the data's length in pixels, height stays 1, and a non-empty mask list selects
// compression 3. The data is padded to whole 4-byte words after the width was taken: Fields(16,
// {}, {0x63, 0x0C}) has width 1 and 4 data bytes.
TBmpLayout Fields(std::uint16_t bits, std::vector<std::uint32_t> masks, TBytes data,
                  std::uint32_t headerSize = 40) {
    TBmpLayout s;
    s.headerSize = headerSize;
    s.width = static_cast<std::int32_t>(data.size() / (bits / 8));
    s.bitCount = bits;
    s.compression = masks.empty() ? 0 : 3;
    s.masks = std::move(masks);
    s.data = std::move(data);
    s.data.resize((s.data.size() + 3) / 4 * 4, 0);
    return s;
}

// Takes the layout by value, so a fixture changes fields of a helper's result in place.
template <typename Change> TBmpLayout With(TBmpLayout s, Change change) {
    change(s);
    return s;
}

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const TFixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

// The expected height is pixels.size() / width, so pixels must hold whole rows.
TFixture Good(std::string name, TBmpLayout layout, int width, std::vector<std::uint32_t> pixels) {
    return {std::move(name), std::move(layout), width, std::move(pixels), {}};
}
TFixture Bad(std::string name, TBmpLayout layout, std::string refusal) {
    return {std::move(name), std::move(layout), 0, {}, std::move(refusal)};
}

// Short names for palette indexes 0 to 3, used by the RLE cases.
const std::uint32_t c0 = kPalette[0], c1 = kRed, c2 = kGreen, c3 = kBlue;

// Expected pixels read top row first, and row numbers in refusals count from the top too: in
// RleEndsWithoutEndCode the data fills the bottom row, ends the line and stops, reported as row 0.
// Worked: Rle8DeltaAndEarlyEnd puts c1 at the bottom row's x = 0, the delta moves 2 right and 1 up
// to x = 3 of the middle row for c2, and the end code leaves every other pixel at c0.
std::vector<TFixture> Fixtures() {
    return {
        // Layouts.
        Good("Rgb24BottomUp", Rgb24(2), 2, {kRed, kWhite, kBlue, kGreen}),
        Good("Rgb24TopDown", Rgb24(-2), 2, {kBlue, kGreen, kRed, kWhite}),
        Good("LastRowPaddingMissing", Rgb24(2, TBytes(kRgb24Rows.begin(), kRgb24Rows.end() - 2)), 2,
             {kRed, kWhite, kBlue, kGreen}),
        // Bits are taken high bit first, across byte boundaries.
        Good("Pal1BitOrder", Indexed(9, 1, 1, {0xA0, 0x80, 0, 0}, {0, kWhite}), 9,
             {kWhite, 0, kWhite, 0, 0, 0, 0, 0, kWhite}),
        Good("Pal4ShortPalette", Indexed(3, 1, 4, {0x01, 0x20, 0, 0}, {c1, c2, c3}), 3,
             {c1, c2, c3}),
        Good("Os2CoreRgb24",
             With(Rgb24(1, {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0}),
                  [](TBmpLayout& s) { s.headerSize = 12; }),
             2, {0x102030, 0x405060}),
        Good("Os2CorePaletteOfThreeBytes",
             With(Indexed(2, 1, 1, {0x40, 0, 0, 0}, {0x102030, 0x405060}),
                  [](TBmpLayout& s) { s.headerSize = 12; }),
             2, {0x102030, 0x405060}),

        // 16 and 32 bits. Channels narrower than 8 bits widen by repeating their bits
        // (5 bits: 3 -> 24, 4 bits: 1 -> 17); wider ones keep their top 8 bits.
        Good("Rgb16ChannelsWidenByRepeatingBits", Fields(16, {}, {0x63, 0x0C}), 1, {0x181818}),
        Good("Rgb16FourBitChannelsWiden", Fields(16, {0x0F00, 0x00F0, 0x000F}, {0x11, 0x01}), 1,
             {0x111111}),
        Good("Rgb32TenBitChannelsKeepTheirTopBits",
             Fields(32, {0x3FF00000, 0xFFC00, 0x3FF}, {0x03, 0x0C, 0x30, 0x00}), 1, {0x000000}),
        Good("Rgb16Default555IgnoresTopBit", Fields(16, {}, {0xFF, 0x7F, 0x1F, 0x80}), 2,
             {kWhite, kBlue}),
        Good("Rgb16Fields565", Fields(16, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0x00, 0x04}), 2,
             {kRed, 0x008200}),
        Good("Rgb32Fields10BitInV4Header",
             Fields(32, {0x3FF00000, 0xFFC00, 0x3FF}, {0x00, 0x00, 0xF8, 0x3F}, 108), 1,
             {0xFF8000}),
        Good("Rgb32DefaultIgnoresTopByte", Fields(32, {}, {0x11, 0x22, 0x33, 0xFF}), 1, {0x332211}),
        // Masks in a v5 header apply only with BI_BITFIELDS; BI_RGB keeps 5-5-5.
        Good("V5HeaderMasksIgnoredWithoutBitFields",
             With(Fields(16, {}, {0x00, 0x7C}, 124),
                  [](TBmpLayout& s) {
                      // Read as 5-6-5, the pixel 0x7C00 would give red 15 and green 32; decoding
                      // it as pure red shows the 5-5-5 default kept although masks are in the
                      // header.
                      s.masks = {0xF800, 0x07E0, 0x001F};
                  }),
             1, {kRed}),

        // RLE8: encoded runs, an absolute run with its pad byte, end of line.
        Good("Rle8RunsAndAbsolute", Rle(1, 5, 2, {2, 1, 0, 3, 2, 3, 2, 0, 0, 0, 5, 3, 0, 0, 0, 1}),
             5, {c3, c3, c3, c3, c3, c1, c1, c2, c3, c2}),
        // A delta and an early end of bitmap leave pixels at colour 0.
        Good("Rle8DeltaAndEarlyEnd", Rle(1, 4, 3, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}), 4,
             {c0, c0, c0, c0, c0, c0, c0, c2, c1, c0, c0, c0}),
        // The last row is complete, so the end-of-bitmap code may be missing.
        Good("Rle8CompleteWithoutEndCode", Rle(1, 1, 1, {1, 2, 0, 0}), 1, {c2}),
        // Encoders that compress padded rows run into the padding (a row of 2 pixels
        // is stored as 4 at 8 bits, 3 pixels as 8 at 4 bits): those pixels are dropped.
        Good("Rle8RunIntoRowPaddingIsDropped", Rle(1, 2, 2, {4, 1, 0, 0, 2, 2, 0, 1}), 2,
             {c2, c2, c1, c1}),
        Good("Rle4RunIntoRowPaddingIsDropped", Rle(2, 3, 1, {8, 0x12, 0, 1}), 3, {c1, c2, c1}),
        Good("Rle4RunAlternatesNibbles", Rle(2, 5, 1, {5, 0x12, 0, 1}), 5, {c1, c2, c1, c2, c1}),
        Good("Rle4AbsoluteRunsAndPadding",
             Rle(2, 6, 2, {0, 5, 0x12, 0x31, 0x20, 0, 1, 0x30, 0, 0, 0, 3, 0x32, 0x10, 0, 1}), 6,
             {c3, c2, c1, c0, c0, c0, c1, c2, c3, c1, c2, c3}),

        // Sizes are checked before anything is allocated.
        Bad("HugeDimensions", With(Rgb24(100000), [](TBmpLayout& s) { s.width = 100000; }),
            "exceeds the largest bitmap"),
        Bad("TooManyPixels", With(Rgb24(4097), [](TBmpLayout& s) { s.width = 16384; }),
            "exceeds the largest bitmap"),
        Bad("SideTooLong", With(Rgb24(1), [](TBmpLayout& s) { s.width = 16385; }),
            "exceeds the largest bitmap"),
        Bad("MostNegativeHeight", Rgb24(INT32_MIN), "exceeds the largest bitmap"),
        Bad("ZeroWidth", With(Rgb24(1), [](TBmpLayout& s) { s.width = 0; }),
            "width 0 is not positive"),
        Bad("ZeroHeight", Rgb24(0), "the height is 0"),

        // Header faults.
        Bad("EmptyFile", With(Rgb24(2), [](TBmpLayout& s) { s.truncateTo = 0; }),
            "too short to be a bitmap"),
        Bad("NotBM", With(Rgb24(2), [](TBmpLayout& s) { s.signature[1] = 'A'; }),
            "not a Windows bitmap"),
        Bad("EndsInsideHeader",
            With(Rgb24(2),
                 [](TBmpLayout& s) {
                     // 30 bytes stop inside the information header that starts at 14, and the file
                     // size field agrees, so the short header is the only fault.
                     s.truncateTo = 30;
                     s.fileSize = 30;
                 }),
            "the file ends inside the information header"),
        Bad("HeaderSize20", With(Rgb24(2), [](TBmpLayout& s) { s.headerSize = 20; }),
            "unsupported information header size 20"),
        Bad("TwoPlanes", With(Rgb24(2), [](TBmpLayout& s) { s.planes = 2; }), "colour planes is 2"),
        Bad("BitCount2", Indexed(4, 1, 2, {0, 0, 0, 0}), "2 bits per pixel is not supported"),
        Bad("BitCount0", With(Rgb24(2), [](TBmpLayout& s) { s.bitCount = 0; }),
            "0 bits per pixel is not supported"),
        Bad("CoreHeader32Bits",
            With(Fields(32, {}, {0, 0, 0, 0}), [](TBmpLayout& s) { s.headerSize = 12; }),
            "32 bits per pixel is not supported"),
        Bad("UnknownCompression", With(Rgb24(2), [](TBmpLayout& s) { s.compression = 7; }),
            "unknown compression 7"),
        Bad("Rle8At4Bits", With(Rle(2, 1, 1, {0, 1}), [](TBmpLayout& s) { s.compression = 1; }),
            "RLE8 compression with 4 bits per pixel"),
        Bad("BitFieldsAt24Bits",
            With(Rgb24(2),
                 [](TBmpLayout& s) {
                     // With a 40-byte header these masks are written after it, leaving bit fields
                     // at 24 bits as the only fault.
                     s.compression = 3;
                     s.masks = {0xFF0000, 0xFF00, 0xFF};
                 }),
            "bit-field compression with 24 bits per pixel"),
        Bad("FileSizeFieldTooLarge",
            With(Rgb24(2), [](TBmpLayout& s) { s.fileSize = 14 + 40 + 16 + 1; }),
            "the file is truncated"),
        Bad("OffsetInsideHeaders", With(Rgb24(2), [](TBmpLayout& s) { s.dataOffset = 20; }),
            "lies inside the headers"),
        Bad("OffsetPastEnd", With(Rgb24(2), [](TBmpLayout& s) { s.dataOffset = 14 + 40 + 16; }),
            "lies past the end of the file"),
        Bad("SizeImageTooLarge", With(Rgb24(2), [](TBmpLayout& s) { s.sizeImage = 17; }),
            "the header gives 17 bytes of pixel data but only 16 follow"),
        Bad("PixelDataTruncated", Rgb24(2, TBytes(kRgb24Rows.begin(), kRgb24Rows.end() - 3)),
            "the pixel data is truncated"),
        Bad("PaletteRunsPastEnd",
            With(Indexed(1, 1, 8, {0, 0, 0, 0}), [](TBmpLayout& s) { s.colorsUsed = 1000; }),
            "the palette of 1000 colours runs past the end of the file"),
        Bad("NoPalette", Indexed(1, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {}), "has no palette"),
        Bad("IndexBeyondPalette", Indexed(2, 1, 8, {1, 5, 0, 0}, {c1, c2}),
            "pixel (1, 0) uses colour 5 but the palette has 2 colours"),

        // Bit-field masks.
        Bad("EmptyMask", Fields(16, {0, 0x07E0, 0x001F}, {0, 0}), "red bit-field mask is empty"),
        Bad("MaskWithGap", Fields(16, {0xF0F0, 0x0F00, 0x000F}, {0, 0}), "is not one run of bits"),
        Bad("MasksOverlap", Fields(16, {0xF800, 0x0FE0, 0x001F}, {0, 0}), "masks overlap"),
        Bad("MaskBeyondPixel", Fields(16, {0x1F0000, 0x07E0, 0x001F}, {0, 0}),
            "does not fit in 16 bits"),

        // RLE faults.
        Bad("Rle8RunPastRowEnd", Rle(1, 4, 1, {5, 1, 0, 1}),
            "an RLE run of 5 pixels at x = 0 passes the end of row 0"),
        Bad("Rle4RunPastRowEnd", Rle(2, 3, 1, {9, 0x11, 0, 1}), "passes the end of row 0"),
        Bad("Rle8AbsoluteRunPastRowEnd", Rle(1, 4, 1, {0, 3, 1, 1, 1, 0, 0, 3, 1, 1, 1, 0}),
            "an RLE run of 3 pixels at x = 3"),
        Bad("RleDeltaPastRightEdge", Rle(1, 4, 1, {0, 2, 5, 0, 0, 1}), "RLE delta moves"),
        Bad("RleDeltaPastTop", Rle(1, 4, 2, {0, 2, 0, 3, 0, 1}), "RLE delta moves"),
        Bad("RleEndsWithoutEndCode", Rle(1, 2, 2, {2, 1, 0, 0}),
            "the RLE data ends in row 0 without an end-of-bitmap code"),
        Bad("RleAbsoluteRunCutShort", Rle(1, 8, 1, {0, 5, 1, 2}), "without an end-of-bitmap"),
        Bad("RleIndexBeyondPalette", Rle(1, 2, 1, {1, 7, 0, 1}), "uses colour 7"),
        Bad("RleTopDown", Rle(1, 1, -1, {1, 1, 0, 1}), "cannot be stored top-down"),
    };
}

class BmpFixture : public ::testing::TestWithParam<TFixture> {};

// Decodes under the name NAME.bmp, which a refusal's file error must carry together with the
// refusal text.
TEST_P(BmpFixture, DecodesOrRefuses) {
    const TFixture& fixture = GetParam();
    TMemoryStream stream(Build(fixture.layout));
    const std::string name = fixture.name + ".bmp";
    if (!fixture.refusal.empty()) {
        EXPECT_TRUE(ThrowsFileError([&] { DecodeImage(stream, name); }, {name, fixture.refusal}));
        return;
    }
    const TBitmap bitmap = DecodeImage(stream, name);
    ASSERT_EQ(bitmap.Width(), fixture.width);
    ASSERT_EQ(bitmap.Height(), static_cast<int>(fixture.pixels.size()) / fixture.width);
    // Compares the bitmap's pixels as one top-first run of width × height values.
    const std::vector<std::uint32_t> pixels(bitmap.Pixels(),
                                            bitmap.Pixels() + fixture.pixels.size());
    EXPECT_EQ(pixels, fixture.pixels);
}

// Each case is named in test output after its fixture's name.
INSTANTIATE_TEST_SUITE_P(HandMade, BmpFixture, ::testing::ValuesIn(Fixtures()),
                         [](const auto& test) { return test.param.name; });

// Offsets in the file count from where the stream stood when decoding began, as for
// an image that is one member of a larger file.
class BmpStreamStart : public ::testing::TestWithParam<std::size_t> {};

// Puts GetParam() filler bytes of 0xEE ahead of the bitmap and seeks past them, so offsets taken
// from the stream's start would point into the filler. Pixel(0, 0) is the top-left red and
// Pixel(1, 1) the bottom-right green of Rgb24(2).
TEST_P(BmpStreamStart, OffsetsCountFromTheStartPosition) {
    TBytes bytes(GetParam(), 0xEE);
    const TBytes file = Build(Rgb24(2));
    bytes.insert(bytes.end(), file.begin(), file.end());
    TMemoryStream stream(bytes);
    stream.Seek(GetParam());
    const TBitmap bitmap = DecodeImage(stream, "member.bmp");
    EXPECT_EQ(bitmap.Pixel(0, 0), kRed);
    EXPECT_EQ(bitmap.Pixel(1, 1), kGreen);
}

// No filler, 3 bytes that break 4-byte alignment, and 4096.
INSTANTIATE_TEST_SUITE_P(Offsets, BmpStreamStart, ::testing::Values(0, 3, 4096));

} // namespace
} // namespace gsp::test
