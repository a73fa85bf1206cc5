// Which sprite is under a point, and its hotspot colour.

#include "PresentationTestKit.h"

#include <gtest/gtest.h>

using namespace gsp;
using namespace gsp::testkit;

namespace {

class HitTest : public ViewTest {
protected:
    HitTest() { SizeView(20, 10); }

    TSprite& Add(const std::string& name, int left, int top, const std::vector<std::string>& frame,
                 TSprite* parent = nullptr) {
        TSprite& sprite = parent != nullptr ? parent->AddChild() : view->AddSprite();
        sprite.Name = name;
        sprite.LoadFrame(0, Image(frame));
        sprite.SetLeft(left);
        sprite.SetTop(top);
        return sprite;
    }

    // Name of the sprite at (X, Y), "-" for none.
    std::string At(int x, int y) {
        bool hotSpot = true;
        TColor color = 1;
        TSprite* sprite = view->SpriteAt(x, y, hotSpot, color);
        if (sprite == nullptr) {
            EXPECT_FALSE(hotSpot);
            EXPECT_EQ(color, 0u);
            return "-";
        }
        return sprite->Name;
    }
};

TEST_F(HitTest, RectangleEdgesAndTheEmptyBackground) {
    Add("a", 2, 1, {"rrr", "rrr"});
    struct Case {
        int X, Y;
        const char* Expected;
    };
    const Case cases[] = {
        {2, 1, "a"}, {4, 2, "a"}, {5, 1, "-"}, {2, 3, "-"}, {1, 1, "-"}, {0, 0, "-"}, {-1, 1, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
    }
}

TEST_F(HitTest, FrontMostWinsAndChildrenComeBeforeTheirParent) {
    TSprite& back = Add("back", 0, 0, {"rrrr", "rrrr"});
    Add("front", 2, 0, {"gg"});
    Add("child", 0, 1, {"b"}, &back);
    EXPECT_EQ(At(2, 0), "front");
    EXPECT_EQ(At(0, 1), "child");
    EXPECT_EQ(At(1, 1), "back");
    back.SetZOrder(1);
    EXPECT_EQ(At(2, 0), "back");
}

TEST_F(HitTest, BlackMaskPixelsLetThePointerThroughToAnotherBranch) {
    TSprite& other = Add("other", 0, 0, {"kkk"});
    Add("behind", 0, 0, {"rr"}, &other);
    TSprite& front = Add("front", 0, 0, {"ggg"});
    front.LoadMask(0, Image({"kwk"}));
    EXPECT_EQ(At(0, 0), "behind");
    EXPECT_EQ(At(1, 0), "front");
    EXPECT_EQ(At(2, 0), "other");
    // Only pure white counts.
    front.LoadMask(0, Image({"k.k"}));
    EXPECT_EQ(At(1, 0), "behind");
}

TEST_F(HitTest, ChildOutsideItsParentIsNotHitThere) {
    TSprite& parent = Add("parent", 0, 0, {"rr", "rr"});
    Add("child", 1, 1, {"ggg", "ggg"}, &parent);
    EXPECT_EQ(At(1, 1), "child");
    EXPECT_EQ(At(2, 1), "-");
    EXPECT_EQ(At(1, 2), "-");
}

TEST_F(HitTest, TransparentColourIsNotHit) {
    Add("behind", 0, 0, {"rrr", "rrr"});
    TSprite& front = Add("front", 0, 0, {"gbg", "bgg"});
    front.SetTransparent(true); // key: bottom-left, blue
    EXPECT_EQ(At(0, 0), "front");
    EXPECT_EQ(At(1, 0), "behind");
    EXPECT_EQ(At(0, 1), "behind");
    front.SetCurrentFrame(1); // no frame: the sprite draws nothing of its own
    EXPECT_EQ(At(0, 0), "behind");
}

TEST_F(HitTest, ContentOffsetsLimitTheHit) {
    TSprite& sprite = Add("a", 0, 0, {"rr", "rr"});
    sprite.SetWidth(4);
    EXPECT_EQ(At(1, 0), "a");
    EXPECT_EQ(At(2, 0), "-"); // inside the rectangle, outside the content
    sprite.LoadMask(0, Image({"ww", "ww"}));
    sprite.SetScrollX(2);
    EXPECT_EQ(At(1, 0), "-");
    EXPECT_EQ(At(3, 1), "a");
}

TEST_F(HitTest, StretchedMaskIsReadThroughTheDrawingsScaling) {
    // 200 pixels showing 100-pixel frames: x offset 151 reads mask column 75.
    SizeView(300, 10);
    TBitmap mask(100, 1);
    mask.SetPixel(75, 0, kWhite);
    TSprite& sprite = view->AddSprite();
    sprite.Name = "a";
    sprite.LoadFrame(0, Solid(100, 1, kRed));
    sprite.LoadMask(0, mask);
    sprite.SetLeft(10);
    sprite.SetStretch(true);
    sprite.SetWidth(200);
    struct Case {
        int Offset;
        const char* Expected;
    };
    for (const Case& c : {Case{149, "-"}, Case{150, "a"}, Case{151, "a"}, Case{152, "-"}}) {
        EXPECT_EQ(At(10 + c.Offset, 0), c.Expected) << c.Offset;
    }
    // What is hit is what is drawn.
    view->Render();
    for (int offset = 140; offset < 160; ++offset) {
        EXPECT_EQ(view->BackBuffer().Pixel(10 + offset, 0) == kRed, At(10 + offset, 0) == "a")
            << offset;
    }
}

TEST_F(HitTest, AMaskedAncestorHidesItsChildren) {
    TSprite& parent = Add("parent", 2, 0, {"rrrr"});
    parent.LoadMask(0, Image({"wkkw"}));
    TSprite& child = Add("child", 0, 0, {"gggg"}, &parent);
    EXPECT_EQ(At(2, 0), "child");
    EXPECT_EQ(At(3, 0), "-");
    // The ancestor's content moves with its scroll offset, not its children.
    parent.SetScrollX(1);
    EXPECT_EQ(At(3, 0), "child");
    EXPECT_EQ(At(2, 0), "-"); // left of the ancestor's content
    // Stretched ancestor: its mask is scaled like its frame.
    parent.SetScrollX(0);
    parent.SetStretch(true);
    parent.SetWidth(8);
    child.SetWidth(8);
    child.SetFrameCount(0);
    EXPECT_EQ(At(3, 0), "child");
    EXPECT_EQ(At(4, 0), "-");
    EXPECT_EQ(At(9, 0), "parent"); // beyond the child's content, white in the parent's mask
}

TEST_F(HitTest, HiddenSpritesAndOtherPagesAreNotHit) {
    TSprite& sprite = Add("a", 0, 0, {"rr"});
    TSprite& child = Add("child", 0, 0, {"g"}, &sprite);
    sprite.SetVisible(false);
    EXPECT_EQ(At(0, 0), "-");
    sprite.SetVisible(true);
    sprite.SetPage(2);
    EXPECT_EQ(At(0, 0), "-");
    view->SetPageToShow(2);
    EXPECT_EQ(At(0, 0), "child");
    child.SetPage(2); // children are shown only on page 0
    EXPECT_EQ(At(0, 0), "a");
}

TEST_F(HitTest, HotSpotMapsReportTheirColour) {
    TSprite& sprite = Add("a", 1, 1, {"rr", "rr"});
    sprite.LoadHotSpot(0, Image({"yb", "kk"}));
    bool hotSpot = false;
    TColor color = 0;
    EXPECT_EQ(view->SpriteAt(2, 1, hotSpot, color), &sprite);
    EXPECT_TRUE(hotSpot);
    EXPECT_EQ(color, 0x00FF0000u); // blue as a script colour, 0x00BBGGRR
    view->SpriteAt(1, 2, hotSpot, color);
    EXPECT_TRUE(hotSpot);
    EXPECT_EQ(color, 0u);

    // The map follows the frame unless SingleHotSpot.
    sprite.LoadFrame(3, Image({"rr", "rr"}));
    sprite.SetCurrentFrame(3);
    view->SpriteAt(1, 1, hotSpot, color);
    EXPECT_FALSE(hotSpot);
    EXPECT_EQ(color, 0u);
    sprite.SingleHotSpot = true;
    view->SpriteAt(1, 1, hotSpot, color);
    EXPECT_TRUE(hotSpot);
    EXPECT_EQ(color, 0x0000FFFFu); // yellow
}

} // namespace
