#pragma once

#include "framework/Bitmap.h"

#include <cstdint>
#include <vector>

namespace gsp {

// The bitmap as a 24-bit bottom-up Windows bitmap file (40-byte header, rows padded
// to 4 bytes), as the authoring tool and the headless snapshots write it.
std::vector<std::uint8_t> EncodeBmp24(const TBitmap& bitmap);

} // namespace gsp
