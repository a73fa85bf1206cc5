#pragma once

#include "framework/Bitmap.h"

#include <functional>
#include <string_view>
#include <vector>

namespace gsp::demo {

struct TRgb {
    float R = 0, G = 0, B = 0;
};
TRgb Rgb(unsigned hex); // 0xRRGGBB
TRgb Mix(TRgb a, TRgb b, float t);

// Signed distance from a point to a shape's outline: negative inside.
using TDistance = std::function<float(float x, float y)>;
TDistance RoundRect(float x, float y, float w, float h, float radius);
TDistance Circle(float cx, float cy, float radius);
TDistance Ring(float cx, float cy, float radius, float thickness);
TDistance Capsule(float ax, float ay, float bx, float by, float radius);
TDistance Offset(TDistance shape, float dx, float dy);

// A picture in floating-point colour, painted with anti-aliased shapes: a pixel
// takes a shape's colour in proportion to how much of it the shape covers,
// worked out from the distance to the outline at the pixel's centre.
class TCanvas {
public:
    TCanvas(int width, int height, TRgb background = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void VerticalGradient(TRgb top, TRgb bottom);
    // Paints Shape in Colour with opacity Alpha; Softness widens the edge (a
    // soft shadow) and is 1 for a crisp anti-aliased edge.
    void Paint(const TDistance& shape, TRgb colour, float alpha = 1, float softness = 1);
    void Paint(const TDistance& shape, const std::function<TRgb(float x, float y)>& colour,
               float alpha = 1, float softness = 1);

    // Text in the dot font: Pitch pixels between dots, strokes Weight pixels wide,
    // top-left corner at (X, Y).
    void Text(float x, float y, std::string_view text, float pitch, float weight, TRgb colour,
              float alpha = 1);
    static float TextWidth(std::string_view text, float pitch);

    // Copies a rectangle of another canvas to (X, Y).
    void Blit(const TCanvas& source, int sx, int sy, int w, int h, int x, int y);

    TBitmap ToBitmap() const;
    // White where Shape covers at least half a pixel, black elsewhere.
    static TBitmap Coverage(int width, int height, const TDistance& shape,
                            unsigned white = 0xFFFFFF);

private:
    TRgb& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    int m_width;
    int m_height;
    std::vector<TRgb> m_pixels;
};

} // namespace gsp::demo
