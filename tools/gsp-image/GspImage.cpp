// gsp-image IN OUT.bmp
//
// Decodes IN exactly as the launcher loads a sprite frame (a JPEG when IN's last
// extension is ".JPG" in any case, a Windows bitmap otherwise) and writes the pixels
// as a 24-bit bottom-up Windows bitmap. Lets disc authors check that the launcher will
// read an image, and see what it makes of it.
//
// Exit status: 0 on success; 1 when IN cannot be read or decoded or OUT cannot be
// written, with one line on standard error and no OUT file left behind; 2 for wrong
// usage.

#include "framework/Bitmap.h"
#include "framework/Exception.h"
#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint32_t kPixelsPerMetre = 2835; // 72 dots an inch

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The bitmap as a 24-bit bottom-up BMP file with a 40-byte header, rows padded to
// 4 bytes. The decoders' size limits keep every field within 32 bits.
std::vector<std::uint8_t> EncodeBmp24(const gsp::TBitmap& bitmap) {
    const auto width = static_cast<std::uint32_t>(bitmap.Width());
    const auto height = static_cast<std::uint32_t>(bitmap.Height());
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * height;
    const std::uint32_t offset = 14 + 40;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0); // reserved
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0); // colours used
    Put32(out, 0); // colours important
    out.resize(offset + imageSize, 0);
    std::uint8_t* p = out.data() + offset;
    for (int y = bitmap.Height() - 1; y >= 0; --y, p += stride) {
        const std::uint32_t* row = bitmap.Row(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            p[3 * x] = static_cast<std::uint8_t>(row[x]);
            p[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            p[3 * x + 2] = static_cast<std::uint8_t>(row[x] >> 16);
        }
    }
    return out;
}

// Writes Data to a temporary file beside Path and renames it over Path, so that a
// failure never leaves a partial file. Throws EFileError naming Path.
void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& data) {
    const std::string temp = path + ".gsp-image-tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (file) {
            file.write(reinterpret_cast<const char*>(data.data()),
                       static_cast<std::streamsize>(data.size()));
            file.close();
        }
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw gsp::EFileError("Cannot write file \"" + path + "\"");
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw gsp::EFileError("Cannot write file \"" + path + "\": " + error.message());
    }
}

// One line, whatever the message holds.
void ReportError(const std::string& message) {
    std::string line = "gsp-image: " + message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    std::cerr << line << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gsp-image IN OUT.bmp (decode a BMP or .JPG image as the launcher "
                     "does, write a 24-bit BMP)\n";
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    try {
        gsp::TFileStream stream(in, in);
        const gsp::TBitmap bitmap = gsp::DecodeImage(stream, in);
        WriteWhole(out, EncodeBmp24(bitmap));
        return 0;
    } catch (const gsp::Exception& e) {
        ReportError(e.Message());
    } catch (const std::bad_alloc&) {
        ReportError("\"" + in + "\": not enough memory");
    } catch (const std::exception& e) {
        ReportError("\"" + in + "\": " + e.what());
    }
    return 1;
}
