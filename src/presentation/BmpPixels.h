#pragma once

#include "framework/Bitmap.h"
#include "presentation/BmpFormat.h"
#include "storage/Stream.h"

#include <string>

namespace gsp {

// Decodes uncompressed pixel data (BI_RGB and BI_BITFIELDS at any bit count) into
// Bitmap, which already has the format's size. Reads one row at a time. Throws
// EFileError naming FileName for a palette index outside the palette or data that
// ends early.
void DecodeBmpRows(TStream& stream, const TBmpFormat& format, TBitmap& bitmap,
                   const std::string& fileName);

// Decodes RLE8 or RLE4 data into Bitmap, which already has the format's size. Pixels
// that the data skips (by a delta or an early end of bitmap) keep palette colour 0,
// as in a freshly created paletted bitmap. Throws EFileError naming FileName for runs
// or deltas that leave the row or the image, palette indexes outside the palette and
// data that ends before the end-of-bitmap code (or the last row).
void DecodeBmpRle(TStream& stream, const TBmpFormat& format, TBitmap& bitmap,
                  const std::string& fileName);

} // namespace gsp
