// The sprite's strip, its loaders and cell counts, the tree and the z-order.

#include "PresentationTestKit.h"

#include "framework/BitmapOps.h"
#include "presentation/Animation.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>

using namespace gsp;
using namespace gsp::testkit;

namespace {

// Fixture for the cell tests; every sprite comes from the view the base class provides, and
// StripRow reads the strip through the kit's Rows, which turns a bitmap into one letter per pixel.
class SpriteCells : public ViewTest {
protected:
    // The top row of the strip's cells as letters (spare room after the last
    // cell is left out).
    static std::string StripRow(const TSprite& sprite, int y = 0) {
        // The strip holds the frames, then the masks, then the hotspot maps, one cell each. The
        // strip can hold more room than the cells use, so the row is cut after cells times the
        // cell width.
        const int cells = sprite.FrameCount() + sprite.MaskCount() + sprite.HotSpotCount();
        return Rows(sprite.Strip())[static_cast<std::size_t>(y)].substr(
            0, static_cast<std::size_t>(cells * sprite.FrameWidth()));
    }
};

// A sprite with no image yet has a 32 x 32 cell and rectangle, but its strip has no cells, so its
// width is 0 while its height is already the cell height.
TEST_F(SpriteCells, NewSpriteHasDefaultsAndAnEmptyStrip) {
    TSprite& sprite = view->AddSprite();
    EXPECT_EQ(sprite.Width(), 32);
    EXPECT_EQ(sprite.Height(), 32);
    EXPECT_EQ(sprite.FrameWidth(), 32);
    EXPECT_EQ(sprite.FrameHeight(), 32);
    EXPECT_EQ(sprite.Strip().Width(), 0);
    EXPECT_EQ(sprite.Strip().Height(), 32);
    EXPECT_TRUE(sprite.Visible());
    EXPECT_EQ(sprite.Color(), clBlack);
    EXPECT_EQ(sprite.Parent(), nullptr);
    EXPECT_EQ(&sprite.View(), view.get());
}

// With no cells yet, the first image decides both the cell size and the sprite's rectangle: a 100
// x 50 image gives 100 x 50 for both.
TEST_F(SpriteCells, FirstImageSetsTheGeometry) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Solid(100, 50, kRed));
    EXPECT_EQ(sprite.FrameWidth(), 100);
    EXPECT_EQ(sprite.FrameHeight(), 50);
    EXPECT_EQ(sprite.Width(), 100);
    EXPECT_EQ(sprite.Height(), 50);
    EXPECT_EQ(sprite.FrameCount(), 1);
    EXPECT_EQ(sprite.Strip().Width(), 100);
}

// Loading frame 3 into an empty sprite creates frames 0 to 2 as black cells. The 2-pixel image
// sets the cell width, so the row is three 2-pixel black cells followed by "rg".
TEST_F(SpriteCells, LoadingPastTheEndAddsBlackCells) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(3, Image({"rg"}));
    EXPECT_EQ(sprite.FrameCount(), 4);
    EXPECT_EQ(StripRow(sprite), "kkkkkkrg");
}

