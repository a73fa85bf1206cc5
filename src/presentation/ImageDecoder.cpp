#include "presentation/ImageDecoder.h"

#include "base/Exception.h"
#include "presentation/BmpDecoder.h"
#include "presentation/JpegDecoder.h"

#include <new>

namespace gsp {

namespace {

// True when the last extension of the name's last component, upper-cased, is ".JPG".
// Components end at '\', '/' and at the ':' of a drive or a compound-file member.
bool HasJpegExtension(const std::string& fileName) {
    const std::size_t dot = fileName.find_last_of(".\\/:");
    if (dot == std::string::npos || fileName[dot] != '.') {
        return false;
    }
    const std::string extension = fileName.substr(dot);
    if (extension.size() != 4) {
        return false;
    }
    static const char upper[] = ".JPG";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = extension[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

TBitmap DecodeImage(TStream& stream, const std::string& fileName) {
    try {
        return HasJpegExtension(fileName) ? DecodeJpeg(stream, fileName)
                                          : DecodeBmp(stream, fileName);
    } catch (const std::bad_alloc&) {
        throw EFileError("Cannot load image \"" + fileName + "\": not enough memory");
    }
}

} // namespace gsp
