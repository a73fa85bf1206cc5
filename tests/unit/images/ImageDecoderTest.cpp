// DecodeImage picks the decoder by the file name alone: JPEG when the last extension
// of the last path component is ".JPG" in any case, a Windows bitmap otherwise.

#include "ImageTestSupport.h"

#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gsp::test {
namespace {

struct TNameCase {
    std::string name;
    bool jpegName;    // the name selects the JPEG decoder
    bool jpegContent; // the file is testorig.jpg (227 wide), else g/pal8.bmp (127 wide)
};

void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageDecoderName : public ::testing::TestWithParam<TNameCase> {};

// A file decodes when name and content agree; otherwise the decoder the name chose
// refuses it.
TEST_P(ImageDecoderName, ChoosesTheDecoder) {
    const TNameCase& c = GetParam();
    TMemoryStream stream(ReadFileBytes(c.jpegContent ? ImageDataDir() + "/jpeg/testorig.jpg"
                                                     : BmpSuiteDir() + "/g/pal8.bmp"));
    if (c.jpegName == c.jpegContent) {
        EXPECT_EQ(DecodeImage(stream, c.name).Width(), c.jpegContent ? 227 : 127);
    } else if (c.jpegName) {
        EXPECT_TRUE(ThrowsFileError([&] { DecodeImage(stream, c.name); },
                                    {"Cannot load JPEG image \"" + c.name + "\"", "Not a JPEG"}));
    } else {
        EXPECT_TRUE(ThrowsFileError([&] { DecodeImage(stream, c.name); },
                                    {"Cannot load bitmap \"" + c.name + "\"", "\"BM\""}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    images, ImageDecoderName,
    ::testing::Values(TNameCase{"photo.jpg", true, true}, TNameCase{"PHOTO.JPG", true, true},
                      TNameCase{"Photo.Jpg", true, true}, TNameCase{"archive.bmp.jpg", true, true},
                      TNameCase{"C:\\DISC\\ART.CMP:PIC.JPG", true, true},
                      TNameCase{".jpg", true, true}, TNameCase{"photo.jpeg", false, true},
                      TNameCase{"photo.jpg.bmp", false, true}, TNameCase{"photo.jpg ", false, true},
                      TNameCase{"photo.jp", false, true}, TNameCase{"photo", false, true},
                      TNameCase{"C:\\ALBUM.JPG\\PHOTO", false, true},
                      TNameCase{"pics.jpg/photo", false, true},
                      TNameCase{"ART.JPG:PHOTO", false, true}, TNameCase{"pal8.bmp", false, false},
                      TNameCase{"pal8.JPG", true, false}));

} // namespace
} // namespace gsp::test
