/*
 * Draws text into a bitmap from a fixed table of 5 x 7 glyphs: TextOut first fills the whole text
 * area with the background, then sets a foreground pixel for each set bit of each glyph row,
 * moving one 7-pixel cell per character.
 */
#include "framework/BitmapFont.h"

#include "framework/BitmapOps.h"

#include <array>

namespace gsp {

namespace {

// Glyphs are 5 x 7 pixels; each row is 5 bits, the leftmost pixel in bit 4.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Where the glyph sits inside its cell (the rest is background, as a font's
// leading and spacing would be).
constexpr int kGlyphLeft = 1;
constexpr int kGlyphTop = 3;

using TGlyph = std::array<std::uint8_t, kGlyphHeight>;

struct TGlyphEntry {
    char Character;
    TGlyph Rows;
};

// The '?' entry must stay last: GlyphFor returns the last entry for any character it does not
// find.
constexpr std::array<TGlyphEntry, 15> kGlyphs{{
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {'?', {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F}}, // stands for any unknown character
}};

const TGlyph& GlyphFor(char c) {
    for (const TGlyphEntry& entry : kGlyphs) {
        if (entry.Character == c) {
            return entry.Rows;
        }
    }
    return kGlyphs.back().Rows;
}

} // namespace

int TextWidth(std::string_view text) {
    // Every character takes one cell, e.g. "12:5" is 4 x 7 = 28 pixels wide.
    return static_cast<int>(text.size()) * kGlyphCellWidth;
}

void TextOut(TBitmap& dst, int x, int y, std::string_view text, std::uint32_t foreground,
             std::uint32_t background) {
    // The background covers whole cells, kGlyphCellHeight rows high, so the margins around each
    // glyph take the background colour too.
    FillRect(dst, TRect{x, y, x + TextWidth(text), y + TextHeight(text)}, background);
    int cellX = x;
    for (char c : text) {
        const TGlyph& glyph = GlyphFor(c);
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                // Column 0 shifts by 4 and so reads bit 4, the leftmost pixel; column 4 reads bit
                // 0.
                if ((glyph[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - col)) & 1u) {
                    // SetPixel ignores writes outside the bitmap, which does the clipping; the
                    // glyph sits 1 pixel in from the left of its cell and 3 rows down.
                    dst.SetPixel(cellX + kGlyphLeft + col, y + kGlyphTop + row, foreground);
                }
            }
        }
        cellX += kGlyphCellWidth;
    }
}

} // namespace gsp
