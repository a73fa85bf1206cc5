/*
 * Picks the JPEG or bitmap decoder by file name, and turns an allocation failure during decoding
 * into a file error that names the image.
 */
#include "presentation/ImageDecoder.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "presentation/BmpDecoder.h"
#include "presentation/JpegDecoder.h"

#include <new>

namespace gsp {

TBitmap DecodeImage(TStream& stream, const std::string& fileName) {
    try {
        return IsJpegName(fileName) ? DecodeJpeg(stream, fileName) : DecodeBmp(stream, fileName);
    } catch (const std::bad_alloc&) {
        throw EFileError("Cannot load image \"" + fileName + "\": not enough memory");
    }
}

} // namespace gsp
