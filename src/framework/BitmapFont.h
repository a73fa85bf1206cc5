#pragma once

// A small built-in monospaced bitmap font for short status texts (digits and a
// few signs), drawn without any font library. Each character is a cell of
// kGlyphCellWidth x kGlyphCellHeight pixels; the cell is filled with the
// background and the glyph drawn in the foreground. Characters without a glyph
// are drawn as a hollow box.

#include "framework/Bitmap.h"

#include <cstdint>
#include <string_view>

namespace gsp {

constexpr int kGlyphCellWidth = 7;
constexpr int kGlyphCellHeight = 13;

// Size of Text in pixels when drawn with TextOut.
int TextWidth(std::string_view text);
inline int TextHeight(std::string_view text) {
    return text.empty() ? 0 : kGlyphCellHeight;
}

// Draws Text with its top-left corner at (X, Y), clipped to the bitmap.
void TextOut(TBitmap& dst, int x, int y, std::string_view text, std::uint32_t foreground,
             std::uint32_t background);

} // namespace gsp