TEST_F(SpriteCells, LongAnimationsDoNotOutgrowTheStrip) {
    // Sixteen 1000-pixel cells fill the widest row a bitmap may have; twenty
    // frames, a mask and a hotspot map must still load, draw and be hit.
    const auto shade = [](int frame) { return static_cast<std::uint32_t>(0x010203 * (frame + 1)); };
    TSprite& sprite = view->AddSprite();
    for (int i = 0; i < 20; ++i) {
        sprite.LoadFrame(i, Solid(1000, 1, shade(i)));
    }
    // The mask is white on x 0..499 and black on 500..999, so the left half shows the frame and is
    // hit, and the right half shows the background and is not hit.
    TBitmap mask = Solid(1000, 1, kBlack);
    FillRect(mask, TRect{0, 0, 500, 1}, kWhite);
    sprite.LoadMask(0, mask);
    sprite.LoadHotSpot(0, Solid(1000, 1, kMagenta));
    // Without these flags, frames 1 to 19 would have no mask or map of their own and would be
    // drawn opaque.
    sprite.SingleMask = true;
    sprite.SingleHotSpot = true;
    EXPECT_EQ(sprite.FrameCount(), 20);
    EXPECT_EQ(sprite.GetMask(0), mask);

    // The view is one row exactly as wide as a cell, on a grey background that the masked half
    // must show.
    SizeView(1000, 1, ColorOf(kGrey));
    const auto check = [&](int frame) {
        sprite.SetCurrentFrame(frame);
        view->Render();
        EXPECT_EQ(view->BackBuffer().Pixel(10, 0), shade(frame)) << frame;
        EXPECT_EQ(view->BackBuffer().Pixel(990, 0), kGrey) << frame; // masked out
        bool hotSpot = false;
        TColor color = 0;
        // x 499 is the last white mask column and hits the sprite with the map's colour; x 500 is
        // black in the mask, so nothing is hit there.
        EXPECT_EQ(view->SpriteAt(499, 0, hotSpot, color), &sprite) << frame;
        EXPECT_EQ(color, ColorOf(kMagenta)) << frame;
        EXPECT_EQ(view->SpriteAt(500, 0, hotSpot, color), nullptr) << frame;
    };
    // Frames 16 and 19 lie past the sixteen cells that fit in one bitmap row, so these checks
    // reach cells stored beyond the first row as well as cells inside it.
    for (int frame : {0, 15, 16, 19}) {
        check(frame);
    }
    // Fewer frames: the mask and the map move back and keep their images.
    sprite.SetFrameCount(17);
    EXPECT_EQ(sprite.GetMask(0), mask);
    check(16);
    sprite.SetFrameCount(2);
    // Two frames, one mask and one map make 4 cells of 1000 pixels, which fit in a single 4000 x 1
    // strip.
    EXPECT_EQ(sprite.Strip().Width(), 4000);
    EXPECT_EQ(sprite.Strip().Height(), 1);
    check(1);
}

// The second image is 4 x 2 while the cell is 2 x 1 from the first image, so it is scaled down to
// "by" and the cell size stays as it was.
TEST_F(SpriteCells, ImagesOfAnotherSizeAreScaledToTheCell) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Image({"rg"}));
    sprite.LoadFrame(1, Image({"bbyy", "bbyy"}));
    EXPECT_EQ(sprite.FrameWidth(), 2);
    EXPECT_EQ(sprite.FrameHeight(), 1);
    EXPECT_EQ(StripRow(sprite), "rgby");
}

// Each count change moves the later sections along and keeps their pixels. New cells created by a
// grown count are black.
TEST_F(SpriteCells, SectionsKeepTheirImagesWhenEarlierOnesGrowOrShrink) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Image({"r"}));
    sprite.LoadMask(0, Image({"w"}));
    sprite.LoadHotSpot(0, Image({"c"}));
    EXPECT_EQ(StripRow(sprite), "rwc");

    // Frames 0..2 now take x 0..2, so mask 0 moves to x 3 and hotspot 0 moves to x 4, as the two
    // cell rectangles show.
    sprite.LoadFrame(2, Image({"g"}));
    EXPECT_EQ(StripRow(sprite), "rkgwc");
    EXPECT_EQ(sprite.MaskCell(0), (TRect{3, 0, 4, 1}));
    EXPECT_EQ(sprite.HotSpotCell(0), (TRect{4, 0, 5, 1}));

    // A second mask is added as a black cell between mask 0 and the hotspot map.
    sprite.SetMaskCount(2);
    EXPECT_EQ(StripRow(sprite), "rkgwkc");
    // Dropping frames 1 and 2 moves the masks and the map two cells to the left.
    sprite.SetFrameCount(1);
    EXPECT_EQ(StripRow(sprite), "rwkc");
    sprite.SetHotSpotCount(0);
    EXPECT_EQ(StripRow(sprite), "rwk");
}

TEST_F(SpriteCells, FramesLoadedOneByOneKeepEveryImageWhileTheStripGrows) {
    // The strip grows by doubling; masks and maps loaded early must move along as
    // frames are added behind them, and new frames must not show old pixels.
    TSprite& sprite = view->AddSprite();
    const auto shade = [](int i) { return static_cast<std::uint32_t>(0x030201 * (i + 1)); };
    // Forty 3 x 2 frames are loaded one by one, so the strip grows many times. The mask and the
    // map loaded early must move with each growth.
    for (int i = 0; i < 40; ++i) {
        sprite.LoadFrame(i, Solid(3, 2, shade(i)));
        if (i == 5) {
            sprite.LoadMask(0, Solid(3, 2, kWhite));
        }
        if (i == 10) {
            // Loading hotspot 1 first creates hotspot 0 as a black filler cell.
            sprite.LoadHotSpot(1, Solid(3, 2, kMagenta));
        }
    }
    // Frames 40..44 are created as black filler; only frame 45 gets the red image.
    sprite.LoadFrame(45, Solid(3, 2, kRed));
    for (int i = 0; i < 46; ++i) {
        const TRect cell = sprite.FrameCell(i);
        // Expected colour: frames 0..39 their shade, frame 45 red, and the filler frames 40..44
        // black rather than any stale pixels.
        const std::uint32_t want = i < 40 ? shade(i) : (i == 45 ? kRed : kBlack);
        // The bottom-right pixel is the last one in each cell, so a cell shifted by even one pixel
        // or one row shows a wrong colour here.
        EXPECT_EQ(sprite.Strip().Pixel(cell.Right - 1, cell.Bottom - 1), want) << i;
    }
    EXPECT_EQ(sprite.Strip().Pixel(sprite.MaskCell(0).Left, 0), kWhite);
    EXPECT_EQ(sprite.Strip().Pixel(sprite.HotSpotCell(0).Left, 1), kBlack);
    EXPECT_EQ(sprite.Strip().Pixel(sprite.HotSpotCell(1).Left + 2, 1), kMagenta);
}

