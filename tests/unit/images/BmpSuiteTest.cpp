// Every file of BMP Suite 2.8: the good ones (g/) decode to the suite's reference
// renderings, the bad ones (b/, x/) are refused, and the questionable ones (q/) do
// what the table below decides. The test list is every file in the folders and every
// file in the table, so a file without an expectation fails, and so does a recorded
// file that is missing.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gsp::test {
namespace {

struct TExpectation {
    // Reference in tests/data/images/bmpsuite (.ppm or .pam), or empty when refused.
    std::string reference;
    // When refused: a part of the error's reason.
    std::string refusal;
    // Largest difference per channel: the reference shows the picture before it was
    // stored with fewer or more than 8 bits a channel, so rounding may differ by one.
    int tolerance = 0;
};

TExpectation Decodes(std::string reference, int tolerance = 0) {
    return {std::move(reference), {}, tolerance};
}
TExpectation Refused(std::string reason) {
    return {{}, std::move(reason), 0};
}

const std::map<std::string, TExpectation>& Expectations() {
    static const std::map<std::string, TExpectation> table = {
        // Good files: all decode exactly, but for the widening of 16-bit channels.
        {"g/pal1.bmp", Decodes("pal1.ppm")},
        {"g/pal1bg.bmp", Decodes("pal1bg.ppm")},
        {"g/pal1wb.bmp", Decodes("pal1.ppm")},
        {"g/pal4.bmp", Decodes("pal4.ppm")},
        {"g/pal4gs.bmp", Decodes("pal4gs.ppm")},
        {"g/pal4rle.bmp", Decodes("pal4.ppm")},
        {"g/pal8-0.bmp", Decodes("pal8.ppm")},
        {"g/pal8.bmp", Decodes("pal8.ppm")},
        {"g/pal8gs.bmp", Decodes("pal8gs.ppm")},
        // Resolution fields are ignored: pixels come out as stored.
        {"g/pal8nonsquare.bmp", Decodes("pal8nonsquare-e.ppm")},
        {"g/pal8os2.bmp", Decodes("pal8.ppm")},
        {"g/pal8rle.bmp", Decodes("pal8.ppm")},
        {"g/pal8topdown.bmp", Decodes("pal8.ppm")},
        {"g/pal8v4.bmp", Decodes("pal8.ppm")},
        {"g/pal8v5.bmp", Decodes("pal8.ppm")},
        {"g/pal8w124.bmp", Decodes("pal8w124.ppm")},
        {"g/pal8w125.bmp", Decodes("pal8w125.ppm")},
        {"g/pal8w126.bmp", Decodes("pal8w126.ppm")},
        // 5- and 6-bit channels are widened by repeating their top bits, as Windows
        // (and ImageMagick) do; the suite's pictures round instead, so single values
        // differ by one (3 of 31 gives 24, the picture 25).
        {"g/rgb16-565.bmp", Decodes("rgb16-565.ppm", 1)},
        {"g/rgb16-565pal.bmp", Decodes("rgb16-565.ppm", 1)},
        {"g/rgb16.bmp", Decodes("rgb16.ppm", 1)},
        {"g/rgb16bfdef.bmp", Decodes("rgb16.ppm", 1)},
        {"g/rgb24.bmp", Decodes("rgb24.ppm")},
        {"g/rgb24pal.bmp", Decodes("rgb24.ppm")},
        {"g/rgb32.bmp", Decodes("rgb24.ppm")},
        {"g/rgb32bf.bmp", Decodes("rgb24.ppm")},
        {"g/rgb32bfdef.bmp", Decodes("rgb24.ppm")},

        // Questionable files: the decisions. Accepted where Windows' own loader takes
        // the file and the meaning is clear; refused, with the reason, otherwise.
        //
        // 1 bit, palette of one colour; every pixel uses it. Indexes beyond a
        // palette would be refused (as b/pal8badindex.bmp).
        {"q/pal1p1.bmp", Decodes("pal1p1.ppm")},
        // 2 bits per pixel exist only on Windows CE.
        {"q/pal2.bmp", Refused("2 bits per pixel is not supported")},
        {"q/pal2color.bmp", Refused("2 bits per pixel is not supported")},
        // RLE that ends early or skips with deltas: skipped pixels keep palette colour
        // 0, as in the zero-filled paletted bitmap Windows decodes into.
        {"q/pal4rlecut.bmp", Decodes("pal4rlecut-0.ppm")},
        {"q/pal4rletrns.bmp", Decodes("pal4rletrns-0.ppm")},
        {"q/pal8rlecut.bmp", Decodes("pal8rlecut-0.ppm")},
        {"q/pal8rletrns.bmp", Decodes("pal8rletrns-0.ppm")},
        // A gap between palette and pixels: the data offset is honoured.
        {"q/pal8offs.bmp", Decodes("pal8.ppm")},
        // OS/2 1.x with hotspot values in the reserved fields and a file size field
        // that counts only the headers: both fields are ignored.
        {"q/pal8os2-hs.bmp", Decodes("pal8.ppm")},
        {"q/pal8os2-sz.bmp", Decodes("pal8.ppm")},
        // OS/2 1.x palette of 252 entries, its length given by the data offset.
        {"q/pal8os2sp.bmp", Decodes("pal8.ppm")},
        // OS/2 2.x headers (16, 40 and 64 bytes) read like the Windows header they
        // extend.
        {"q/pal8os2v2-16.bmp", Decodes("pal8.ppm")},
        {"q/pal8os2v2-40sz.bmp", Decodes("pal8.ppm")},
        {"q/pal8os2v2-sz.bmp", Decodes("pal8.ppm")},
        {"q/pal8os2v2.bmp", Decodes("pal8.ppm")},
        // OS/2 2.x compressions that Windows never had.
        {"q/pal1huffmsb.bmp", Refused("OS/2 Huffman 1D compression is not supported")},
        {"q/rgb24rle24.bmp", Refused("OS/2 24-bit RLE compression is not supported")},
        // 300 palette entries at 8 bits: the first 256 are used.
        {"q/pal8oversizepal.bmp", Decodes("pal8.ppm")},
        // Unusual bit fields are widened to 8 bits a channel by repeating their bits;
        // fields of more than 8 bits keep their top 8.
        {"q/rgb16-231.bmp", Decodes("rgb16-231.ppm")},
        {"q/rgb16-3103.bmp", Decodes("rgb16-3103.ppm", 1)},
        {"q/rgb32-111110.bmp", Decodes("rgb24.ppm", 1)},
        {"q/rgb32-7187.bmp", Decodes("rgb32-7187.ppm", 1)},
        {"q/rgb32-xbgr.bmp", Decodes("rgb24.ppm")},
        {"q/rgb32h52.bmp", Decodes("rgb24.ppm")},
        // Unused bits set in 16- and 32-bit pixels are ignored.
        {"q/rgb16faketrns.bmp", Decodes("rgb16.ppm", 1)},
        {"q/rgb32fakealpha.bmp", Decodes("rgb24.ppm")},
        // JPEG or PNG inside a bitmap is for printers; Windows does not display it.
        {"q/rgb24jpeg.bmp", Refused("embedded JPEG data is not supported")},
        {"q/rgb24png.bmp", Refused("embedded PNG data is not supported")},
        // A palette in a 24-bit file is ignored.
        {"q/rgb24largepal.bmp", Decodes("rgb24.ppm")},
        // Colour profiles, embedded or linked, are ignored: pixels come out as stored
        // (prof2 stores red and green swapped for its profile to swap back).
        {"q/rgb24lprof.bmp", Decodes("rgb24.ppm")},
        {"q/rgb24prof.bmp", Decodes("rgb24.ppm")},
        {"q/rgb24prof2.bmp", Decodes("rgb24-swaprg.ppm")},
        // Alpha is dropped: a sprite bitmap has no alpha. Colours match the reference
        // wherever it is not fully transparent.
        {"q/rgba16-1924.bmp", Decodes("rgba16-1924.pam")},
        {"q/rgba16-4444.bmp", Decodes("rgba16-4444.pam")},
        {"q/rgba16-5551.bmp", Decodes("rgba16-5551.pam", 1)},
        {"q/rgba32-1.bmp", Decodes("rgba32.pam")},
        {"q/rgba32-1010102.bmp", Decodes("rgba32-1010102.pam", 1)},
        {"q/rgba32-2.bmp", Decodes("rgba32.pam")},
        {"q/rgba32-61754.bmp", Decodes("rgba32-61754.pam", 1)},
        {"q/rgba32-81284.bmp", Decodes("rgba32-81284.pam", 1)},
        {"q/rgba32h56.bmp", Decodes("rgba32.pam")},
        // BI_ALPHABITFIELDS is a Windows CE compression.
        {"q/rgba32abf.bmp", Refused("alpha bit-field compression is not supported")},
        // 64 bits per pixel is not a depth Windows bitmaps have.
        {"q/rgba64.bmp", Refused("64 bits per pixel is not supported")},

        // Bad files: all refused, each for its own fault.
        {"b/badbitcount.bmp", Refused("30000 bits per pixel is not supported")},
        {"b/badbitssize.bmp", Refused("bytes of pixel data but only")},
        {"b/baddens1.bmp", Refused("pixels per metre is not plausible")},
        {"b/baddens2.bmp", Refused("pixels per metre is not plausible")},
        {"b/badfilesize.bmp", Refused("the file is truncated")},
        {"b/badheadersize.bmp", Refused("unsupported information header size 66")},
        {"b/badpalettesize.bmp", Refused("runs past the end of the file")},
        {"b/badplanes.bmp", Refused("colour planes is 30000")},
        {"b/badrle.bmp", Refused("passes the end of row")},
        {"b/badrle4.bmp", Refused("passes the end of row")},
        {"b/badrle4bis.bmp", Refused("RLE delta moves")},
        {"b/badrle4ter.bmp", Refused("RLE delta moves")},
        {"b/badrlebis.bmp", Refused("RLE delta moves")},
        {"b/badrleter.bmp", Refused("RLE delta moves")},
        {"b/badwidth.bmp", Refused("width -127 is not positive")},
        {"b/pal8badindex.bmp", Refused("but the palette has 101 colours")},
        {"b/reallybig.bmp", Refused("the file is truncated")},
        {"b/rgb16-880.bmp", Refused("blue bit-field mask is empty")},
        {"b/rletopdown.bmp", Refused("cannot be stored top-down")},
        {"b/shortfile.bmp", Refused("the file is truncated")},
        // An OS/2 bitmap array, not a bitmap.
        {"x/ba-bm.bmp", Refused("not a Windows bitmap")},
    };
    return table;
}

std::vector<std::string> SuiteFiles() {
    std::vector<std::string> files;
    for (const auto& entry : Expectations()) {
        files.push_back(entry.first);
    }
    for (const char* folder : {"g", "q", "b", "x"}) {
        const std::filesystem::path dir = std::filesystem::path(BmpSuiteDir()) / folder;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.path().extension() == ".bmp") {
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

class BmpSuite : public ::testing::TestWithParam<std::string> {};

TEST_P(BmpSuite, DecodesAsDecided) {
    const std::string file = GetParam();
    const auto found = Expectations().find(file);
    ASSERT_NE(found, Expectations().end()) << "no expectation recorded for " << file;
    const TExpectation& expected = found->second;
    const std::string path = BmpSuiteDir() + "/" + file;
    if (expected.reference.empty()) {
        EXPECT_TRUE(ThrowsFileError([&] { DecodeFile(path); }, {path, expected.refusal}));
        return;
    }
    const TReference reference = ReadPnm(ImageDataDir() + "/bmpsuite/" + expected.reference);
    EXPECT_TRUE(MatchesReference(DecodeFile(path), reference, expected.tolerance));
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllFiles, BmpSuite, ::testing::ValuesIn(SuiteFiles()), TestName);

} // namespace
} // namespace gsp::test
