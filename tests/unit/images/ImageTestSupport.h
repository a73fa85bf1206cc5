#pragma once

#include "base/Exception.h"
#include "framework/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gsp::test {

// tests/data/bmpsuite and tests/data/images.
std::string BmpSuiteDir();
std::string ImageDataDir();

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// Decodes a host file with DecodeImage, naming it by its path.
TBitmap DecodeFile(const std::string& path);

// An 8-bit binary PNM image (PGM, PPM or PAM) as RGB or RGBA samples.
struct TReference {
    int width = 0;
    int height = 0;
    int channels = 0; // 3, or 4 with alpha
    std::vector<std::uint8_t> samples;
};
TReference ReadPnm(const std::string& path);

// Compares a decoded bitmap with a reference. Pixels the reference makes fully
// transparent are not compared (a bitmap has no alpha; it shows the stored colour).
// Each channel may differ by Tolerance. On failure, says where and how often.
::testing::AssertionResult MatchesReference(const TBitmap& bitmap, const TReference& reference,
                                            int tolerance = 0);

// Expects Call to throw EFileError whose message contains every one of Parts.
template <typename Call>
::testing::AssertionResult ThrowsFileError(Call&& call, const std::vector<std::string>& parts) {
    try {
        call();
    } catch (const EFileError& e) {
        const std::string message = e.what();
        for (const std::string& part : parts) {
            if (message.find(part) == std::string::npos) {
                return ::testing::AssertionFailure()
                       << "message \"" << message << "\" lacks \"" << part << "\"";
            }
        }
        return ::testing::AssertionSuccess() << message;
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "threw another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "decoded without an error";
}

} // namespace gsp::test