TEST_F(SpriteCells, FrameSizeChangesDiscardEveryCell) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(1, Image({"rg"}));
    sprite.LoadMask(0, Image({"ww"}));

    // Setting the width it already has is not a change, so both sections survive.
    sprite.SetFrameWidth(2); // unchanged: keeps the cells
    EXPECT_EQ(sprite.FrameCount(), 2);
    EXPECT_EQ(sprite.MaskCount(), 1);

    // A real change of cell size drops every frame, mask and map. The strip is left empty but
    // takes the new height.
    sprite.SetFrameHeight(5);
    EXPECT_EQ(sprite.FrameCount(), 0);
    EXPECT_EQ(sprite.MaskCount(), 0);
    EXPECT_EQ(sprite.Strip().Width(), 0);
    EXPECT_EQ(sprite.Strip().Height(), 5);

    // The next image sets the geometry again.
    sprite.LoadFrame(0, Image({"b"}));
    EXPECT_EQ(sprite.FrameWidth(), 1);
    EXPECT_EQ(sprite.FrameHeight(), 1);
    EXPECT_EQ(sprite.Width(), 1);
}

TEST_F(SpriteCells, BadCountsAndSizesChangeNothing) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(1, Image({"rg"}));

    // A negative count is taken as 0 and empties the strip.
    sprite.SetFrameCount(-3); // taken as 0
    EXPECT_EQ(sprite.FrameCount(), 0);
    EXPECT_EQ(sprite.Strip().Width(), 0);

    sprite.LoadFrame(0, Image({"rg"}));
    // Each refused call throws before changing anything: the count, the strip pixels and the mask
    // count stay as they were.
    EXPECT_THROW(sprite.SetFrameCount(kMaxBitmapSide + 1), Exception); // too many cells
    EXPECT_EQ(sprite.FrameCount(), 1);
    EXPECT_EQ(StripRow(sprite), "rg");
    EXPECT_THROW(sprite.LoadMask(100000, Image({"ww"})), Exception);
    EXPECT_EQ(sprite.MaskCount(), 0);
    EXPECT_THROW(sprite.SetFrameHeight(kMaxBitmapSide + 1), Exception);
    EXPECT_EQ(sprite.FrameCount(), 1);

    // A cell that a bitmap may hold, but more pixels than a strip may have.
    TSprite& huge = view->AddSprite();
    // kMaxBitmapSide x kMaxBitmapSide/2 is a legal bitmap size, but the strip for it would exceed
    // its pixel limit, so even a single frame is refused.
    huge.SetFrameWidth(kMaxBitmapSide);
    huge.SetFrameHeight(kMaxBitmapSide / 2);
    EXPECT_THROW(huge.SetFrameCount(1), Exception);
    EXPECT_EQ(huge.FrameCount(), 0);

    // A negative width is taken as 0.
    sprite.SetFrameWidth(-4);
    EXPECT_EQ(sprite.FrameWidth(), 0);
    // Cells of no width are limited too, so that no cell offset overflows.
    EXPECT_THROW(sprite.SetFrameCount(2147483647), Exception);
    EXPECT_THROW(sprite.LoadHotSpot(2147483647, Image({"w"})), Exception);
    EXPECT_EQ(sprite.FrameCount(), 0);
}

