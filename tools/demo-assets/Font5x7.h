#pragma once

#include <array>
#include <cstdint>

namespace gsp::demo {

// A 5 x 7 dot font: each row is 5 bits, the leftmost dot in bit 4. The canvas
// joins neighbouring dots with round strokes, so the letters come out smooth.
using TGlyphRows = std::array<std::uint8_t, 7>;

// The glyph of C; a blank glyph for characters the font lacks.
const TGlyphRows& Glyph(char c);

} // namespace gsp::demo
