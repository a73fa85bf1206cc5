#pragma once

#include "framework/Bitmap.h"
#include "storage/Stream.h"

#include <string>

namespace gsp {

// Decodes an image the way the launcher loads sprite frames, masks and hotspot
// maps: JPEG when the upper-cased last extension of FileName is ".JPG", a Windows
// bitmap otherwise. FileName is only used to choose the decoder and to name the
// file in errors. Throws EFileError (naming the file and the reason) on any bad
// input. The result never exceeds TBitmap's limits; a JPEG decode may use up to
// 256 MiB of working memory besides, and a JPEG stream over 64 MiB is refused.
TBitmap DecodeImage(TStream& stream, const std::string& fileName);

} // namespace gsp
