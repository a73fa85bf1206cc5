#pragma once

#include "framework/Bitmap.h"
#include "storage/Stream.h"

#include <cstdint>
#include <string>

namespace gsp {

// A JPEG file larger than this is refused before it is read.
constexpr std::uint64_t kMaxJpegFileBytes = std::uint64_t{64} * 1024 * 1024;
// Cap on libjpeg's own working memory. Sequential images need only a few rows;
// progressive and multi-scan images keep every coefficient, which at the largest
// bitmap allowed with full-resolution colour takes 384 MiB.
constexpr long kMaxJpegWorkingMemory = 512L * 1024 * 1024;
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
// the header, before any pixel memory is allocated), decoding that would need more
// than kMaxJpegWorkingMemory, and more than kMaxJpegScans scans are refused. Any error
// libjpeg reports, any corrupt-data warning, data that ends before the end of the image,
// 12-bit samples and unknown colour spaces throw EFileError naming FileName and the
// reason.
TBitmap DecodeJpeg(TStream& stream, const std::string& fileName);

} // namespace gsp
