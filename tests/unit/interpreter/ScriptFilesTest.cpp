/*
 * Tests for OpenScriptFile and IsJpegName, using a temporary folder mapped as CD drive D:. A
 * reference is resolved as the interpreter would resolve it, then opened as a plain file or as a
 * member of a compound file. The compound file is built here by hand as a length-prefixed name
 * followed by length-prefixed data. Failures are expected to name the file by its resolved path.
 */
#include "interpreter/ScriptFiles.h"

#include "storage/SimpleCompoundFileSystem.h"

#include "../platform/TempFolder.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace gsp {
namespace {

// Gives the four bytes of V with the least significant byte first.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// Builds one compound member: a 32-bit name length, the name, a 32-bit data length, then the data.
// Name "ab" with data "x" gives 02 00 00 00 a b 01 00 00 00 x.
std::string Entry(const std::string& name, const std::string& data) {
    return Le32(static_cast<std::uint32_t>(name.size())) + name +
           Le32(static_cast<std::uint32_t>(data.size())) + data;
}

std::string ReadAll(TStream& stream) {
    std::string out(static_cast<std::size_t>(stream.Size()), '\0');
    // Shrinks the string to the count Read returned, so a short read leaves no trailing NULs.
    out.resize(stream.Read(out.data(), out.size()));
    return out;
}

// A disc on D: whose script lies in D:\Menu, beside a compound file.
class ScriptFilesTest : public test::ScriptFixture {
protected:
    ScriptFilesTest() : disc("scriptfiles") {
        disc.File("Menu/Logo.bmp", "plain logo");
        disc.File("Menu/Media.DAT", Entry("Images\\Logo.BMP", "member logo"));
        disc.File("Root.txt", "at the root");
        // The script sits in D:\Menu, so relative references resolve there. ProgramPath puts ":\"
        // references at the root of D:.
        platform.Drives().Map('D', disc.Path().string(), TDriveType::CdRom);
        interpreter.FileName = "D:\\Menu\\launcher.gsp";
        interpreter.ProgramPath = "D:\\launcher.exe";
    }

    // The message of the exception that opening Reference raises.
    std::string Failure(const std::string& reference) {
        try {
            OpenScriptFile(interpreter, reference);
        } catch (const Exception& e) {
            return e.Message();
        }
        // Getting here means the reference opened, which every failure case treats as a wrong
        // result.
        return "opened";
    }

    test::TempFolder disc;
};

TEST_F(ScriptFilesTest, OpensPlainFilesAndCompoundMembersByTheirReferences) {
    // Case is ignored for plain files and for member names alike: the disc holds Logo.bmp and a
    // member named Images\Logo.BMP.
    const std::pair<std::string, std::string> cases[] = {
        {"LOGO.BMP", "plain logo"},
        {":\\root.txt", "at the root"},
        {"D:\\MENU\\logo.bmp", "plain logo"},
        {"media.dat:images\\logo.bmp", "member logo"},
        {"MEDIA.DAT:IMAGES\\LOGO.BMP", "member logo"},
    };
    for (const auto& [reference, content] : cases) {
        SCOPED_TRACE(reference);
        const auto stream = OpenScriptFile(interpreter, reference);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(ReadAll(*stream), content);
    }
}

TEST_F(ScriptFilesTest, FailuresNameTheFileAsResolved) {
    EXPECT_EQ(Failure("missing.bmp"), "Cannot open file \"D:\\Menu\\missing.bmp\". The system "
                                      "cannot find the file specified");
    EXPECT_EQ(Failure("X:\\logo.bmp"),
              "Cannot open file \"X:\\logo.bmp\". The system cannot find the file specified");
    EXPECT_EQ(Failure("other.dat:logo.bmp"), "Cannot open file \"D:\\Menu\\other.dat\". The "
                                             "system cannot find the file specified");
    // The container opens but holds no member named logo.bmp at its top level. The message names
    // both the member and the resolved container.
    EXPECT_EQ(Failure("media.dat:logo.bmp"),
              "File \"logo.bmp\" could not be found in \"D:\\Menu\\media.dat\"");
}

TEST(JpegNameTest, OnlyTheLastExtensionOfTheLastComponentCounts) {
    // Only the last extension of the part after the last separator or colon counts, in any case.
    // So ".jpg" alone qualifies, "photo.jpeg" does not, and a folder or container named .jpg does
    // not make its member a JPEG.
    const std::pair<const char*, bool> cases[] = {
        {"photo.jpg", true},        {"PHOTO.JPG", true},      {"a\\b.Jpg", true},
        {"photo.jpeg", false},      {"photo.jpg.bmp", false}, {"dir.jpg\\photo", false},
        {"media.jpg:photo", false}, {"photo", false},         {".jpg", true},
        {"images/x.JPG", true},     {"photo.jp", false},      {"", false},
    };
    for (const auto& [name, jpeg] : cases) {
        EXPECT_EQ(IsJpegName(name), jpeg) << name;
    }
}

} // namespace
} // namespace gsp