TEST_F(SpriteCells, NegativeCellIndexIsRefused) {
    // A script's index 0 arrives as -1; it must not overwrite the cell before the
    // section (the last frame for a mask).
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Image({"r"}));
    EXPECT_THROW(sprite.LoadMask(-1, Image({"w"})), EImageIndexOutOfBounds);
    EXPECT_THROW(sprite.LoadFrame(-1, Image({"w"})), EImageIndexOutOfBounds);
    EXPECT_THROW(sprite.LoadHotSpot(-1, Image({"w"})), EImageIndexOutOfBounds);
    EXPECT_EQ(StripRow(sprite), "r");
}

// LoadMask(1) also creates mask 0 as an all-black cell. GetMask returns one mask's cell as a
// bitmap of its own and range-checks the index on both sides.
TEST_F(SpriteCells, GetMaskCopiesOneMaskCell) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Image({"rr", "rr"}));
    sprite.LoadMask(1, Image({"wk", "kw"}));
    EXPECT_EQ(Rows(sprite.GetMask(1)), (std::vector<std::string>{"wk", "kw"}));
    EXPECT_EQ(Rows(sprite.GetMask(0)), (std::vector<std::string>{"kk", "kk"}));
    EXPECT_THROW(sprite.GetMask(2), EMaskIndexOutOfBounds);
    EXPECT_THROW(sprite.GetMask(-1), EMaskIndexOutOfBounds);
    // Checks the exception's message text.
    try {
        sprite.GetMask(5);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Mask index out of bounds");
    }
}

// Bad stream data must fail before any cell is created. This covers data that is no image, and
// data beginning like a BMP but loaded under a .jpg name.
TEST_F(SpriteCells, StreamLoadersDecodeBeforeTouchingTheSprite) {
    TSprite& sprite = view->AddSprite();
    sprite.LoadFrame(0, Image({"r"}));
    TMemoryStream garbage(std::string("not an image"));
    EXPECT_THROW(sprite.LoadFrame(1, garbage, "a.bmp"), Exception);
    TMemoryStream notJpeg(std::string("BM but not a JPEG"));
    EXPECT_THROW(sprite.LoadMask(0, notJpeg, "a.jpg"), Exception);
    EXPECT_EQ(sprite.FrameCount(), 1);
    EXPECT_EQ(sprite.MaskCount(), 0);
    EXPECT_EQ(StripRow(sprite), "r");
}

// Children are reached by index through their parent and take the parent's view. The view's own
// Sprites index counts only top-level sprites, so index 1 is out of range with one sprite.
TEST_F(SpriteCells, ChildrenAreReachedByIndexAndRangeChecked) {
    TSprite& parent = view->AddSprite();
    TSprite& a = parent.AddChild();
    TSprite& b = parent.AddChild();
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(&parent.Children(1), &b);
    EXPECT_EQ(a.Parent(), &parent);
    EXPECT_EQ(&a.View(), view.get());
    EXPECT_THROW(parent.Children(2), ESpriteIndexOutOfBounds);
    EXPECT_THROW(parent.Children(-1), ESpriteIndexOutOfBounds);
    EXPECT_THROW(view->Sprites(1), ESpriteIndexOutOfBounds);
    try {
        view->Sprites(7);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Sprite index out of bounds");
    }
}

// Z-orders of the top-level sprites, listed by index rather than by drawing order.
std::vector<int> ZOrders(const TSpriteView& view) {
    std::vector<int> z;
    for (int i = 0; i < view.SpriteCount(); ++i) {
        z.push_back(view.Sprites(i).ZOrder());
    }
    return z;
}

