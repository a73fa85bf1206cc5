#pragma once

#include "framework/Bitmap.h"
#include "storage/Stream.h"

#include <cstdint>
#include <string>

namespace gsp {

// A JPEG file larger than this is refused before it is read.
constexpr std::uint64_t kMaxJpegFileBytes = std::uint64_t{64} * 1024 * 1024;
// Cap on libjpeg's own working memory: the size of the largest bitmap. Sequential
// images need only a few rows; progressive and multi-scan images keep every
// coefficient (2 bytes a sample), so the largest of those shrink with the number of
// samples (colour components and their resolution).
constexpr long kMaxJpegWorkingMemory = static_cast<long>(kMaxBitmapPixels * 4);
// Progressive images with more scans than this are refused: each scan costs a pass
// over the whole image, so a small file could otherwise keep the decoder busy for long.
constexpr int kMaxJpegScans = 1000;

// Decodes an 8-bit JPEG image (baseline, extended, progressive, arithmetic coded) with
// libjpeg into a bitmap of 0x00RRGGBB pixels, using libjpeg's default (djpeg's) settings:
// accurate integer DCT and smooth chroma upsampling. Grayscale images come out grey;
// CMYK and YCCK images are taken as Adobe writes them (inverted) and converted with
// R = C x K / 255 and likewise for G and B. The stream is read from its current
// position in 64 KiB blocks.
//
// Limits: streams over kMaxJpegFileBytes, images beyond TBitmap's limits (checked after
// the header, before libjpeg or the decoder allocate for the pixels), decoding that
// would need more than kMaxJpegWorkingMemory, and more than kMaxJpegScans scans are
// refused. Memory in use thus stays within the result bitmap (256 MiB at the limit),
// libjpeg's working memory (the cap plus a few rows), and a 64 KiB read buffer. Any
// error libjpeg reports, any corrupt-data warning, data that ends before the end of the
// image, 12-bit samples and unknown colour spaces throw EFileError naming FileName and
// the reason.
TBitmap DecodeJpeg(TStream& stream, const std::string& fileName);

} // namespace gsp
