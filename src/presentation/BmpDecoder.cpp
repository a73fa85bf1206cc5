/*
 * Reads and checks the format first, sizes the result bitmap from it, then hands the pixel data to
 * the RLE decoder or, for Rgb and BitFields, to the row decoder.
 */
#include "presentation/BmpDecoder.h"

#include "presentation/BmpFormat.h"
#include "presentation/BmpPixels.h"

namespace gsp {

TBitmap DecodeBmp(TStream& stream, const std::string& fileName) {
    const TBmpFormat format = ReadBmpFormat(stream, fileName);
    TBitmap bitmap(format.width, format.height);
    if (format.encoding == TBmpEncoding::Rle8 || format.encoding == TBmpEncoding::Rle4) {
        DecodeBmpRle(stream, format, bitmap, fileName);
    } else {
        DecodeBmpRows(stream, format, bitmap, fileName);
    }
    return bitmap;
}

} // namespace gsp
