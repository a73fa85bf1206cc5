/*
 * Tests the software blitter and the bitmap font against small images written as letter rows. Each
 * test builds its images with Image or Solid, runs one of FillRect, CopyRect, StretchRect,
 * TransparentStretch, MaskedStretch or MaskedLayer, and compares the letter rows that result. Most
 * cases are worked by hand. One randomised test compares every scaled operation with a per-pixel
 * nearest-neighbour reference under arbitrary rectangles and clips.
 */
#include "framework/BitmapOps.h"
#include "framework/BitmapFont.h"

#include "PresentationTestKit.h"

#include <gtest/gtest.h>

#include <random>

using namespace gsp;
using namespace gsp::testkit;

namespace {

// A clip rectangle far larger than any test bitmap, so passing it leaves only the bitmap edges to
// clip.
const TRect kEverywhere{-1000, -1000, 1000, 1000};

TEST(BitmapOps, FillClipsToTheBitmap) {
    TBitmap dst = Image({"kkk", "kkk"});
    // The rectangle spans x -5..2 and y 1..9, so only columns 0 and 1 of row 1 remain to fill.
    FillRect(dst, TRect{-5, 1, 2, 9}, kRed);
    EXPECT_EQ(Rows(dst), (std::vector<std::string>{"kkk", "rrk"}));
}

TEST(BitmapOps, RasterOperationsCombinePerChannel) {
    struct Case {
        TRasterOp Op;
        std::uint32_t Expected;
    };
    // DstInvert ignores the source: complementing d gives 0xFF0F0FF0, and the expected 0x000F0FF0
    // shows the top byte staying zero.
    const std::uint32_t d = 0x00F0F00F;
    const std::uint32_t s = 0x00FF0F0F;
    for (const Case& c :
         {Case{TRasterOp::SrcCopy, s}, Case{TRasterOp::SrcAnd, d & s},
          Case{TRasterOp::SrcPaint, d | s}, Case{TRasterOp::DstInvert, 0x000F0FF0}}) {
        TBitmap dst = Solid(1, 1, d);
        const TBitmap src = Solid(1, 1, s);
        CopyRect(dst, 0, 0, src, TRect{0, 0, 1, 1}, c.Op);
        EXPECT_EQ(dst.Pixel(0, 0), c.Expected) << static_cast<int>(c.Op);
    }
}

// An unscaled copy placed at (-1,-1) shows only the source's bottom-right pixel at (0,0), and one
// placed at (2,2) shows only the top-left pixel at (2,2).
TEST(BitmapOps, UnscaledCopyClipsAtEveryEdge) {
    const TBitmap src = Image({"rg", "by"});
    struct Case {
        int X, Y;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {-1, -1, {"y..", "...", "..."}},
        {2, 2, {"...", "...", "..r"}},
        {1, 0, {".rg", ".by", "..."}},
    };
    for (const Case& c : cases) {
        TBitmap dst = Solid(3, 3, kGrey);
        CopyRect(dst, c.X, c.Y, src, TRect{0, 0, 2, 2});
        EXPECT_EQ(Rows(dst), c.Expected) << c.X << "," << c.Y;
    }
}

TEST(BitmapOps, CopyHonoursTheClipRectangle) {
    TBitmap dst = Solid(4, 1, kGrey);
    // The clip covers columns 1 and 2, so the outer columns keep their grey.
    CopyRect(dst, 0, 0, Image({"rgby"}), TRect{0, 0, 4, 1}, TRasterOp::SrcCopy, TRect{1, 0, 3, 1});
    EXPECT_EQ(Rows(dst)[0], ".gb.");
}

TEST(BitmapOps, SourceReadsStayInsideTheSource) {
    // The source rectangle hangs over the source's right edge: only the part that
    // exists is copied.
    TBitmap dst = Solid(3, 1, kGrey);
    // Only source column 1 exists inside {1,0,4,1}, so one green pixel lands at x 0 and the rest
    // stays grey.
    CopyRect(dst, 0, 0, Image({"rg"}), TRect{1, 0, 4, 1});
    EXPECT_EQ(Rows(dst)[0], "g..");
}

// ScaleOffset(a, b, c) is floor(a*b/c) worked exactly: 151*100/200 = 75.5 gives 75.
TEST(BitmapOps, ScaleOffsetIsFloorOfTheExactRatio) {
    EXPECT_EQ(ScaleOffset(151, 100, 200), 75);
    EXPECT_EQ(ScaleOffset(2, 3, 3), 2);
    // 164 / 20 * 15 is 122.99999... in floating point; the exact value is 123.
    EXPECT_EQ(ScaleOffset(15, 164, 20), 123);
    // The result stays one short of the full size at the last offset, so it never indexes past the
    // source.
    EXPECT_EQ(ScaleOffset(16383, 16384, 16384), 16383);
}

TEST(BitmapOps, ScaledCopiesPickNearestNeighbours) {
    struct Case {
        const char* Name;
        std::vector<std::string> Source;
        int Width, Height;
        std::vector<std::string> Expected;
    };
    // Halving "rgby" reads columns floor(0*4/2)=0 and floor(1*4/2)=2, giving "rb". Three to two
    // reads columns 0 and 1. Two to three reads floor(0)=0, floor(2/3)=0 and floor(4/3)=1, giving
    // "rrg".
    const Case cases[] = {
        {"double", {"rg", "by"}, 4, 4, {"rrgg", "rrgg", "bbyy", "bbyy"}},
        {"halve", {"rgby", "wkcm"}, 2, 1, {"rb"}},
        {"three to two", {"rgb"}, 2, 1, {"rg"}},
        {"two to three", {"rg"}, 3, 1, {"rrg"}},
    };
    for (const Case& c : cases) {
        const TBitmap src = Image(c.Source);
        TBitmap dst(c.Width, c.Height);
        StretchRect(dst, BitmapRect(dst), src, BitmapRect(src));
        EXPECT_EQ(Rows(dst), c.Expected) << c.Name;
    }
}

TEST(BitmapOps, ClippedScaledCopyKeepsTheUnclippedMapping) {
    // The left half of a doubled copy is clipped away; the right half must still
    // show the source's right column.
    TBitmap dst = Solid(4, 1, kGrey);
    // The mapping comes from the unclipped rectangle: x 0 is offset 2 of 4, which reads source
    // column floor(2*2/4)=1, and x 1 reads floor(3*2/4)=1.
    StretchRect(dst, TRect{-2, 0, 2, 1}, Image({"rg"}), TRect{0, 0, 2, 1}, TRasterOp::SrcCopy,
                kEverywhere);
    EXPECT_EQ(Rows(dst)[0], "gg..");
}

TEST(BitmapOps, EmptyRectanglesDrawNothing) {
    TBitmap dst = Solid(2, 1, kGrey);
    const TBitmap src = Image({"rg"});
    // A zero-width destination, a zero-width source and an inverted destination (left 2, right 0)
    // must each leave the bitmap untouched.
    StretchRect(dst, TRect{0, 0, 0, 1}, src, BitmapRect(src));
    StretchRect(dst, TRect{0, 0, 2, 1}, src, TRect{0, 0, 0, 1});
    StretchRect(dst, TRect{2, 0, 0, 1}, src, BitmapRect(src));
    EXPECT_EQ(Rows(dst)[0], "..");
}

TEST(BitmapOps, TransparentCopyKeepsTheKeyedPixelsBehind) {
    TBitmap dst = Solid(3, 2, kGrey);
    const TBitmap src = Image({"rwr", "wbw"});
    // White is the key, so only the red and blue pixels are written.
    TransparentStretch(dst, BitmapRect(dst), src, BitmapRect(src), kWhite, kEverywhere);
    EXPECT_EQ(Rows(dst), (std::vector<std::string>{"r.r", ".b."}));
}

TEST(BitmapOps, TransparentKeyIgnoresTheUnusedByte) {
    TBitmap dst = Solid(2, 1, kGrey);
    TBitmap src = Image({"wr"});
    // The pixel differs from kWhite only in the top byte, so it still matches the key and the grey
    // behind it stays.
    src.SetPixel(0, 0, 0xAAFFFFFF);
    TransparentStretch(dst, BitmapRect(dst), src, BitmapRect(src), kWhite, kEverywhere);
    EXPECT_EQ(Rows(dst)[0], ".r");
}

// The masked combine must give exactly what the raster-operation sequence gives.
TEST(BitmapOps, MaskedCombineEqualsTheRasterOperationSequence) {
    // The three cases cover a same-size copy, a 3-to-5 stretch, and a rectangle running past the
    // background's right and bottom edges.
    const TBitmap background = Image({"rgbyw", "kcm.r", "gbyrk"});
    const TBitmap frame = Image({"cmy", "wbk", "rg."});
    const TBitmap mask = Image({"wkw", "kwk", "wwk"});
    struct Case {
        const char* Name;
        TRect Dst;
    };
    for (const Case& c : {Case{"unscaled", TRect{1, 0, 4, 3}}, Case{"scaled", TRect{0, 0, 5, 3}},
                          Case{"overhanging", TRect{3, 1, 6, 4}}}) {
        // Reference: B := B and not M; F := F and M; B := B or F.
        TBitmap notMask = mask;
        // Inverting the mask in place gives not M.
        CopyRect(notMask, 0, 0, mask, BitmapRect(mask), TRasterOp::DstInvert);
        TBitmap maskedFrame = frame;
        CopyRect(maskedFrame, 0, 0, mask, BitmapRect(mask), TRasterOp::SrcAnd);
        TBitmap expected = background;
        // Stretching both helper images over the same rectangle forms B and not M, then OR with F
        // and M, which is the sequence the single-call combines must reproduce.
        StretchRect(expected, c.Dst, notMask, BitmapRect(notMask), TRasterOp::SrcAnd);
        StretchRect(expected, c.Dst, maskedFrame, BitmapRect(maskedFrame), TRasterOp::SrcPaint);

        TBitmap fused = background;
        MaskedStretch(fused, c.Dst, frame, BitmapRect(frame), mask, BitmapRect(mask), kEverywhere);
        EXPECT_EQ(Rows(fused), Rows(expected)) << c.Name;

        // The same with the frame already laid out at destination scale.
        TBitmap layer(5, 3);
        // The layer is background-sized, so layer offset (0,0) lines it up with the destination
        // and the frame sits at the same scaled place.
        StretchRect(layer, c.Dst, frame, BitmapRect(frame));
        TBitmap layered = background;
        MaskedLayer(layered, c.Dst, layer, 0, 0, mask, BitmapRect(mask), kEverywhere);
        EXPECT_EQ(Rows(layered), Rows(expected)) << c.Name;
    }
}

TEST(BitmapOps, MaskedLayerWritesOnlyWhereTheLayerLies) {
    TBitmap dst = Solid(3, 1, kGrey);
    const TBitmap layer = Image({"r"});
    // With offset (1,0) the one-pixel layer covers only destination column 1. The other columns
    // stay grey even though the mask is white there.
    MaskedLayer(dst, TRect{0, 0, 3, 1}, layer, 1, 0, Image({"www"}), TRect{0, 0, 3, 1},
                kEverywhere);
    EXPECT_EQ(Rows(dst)[0], ".r.");
}

// Scaled copies, keyed copies and masked combines against a per-pixel reference:
// destination pixel (x, y) of a clipped rectangle D reads source pixel
// S.Left + floor((x - D.Left) * S.Width / D.Width), and likewise downwards.
TEST(BitmapOps, EveryOperationReadsTheNearestNeighbourUnderTheClip) {
    // The seed is fixed, so a failing round number can be reproduced.
    std::mt19937 rng(7);
    const auto random = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const auto randomImage = [&](int width, int height, const std::vector<std::uint32_t>& pixels) {
        TBitmap image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.SetPixel(x, y,
                               pixels[static_cast<std::size_t>(
                                   random(0, static_cast<int>(pixels.size()) - 1))]);
            }
        }
        return image;
    };
    enum { Copy, Keyed, Masked };
    for (int round = 0; round < 5000; ++round) {
        // The mask draws on black, white and grey, so the masked combine is checked bit by bit and
        // not only as a choice between two pixels.
        const TBitmap src = randomImage(random(1, 6), random(1, 5), {kRed, kGreen, kBlue, kWhite});
        const TBitmap mask = randomImage(src.Width(), src.Height(), {kBlack, kWhite, kGrey});
        const TBitmap dst = randomImage(random(1, 8), random(1, 7), {kGrey, kYellow});
        const int sl = random(0, src.Width() - 1);
        const int st = random(0, src.Height() - 1);
        // The source rectangle is never empty and always lies inside the source. Only the
        // destination and the clip range beyond the bitmap.
        const TRect s{sl, st, random(sl + 1, src.Width()), random(st + 1, src.Height())};
        const int dl = random(-4, 8);
        const int dt = random(-4, 7);
        const TRect d{dl, dt, dl + random(1, 9), dt + random(1, 8)};
        const int cl = random(-3, 8);
        const int ct = random(-3, 7);
        // A width or height of 0 gives an empty clip, in which case nothing may change.
        const TRect clip{cl, ct, cl + random(0, 10), ct + random(0, 10)};
        const int op = random(Copy, Masked);
        // Red occurs in the sources and white does too, so both keys can hide real pixels.
        const std::uint32_t key = std::vector<std::uint32_t>{kRed, kWhite}[random(0, 1)];

        TBitmap expected = dst;
        for (int y = 0; y < dst.Height(); ++y) {
            for (int x = 0; x < dst.Width(); ++x) {
                if (!d.Contains(x, y) || !clip.Contains(x, y)) {
                    continue;
                }
                // The 64-bit product keeps the reference free of overflow. For example, d.Left -3,
                // d.Width 7, s.Width 5 and x 2 read s.Left + floor(5*5/7) = s.Left + 3.
                const int sx =
                    s.Left + static_cast<int>(std::int64_t{x - d.Left} * s.Width() / d.Width());
                const int sy =
                    s.Top + static_cast<int>(std::int64_t{y - d.Top} * s.Height() / d.Height());
                const std::uint32_t sp = src.Pixel(sx, sy);
                const std::uint32_t mp = mask.Pixel(sx, sy);
                const std::uint32_t dp = dst.Pixel(x, y);
                // A keyed pixel that matches the key, like any pixel outside d or the clip, keeps
                // the destination value.
                if (op == Copy || (op == Keyed && sp != key)) {
                    expected.SetPixel(x, y, sp);
                } else if (op == Masked) {
                    expected.SetPixel(x, y, (dp & ~mp) | (sp & mp));
                }
            }
        }
        TBitmap got = dst;
        if (op == Copy) {
            StretchRect(got, d, src, s, TRasterOp::SrcCopy, clip);
        } else if (op == Keyed) {
            TransparentStretch(got, d, src, s, key, clip);
        } else {
            // The mask is read through the same rectangle as the source, matching the reference's
            // use of (sx, sy) for both.
            MaskedStretch(got, d, src, s, mask, s, clip);
        }
        // ASSERT stops at the first bad round, so one failure does not flood the log.
        ASSERT_TRUE(got == expected) << "round " << round << " operation " << op;
    }
}