// SetZOrder clamps the value to 0..count-1 and shifts the sprites in between by one, so the values
// stay 0..n-1. Example: sprite 2 to 1 gives {0, 2, 1}, and the former holder of 1 moves up to 2.
TEST_F(SpriteCells, ZOrderMovesASpriteAndKeepsValuesContiguous) {
    struct Case {
        int Sprite;
        int Value;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {0, 5, {2, 0, 1}},  // clamped to the top
        {2, -3, {1, 2, 0}}, // clamped to the bottom
        {0, -1, {0, 1, 2}}, // already at the bottom
        {2, 1, {0, 2, 1}},  {0, 1, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        // A view of its own per case, so each case starts again from z-orders 0, 1, 2.
        TSpriteView fresh(nullptr);
        for (int i = 0; i < 3; ++i) {
            fresh.AddSprite();
        }
        EXPECT_EQ(ZOrders(fresh), (std::vector<int>{0, 1, 2}));
        fresh.Sprites(c.Sprite).SetZOrder(c.Value);
        EXPECT_EQ(ZOrders(fresh), c.Expected) << c.Sprite << " to " << c.Value;
    }
}

TEST_F(SpriteCells, DeletionRenumbersAndReportsChildrenFirst) {
    TSprite& a = view->AddSprite();
    a.Name = "a";
    TSprite& b = view->AddSprite();
    b.Name = "b";
    TSprite& c = view->AddSprite();
    c.Name = "c";
    b.AddChild().Name = "b1";
    b.AddChild().Name = "b2";
    b.Children(0).AddChild().Name = "b1x";
    // a moves from z 0 to 2, so b and c slide down to 0 and 1.
    a.SetZOrder(2); // order now b, c, a

    std::vector<std::string> deleted;
    TSpriteView* const sender = view.get();
    view->OnSpriteDelete = [&](TSpriteView& from, TSprite& sprite) {
        EXPECT_EQ(&from, sender);
        deleted.push_back(sprite.Name);
    };
    // DeleteSprite takes an index, not a z-order, so index 1 is b. The callback fires for
    // descendants before their parent, deepest first: b1x, then b1, b2, and b last.
    view->DeleteSprite(1);
    EXPECT_EQ(deleted, (std::vector<std::string>{"b1x", "b1", "b2", "b"}));
    ASSERT_EQ(view->SpriteCount(), 2);
    EXPECT_EQ(view->Sprites(0).Name, "a");
    // a had z 2 and c had z 1; once b's 0 is gone they are renumbered to 1 and 0.
    EXPECT_EQ(ZOrders(*view), (std::vector<int>{1, 0}));
    EXPECT_THROW(view->DeleteSprite(2), ESpriteIndexOutOfBounds);

    deleted.clear();
    // Destroying the view reports the remaining sprites in index order.
    view.reset(); // the view deletes what is left
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "c"}));
}

// Each case renders first, which clears the repaint flag, so the flag afterwards reflects that one
// change only.
TEST_F(SpriteCells, SettersRequestARepaintOnlyForVisibleChanges) {
    TSprite& sprite = view->AddSprite();
    view->Render();
    ASSERT_FALSE(view->NeedsRepaint());

    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Repaints;
    };
    // A lone sprite's z-order clamps to 0 and so does not change. Hotspot maps and the click
    // repeat field are never drawn. A mask count change can change how frames are masked, so it
    // repaints.
    const Case cases[] = {
        {"same left", [&] { sprite.SetLeft(0); }, false},
        {"left", [&] { sprite.SetLeft(3); }, true},
        {"same frame", [&] { sprite.SetCurrentFrame(0); }, false},
        {"frame", [&] { sprite.SetCurrentFrame(4); }, true},
        {"colour", [&] { sprite.SetColor(clNone); }, true},
        {"visible", [&] { sprite.SetVisible(false); }, true},
        {"z-order of a lone sprite", [&] { sprite.SetZOrder(3); }, false},
        {"hotspot count", [&] { sprite.SetHotSpotCount(2); }, false},
        {"mask count", [&] { sprite.SetMaskCount(2); }, true},
        {"click repeat", [&] { sprite.ClickRepeatTime = 100; }, false},
        {"frame load", [&] { sprite.LoadFrame(0, Image({"r"})); }, true},
        {"child", [&] { sprite.AddChild(); }, true},
    };
    for (const Case& c : cases) {
        view->Render();
        c.Change();
        EXPECT_EQ(view->NeedsRepaint(), c.Repaints) << c.Name;
    }
}

// The move and resize callbacks receive the old values and can read the new ones from the sprite.
// Setting the same top twice reports only once.
TEST_F(SpriteCells, MovesAndResizesReportTheOriginalValues) {
    TSprite& sprite = view->AddSprite();
    std::vector<std::string> events;
    view->OnSpriteMove = [&](TSpriteView&, TSprite& s, int left, int top) {
        events.push_back("move " + std::to_string(left) + "," + std::to_string(top) + " -> " +
                         std::to_string(s.Left()) + "," + std::to_string(s.Top()));
    };
    view->OnSpriteResize = [&](TSpriteView&, TSprite& s, int width, int height) {
        events.push_back("size " + std::to_string(width) + "," + std::to_string(height) + " -> " +
                         std::to_string(s.Width()) + "," + std::to_string(s.Height()));
    };
    sprite.SetLeft(5);
    sprite.SetTop(6);
    sprite.SetTop(6);
    sprite.SetHeight(10);
    EXPECT_EQ(events, (std::vector<std::string>{"move 0,0 -> 5,0", "move 5,0 -> 5,6",
                                                "size 32,32 -> 32,10"}));
}

} // namespace
