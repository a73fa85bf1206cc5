/*
 * Paints pictures in floating-point RGB using shapes given as signed-distance closures. Paint
 * samples a shape's distance at each pixel's centre and mixes in the colour in proportion to the
 * covered part. Text turns the dot-font rows into capsule strokes and paints their union within a
 * bounding box. Blit copies between canvases with clipping, ToBitmap rounds each channel to
 * 0x00RRGGBB, and Coverage thresholds a shape into a two-colour bitmap. Pixels are stored row by
 * row, and At indexes them unchecked, so every caller keeps x and y inside the canvas.
 */
#include "Canvas.h"

#include "Font5x7.h"

#include <algorithm>
#include <cmath>

namespace gsp::demo {

// Splits 0xRRGGBB into channels scaled to 0..1: 0xFF8000 gives (1, 0.502, 0).
TRgb Rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f};
}

// Linear blend: t 0 gives a, t 1 gives b. t is not clamped.
TRgb Mix(TRgb a, TRgb b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Folds the point into one quadrant around the centre and measures it against a box shrunk by the
// radius on each side, then grows that box back by the radius. For example, with w 100, h 50 and
// radius 10, the centre (50,25) gives q (-40,-15), so the distance is -15 - 10 = -25, which is 25
// inside the top edge.
TDistance RoundRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float hx = w / 2 - radius, hy = h / 2 - radius;
    return [=](float px, float py) {
        const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

TDistance Circle(float cx, float cy, float radius) {
    return [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; };
}

// Negative within a band of the given thickness centred on the circle: radius 10 with thickness 1
// covers distances from 9.5 to 10.5 from the centre.
TDistance Ring(float cx, float cy, float radius, float thickness) {
    return [=](float px, float py) {
        return std::abs(std::hypot(px - cx, py - cy) - radius) - thickness / 2;
    };
}

// Measures from the nearest point of segment a–b, with t clamped to 0..1. A zero-length segment
// forces t to 0 and so gives a plain circle, which Text relies on for single dots.
TDistance Capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float px, float py) {
        const float dx = bx - ax, dy = by - ay;
        const float length2 = dx * dx + dy * dy;
        float t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(px - ax - t * dx, py - ay - t * dy) - radius;
    };
}

// Moves the shape by (dx, dy) by sampling the original at the point shifted back by that amount.
TDistance Offset(TDistance shape, float dx, float dy) {
    return
        [shape = std::move(shape), dx, dy](float px, float py) { return shape(px - dx, py - dy); };
}

TCanvas::TCanvas(int width, int height, TRgb background)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * height, background) {}

// Row y takes the colour at y/(height-1), so the first row is exactly top and the last row exactly
// bottom. The max with 1 keeps a one-row canvas from dividing by zero.
void TCanvas::VerticalGradient(TRgb top, TRgb bottom) {
    for (int y = 0; y < m_height; ++y) {
        const TRgb c = Mix(top, bottom, static_cast<float>(y) / std::max(1, m_height - 1));
        for (int x = 0; x < m_width; ++x) {
            At(x, y) = c;
        }
    }
}

void TCanvas::Paint(const TDistance& shape, TRgb colour, float alpha, float softness) {
    Paint(
        shape, [colour](float, float) { return colour; }, alpha, softness);
}

// Coverage is 0.5 - d/softness, clamped to 0..1 and scaled by alpha. With softness 1, a centre on
// the outline gets half, d of -0.5 or less gets all, and d of 0.5 or more gets none. Softness 90
// spreads that ramp from d = -45 to 45. Pixels with no cover are left alone, and the colour
// function is not called for them.
void TCanvas::Paint(const TDistance& shape, const std::function<TRgb(float, float)>& colour,
                    float alpha, float softness) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float d = shape(px, py);
            const float cover = std::clamp(0.5f - d / softness, 0.0f, 1.0f) * alpha;
            if (cover > 0) {
                At(x, y) = Mix(At(x, y), colour(px, py), cover);
            }
        }
    }
}

// Spans from the first dot centre to the last: each character advances 6 pitches and its 5 dots
// span 4, giving 6n-2 pitches. "AB" at pitch 2 gives 20. Empty text gives 0 rather than -2
// pitches.
float TCanvas::TextWidth(std::string_view text, float pitch) {
    return text.empty() ? 0 : (static_cast<float>(text.size()) * 6 - 2) * pitch;
}