TEST(BitmapFont, TextSitsInItsBoxOnItsBackground) {
    // Each character takes one fixed cell, and an empty string has no height.
    EXPECT_EQ(TextWidth("1234"), 4 * kGlyphCellWidth);
    EXPECT_EQ(TextHeight(""), 0);
    // A one-pixel grey border surrounds the text box of two cells.
    TBitmap dst = Solid(2 * kGlyphCellWidth + 2, kGlyphCellHeight + 2, kGrey);
    TextOut(dst, 1, 1, "-8", kBlack, kWhite);
    int ink = 0;
    for (int y = 0; y < dst.Height(); ++y) {
        for (int x = 0; x < dst.Width(); ++x) {
            const bool inside = x >= 1 && y >= 1 && x < dst.Width() - 1 && y < dst.Height() - 1;
            if (!inside) {
                EXPECT_EQ(dst.Pixel(x, y), kGrey) << x << "," << y;
            } else {
                // Inside the box, every pixel is either background white or ink black, so the text
                // fills its whole box. Outside, the border stays grey.
                EXPECT_TRUE(dst.Pixel(x, y) == kWhite || dst.Pixel(x, y) == kBlack);
                ink += dst.Pixel(x, y) == kBlack ? 1 : 0;
            }
        }
    }
    // At least six ink pixels show the glyphs were actually drawn.
    EXPECT_GT(ink, 5);
}

} // namespace
