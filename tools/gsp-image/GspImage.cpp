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

#include "base/Exception.h"
#include "framework/Bitmap.h"
#include "presentation/BmpWriter.h"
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
        WriteWhole(out, gsp::EncodeBmp24(bitmap));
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
