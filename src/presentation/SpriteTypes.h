#pragma once

// Types shared by the sprite view, its sprites and animations.

#include "base/Exception.h"

#include <cstdint>

namespace gsp {

// A script colour, 0x00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
// "No colour": a view or sprite with this colour leaves its background unfilled.
constexpr TColor clNone = 0x1FFFFFFF;

// Modifier keys and buttons held during a mouse event; the view passes it on to
// its handlers unchanged.
using TShiftState = std::uint32_t;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;

// Pixel format a host asks for. Every bitmap of the launcher holds 32 bits a
// pixel, so the format changes nothing that can be seen; the view keeps it for
// the host that sets it.
enum class TPixelFormat { Device, Bit24, Bit32 };

class ESpriteIndexOutOfBounds : public Exception {
public:
    ESpriteIndexOutOfBounds() : Exception("Sprite index out of bounds") {}
};

class EFrameIndexOutOfBounds : public Exception {
public:
    EFrameIndexOutOfBounds() : Exception("Animation frame index out of bounds") {}
};

class EMaskIndexOutOfBounds : public Exception {
public:
    EMaskIndexOutOfBounds() : Exception("Mask index out of bounds") {}
};

// A negative cell index given to a frame, mask or hotspot-map loader.
class EImageIndexOutOfBounds : public Exception {
public:
    EImageIndexOutOfBounds() : Exception("Image index out of bounds") {}
};

} // namespace gsp
