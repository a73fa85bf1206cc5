#pragma once

#include "framework/Bitmap.h"
#include "storage/Stream.h"

#include <string>

namespace gsp {

// Decodes a Windows bitmap file: OS/2 1.x (12-byte), OS/2 2.x (16- and 64-byte) and
// Windows 3, 4 and 5 headers (40, 52, 56, 108, 124 bytes); 1, 4 and 8 bits per pixel
// with a palette (which may be shorter than the bit count allows), 24 bits, and 16 and
// 32 bits with the default 5-5-5 and 8-8-8 layouts or bit-field masks; RLE8 and RLE4;
// rows bottom-up or top-down. Alpha is ignored: pixels are 0x00RRGGBB. The stream's
// current position is taken as the start of the file.
//
// Input is not trusted. Every size is checked before anything is allocated or read:
// the image must fit TBitmap's limits (kMaxBitmapSide a side, kMaxBitmapPixels in all),
// so the decoder holds at most the result bitmap (256 MiB at the limit), the palette,
// one row of the file and a 64 KiB read buffer. Anything refused - a bad signature,
// header size, bit count, plane count, compression, size, palette, mask, offset, RLE
// run or palette index, or data that ends early - throws EFileError naming FileName
// and the reason.
TBitmap DecodeBmp(TStream& stream, const std::string& fileName);

} // namespace gsp