void TCanvas::Text(float x, float y, std::string_view text, float pitch, float weight, TRgb colour,
                   float alpha) {
    // Each dot joins its right, lower and (where no straight neighbour does it
    // already) diagonal neighbours with a round stroke.
    struct TSegment {
        float Ax, Ay, Bx, By;
    };
    // All strokes are gathered first and each pixel blends once with the nearest of them, so
    // joints between strokes are not painted twice.
    std::vector<TSegment> segments;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const TGlyphRows& rows = Glyph(text[i]);
        // Column 0 is bit 4 of the row, counting from bit 0. Positions outside 5 by 7 count as
        // off, so the neighbour tests below need no edge checks.
        const auto on = [&rows](int col, int row) {
            return col >= 0 && col < 5 && row >= 0 && row < 7 && ((rows[row] >> (4 - col)) & 1);
        };
        const float left = x + static_cast<float>(i) * 6 * pitch;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (!on(col, row)) {
                    continue;
                }
                const float px = left + static_cast<float>(col) * pitch;
                const float py = y + static_cast<float>(row) * pitch;
                // The zero-length segment draws the dot itself, so a dot with no neighbours still
                // shows.
                segments.push_back({px, py, px, py});
                if (on(col + 1, row)) {
                    segments.push_back({px, py, px + pitch, py});
                }
                if (on(col, row + 1)) {
                    segments.push_back({px, py, px, py + pitch});
                }
                // A diagonal is added only when neither straight path already links the two dots.
                if (on(col + 1, row + 1) && !on(col + 1, row) && !on(col, row + 1)) {
                    segments.push_back({px, py, px + pitch, py + pitch});
                }
                if (on(col - 1, row + 1) && !on(col - 1, row) && !on(col, row + 1)) {
                    segments.push_back({px, py, px - pitch, py + pitch});
                }
            }
        }
    }
    const float radius = weight / 2;
    // The box runs from one stroke width and a pixel before the text to past its width. Six
    // pitches reach the bottom dot row. The box is clamped to the canvas, so text that runs off
    // the edge is clipped.
    const int x0 = std::max(0, static_cast<int>(x - weight - 1));
    const int y0 = std::max(0, static_cast<int>(y - weight - 1));
    const int x1 = std::min(m_width, static_cast<int>(x + TextWidth(text, pitch) + weight + 2));
    const int y1 = std::min(m_height, static_cast<int>(y + 6 * pitch + weight + 2));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const float fx = static_cast<float>(px) + 0.5f, fy = static_cast<float>(py) + 0.5f;
            float best = 1e9f;
            for (const TSegment& s : segments) {
                // A segment reaches at most one pitch from its start and its stroke adds half the
                // weight, so a start farther away than this on either axis cannot reach the pixel.
                if (std::abs(fx - s.Ax) > pitch + weight + 1 ||
                    std::abs(fy - s.Ay) > pitch + weight + 1) {
                    continue;
                }
                best = std::min(best, Capsule(s.Ax, s.Ay, s.Bx, s.By, radius)(fx, fy));
            }
            // best starts at 1e9, so pixels with no stroke nearby get no cover.
            const float cover = std::clamp(0.5f - best, 0.0f, 1.0f) * alpha;
            if (cover > 0) {
                At(px, py) = Mix(At(px, py), colour, cover);
            }
        }
    }
}

// Copies a w by h block from (sx, sy) in source to (x, y) here. A pixel is copied only when it
// lies inside both canvases, and nothing is blended.
void TCanvas::Blit(const TCanvas& source, int sx, int sy, int w, int h, int x, int y) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int fx = sx + col, fy = sy + row, tx = x + col, ty = y + row;
            if (fx >= 0 && fy >= 0 && fx < source.m_width && fy < source.m_height && tx >= 0 &&
                ty >= 0 && tx < m_width && ty < m_height) {
                At(tx, ty) = source.m_pixels[static_cast<std::size_t>(fy) * source.m_width + fx];
            }
        }
    }
}

TBitmap TCanvas::ToBitmap() const {
    TBitmap bitmap(m_width, m_height);
    // Clamps to 0..1 and rounds to the nearest step: 0.5 becomes 127.5, which rounds to 128.
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const TRgb& c = m_pixels[static_cast<std::size_t>(y) * m_width + x];
            bitmap.SetPixel(x, y, (channel(c.R) << 16) | (channel(c.G) << 8) | channel(c.B));
        }
    }
    return bitmap;
}

// Hard-edged mask from the distance at each pixel centre. A centre exactly on the outline counts
// as inside.
TBitmap TCanvas::Coverage(int width, int height, const TDistance& shape, unsigned white) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside =
                shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) <= 0.0f;
            bitmap.SetPixel(x, y, inside ? white : 0);
        }
    }
    return bitmap;
}

} // namespace gsp::demo
