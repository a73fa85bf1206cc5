// Pixel tests of the drawing paths: a tiny view on a grey background, tiny frames.

#include "PresentationTestKit.h"

#include <gtest/gtest.h>

using namespace gsp;
using namespace gsp::testkit;

namespace {

using Picture = std::vector<std::string>;

// Fixture with a 6 x 4 view on grey, which the pictures show as '.'.
class SpriteDraw : public ViewTest {
protected:
    SpriteDraw() { SizeView(6, 4, ColorOf(kGrey)); }

    // A sprite at (Left, Top) showing Frame.
    TSprite& Add(int left, int top, const Picture& frame) {
        // Frame 0 gives the sprite its cell and its size; the position is set afterwards.
        TSprite& sprite = view->AddSprite();
        sprite.LoadFrame(0, Image(frame));
        sprite.SetLeft(left);
        sprite.SetTop(top);
        return sprite;
    }
    TSprite& AddChild(TSprite& parent, int left, int top, const Picture& frame) {
        TSprite& child = parent.AddChild();
        child.LoadFrame(0, Image(frame));
        child.SetLeft(left);
        child.SetTop(top);
        return child;
    }
};

// An opaque sprite copies its frame pixel for pixel at its position.
TEST_F(SpriteDraw, OpaqueSpriteCopiesItsFrame) {
    Add(1, 1, {"rg", "by"});
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rg...", ".by...", "......"}));
}

TEST_F(SpriteDraw, OpaqueSpriteIsCroppedToItsRectangle) {
    TSprite& sprite = Add(1, 1, {"rgb", "ycm"});
    // A 2 x 1 rectangle shows only the top-left 2 x 1 of the 3 x 2 frame.
    sprite.SetWidth(2);
    sprite.SetHeight(1);
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rg...", "......", "......"}));
    sprite.SetWidth(4); // wider than the frame: the rest shows the background
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rgb..", "......", "......"}));
}

// The first sprite at (-1, -1) keeps only its bottom-right pixel "y" at (0, 0). The second at (5,
// 3) keeps only its top-left "c" at the last pixel.
TEST_F(SpriteDraw, SpritesOverTheEdgeAreClippedByTheView) {
    Add(-1, -1, {"rg", "by"});
    Add(5, 3, {"cm", "wk"});
    EXPECT_EQ(RenderRows(), (Picture{"y.....", "......", "......", ".....c"}));
}

// Nearest-pixel scaling of 2 x 2 to 4 x 3: each column pair repeats, and rows 0 and 1 take source
// row 0 while row 2 takes row 1.
TEST_F(SpriteDraw, StretchScalesTheFrameToTheRectangle) {
    TSprite& sprite = Add(0, 0, {"rg", "by"});
    sprite.SetStretch(true);
    sprite.SetWidth(4);
    sprite.SetHeight(3);
    EXPECT_EQ(RenderRows(), (Picture{"rrgg..", "rrgg..", "bbyy..", "......"}));
}

// The 3 x 3 rectangle sits at x 1..3. A scroll of (1, 1) moves the 2 x 2 content to (2, 1), and
// the uncovered L-shape shows the background.
TEST_F(SpriteDraw, ScrolledContentLeavesTheUncoveredPartBehind) {
    TSprite& sprite = Add(1, 0, {"rg", "by"});
    sprite.SetWidth(3);
    sprite.SetHeight(3);
    sprite.SetScrollX(1);
    sprite.SetScrollY(1);
    EXPECT_EQ(RenderRows(), (Picture{"......", "..rg..", "..by..", "......"}));
    // With scroll x -1 the content starts at view x 0, left of the rectangle, so only its right
    // column shows at x 1.
    sprite.SetScrollX(-1); // the content's left column is cut off by the rectangle
    EXPECT_EQ(RenderRows(), (Picture{"......", ".g....", ".y....", "......"}));
}

// A sprite with no frame fills its 32 x 32 content with its colour, cropped by the 3 x 2
// rectangle. With clNone it draws nothing.
TEST_F(SpriteDraw, WithoutAFrameTheContentIsFilledWithTheColour) {
    TSprite& sprite = view->AddSprite(); // 32 x 32 content, cropped to 3 x 2
    sprite.SetWidth(3);
    sprite.SetHeight(2);
    sprite.SetColor(ColorOf(kBlue));
    EXPECT_EQ(RenderRows(), (Picture{"bbb...", "bbb...", "......", "......"}));
    sprite.SetColor(clNone);
    EXPECT_EQ(RenderRows(), (Picture{"......", "......", "......", "......"}));

    // An invalid frame index shows the colour too.
    TSprite& framed = Add(4, 2, {"rg", "by"});
    framed.SetColor(ColorOf(kCyan));
    framed.SetCurrentFrame(1);
    EXPECT_EQ(RenderRows(), (Picture{"......", "......", "....cc", "....cc"}));
}

// Children are drawn over their parent in z-order, and only inside the parent's rectangle. The 2 x
// 2 blue child at (2, 1) keeps one pixel.
TEST_F(SpriteDraw, ChildrenAreDrawnInZOrderAndClippedToTheirParent) {
    TSprite& parent = Add(1, 1, {"www", "www"});
    TSprite& under = AddChild(parent, 0, 0, {"rr"});
    AddChild(parent, 1, 0, {"gg"});
    AddChild(parent, 2, 1, {"bb", "bb"}); // hangs out right and below
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rgg..", ".wwb..", "......"}));
    // z 5 clamps to the top, so "rr" now covers the green child's left pixel.
    under.SetZOrder(5);
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rrg..", ".wwb..", "......"}));
}

// The child overhangs the parent and is cut to x 1..2, y 1..2. The grandchild at view x 2 is cut
// by both, leaving one column.
TEST_F(SpriteDraw, GrandchildrenAreClippedByEveryAncestor) {
    TSprite& parent = Add(0, 0, {"www", "www", "www"});
    TSprite& child = AddChild(parent, 1, 1, {"yyyy", "yyyy", "yyyy"}); // overhangs the parent
    AddChild(child, 1, 0, {"rrrr", "rrrr"});
    EXPECT_EQ(RenderRows(), (Picture{"www...", "wyr...", "wyr...", "......"}));
}

TEST_F(SpriteDraw, HiddenSpritesHideTheirChildren) {
    TSprite& parent = Add(0, 0, {"ww"});
    AddChild(parent, 0, 0, {"r"});
    parent.SetVisible(false);
    EXPECT_EQ(RenderRows()[0], "......");
}

// Only top-level sprites of the shown page are drawn. Their children are drawn only when the
// child's own page is 0, so moving the child to page 1 hides it under page 0.
TEST_F(SpriteDraw, PagesSelectTopLevelSpritesAndChildrenNeedPageZero) {
    TSprite& first = Add(0, 0, {"r"});
    TSprite& second = Add(1, 0, {"g"});
    second.SetPage(1);
    TSprite& child = AddChild(first, 0, 0, {"b"});
    EXPECT_EQ(RenderRows()[0], "b.....");
    view->SetPageToShow(1);
    EXPECT_EQ(RenderRows()[0], ".g....");
    view->SetPageToShow(0);
    child.SetPage(1);
    EXPECT_EQ(RenderRows()[0], "r.....");
}

// Frame 0's bottom-left pixel is "c", so every "c" pixel is left out. Frame 1's bottom-left is
// "y", so there "y" is left out and "c" is drawn.
TEST_F(SpriteDraw, TransparentColourIsTheFramesBottomLeftPixel) {
    TSprite& sprite = Add(1, 1, {"rcy", "cbc"});
    sprite.SetTransparent(true);
    EXPECT_EQ(RenderRows(), (Picture{"......", ".r.y..", "..b...", "......"}));
    // Another frame, another key.
    sprite.LoadFrame(1, Image({"rcy", "ybc"}));
    sprite.SetCurrentFrame(1);
    EXPECT_EQ(RenderRows(), (Picture{"......", ".rc...", "..bc..", "......"}));
}

// A transparent sprite never paints its colour, not even in the third column beyond its frame.
// Children are drawn without the key, so "cc" shows.
TEST_F(SpriteDraw, TransparentSpriteIgnoresItsColourAndDrawsChildrenOnTop) {
    TSprite& sprite = Add(0, 0, {"rc", "cc"});
    sprite.SetTransparent(true);
    sprite.SetWidth(3);
    sprite.SetColor(ColorOf(kBlue));
    AddChild(sprite, 1, 1, {"cc"}); // the parent's key colour, still drawn
    EXPECT_EQ(RenderRows(), (Picture{"r.....", ".cc...", "......", "......"}));
    // With no valid frame, only the children remain.
    sprite.SetCurrentFrame(3); // no valid frame: only the children
    EXPECT_EQ(RenderRows(), (Picture{"......", ".cc...", "......", "......"}));
}

// The key "c" is taken from the unscaled frame, and the kept pixels are scaled 2x into 2 x 2
// blocks.
TEST_F(SpriteDraw, StretchedTransparentSpriteScalesTheKeyedFrame) {
    TSprite& sprite = Add(0, 0, {"rc", "cb"});
    sprite.SetTransparent(true);
    sprite.SetStretch(true);
    sprite.SetWidth(4);
    sprite.SetHeight(4);
    EXPECT_EQ(RenderRows(), (Picture{"rr....", "rr....", "..bb..", "..bb.."}));
}

// White mask pixels show the frame; black ones leave what was behind.
TEST_F(SpriteDraw, MaskShowsTheFrameWhereWhiteAndTheBackgroundWhereBlack) {
    TSprite& sprite = Add(1, 1, {"rg", "by"});
    sprite.LoadMask(0, Image({"wk", "kw"}));
    EXPECT_EQ(RenderRows(), (Picture{"......", ".r....", "..y...", "......"}));
}

// Without SingleMask, frame 1 uses mask 1, "kw".
TEST_F(SpriteDraw, MaskFollowsTheFrameUnlessSingleMask) {
    TSprite& sprite = Add(0, 0, {"rr"});
    sprite.LoadFrame(1, Image({"gg"}));
    sprite.LoadMask(0, Image({"wk"}));
    sprite.LoadMask(1, Image({"kw"}));
    sprite.SetCurrentFrame(1);
    EXPECT_EQ(RenderRows()[0], ".g....");
    // SingleMask is a plain field, so the repaint is requested before rendering again. Now mask 0,
    // "wk", is used for frame 1.
    sprite.SingleMask = true;
    view->RequestRepaint();
    EXPECT_EQ(RenderRows()[0], "g.....");
    sprite.SingleMask = false;
    sprite.SetMaskCount(1); // frame 1 has no mask now: drawn opaque
    EXPECT_EQ(RenderRows()[0], "gg....");
}

TEST_F(SpriteDraw, StretchedMaskIsScaledLikeTheFrame) {
    TSprite& sprite = Add(0, 0, {"rg"});
    sprite.LoadMask(0, Image({"wk"}));
    sprite.SetStretch(true);
    sprite.SetWidth(4);
    sprite.SetHeight(2);
    EXPECT_EQ(RenderRows(), (Picture{"rr....", "rr....", "......", "......"}));
}

// Child pixels pass through the parent's mask too. Column 3 lies outside the 3-wide content and so
// shows the background even where the child covers it.
TEST_F(SpriteDraw, MaskedSpriteMasksItsChildrenAndHidesThemOutsideItsContent) {
    TSprite& sprite = Add(0, 0, {"rrr", "rrr"});
    sprite.LoadMask(0, Image({"wwk", "kww"}));
    sprite.SetWidth(4);              // one column of the rectangle lies outside the content
    sprite.SetColor(ColorOf(kBlue)); // never used by a masked sprite
    AddChild(sprite, 1, 0, {"ggg", "ggg"});
    EXPECT_EQ(RenderRows(), (Picture{"rg....", ".gg...", "......", "......"}));
}

// The frame index 2 is invalid, but SingleMask still gives the sprite mask 0. With no frame and no
// child nothing is drawn and the colour is ignored. Once a child exists, it shows only where the
// mask is white.
TEST_F(SpriteDraw, MaskedSpriteWithoutAFrameMasksOnlyItsChildren) {
    TSprite& sprite = Add(0, 0, {"rr"});
    sprite.LoadMask(0, Image({"kw"}));
    sprite.SingleMask = true;
    sprite.SetCurrentFrame(2);
    sprite.SetColor(ColorOf(kBlue));
    EXPECT_EQ(RenderRows()[0], "......"); // neither frame nor children: nothing
    AddChild(sprite, 0, 0, {"gg"});
    EXPECT_EQ(RenderRows()[0], ".g....");
}

// The inner sprite's mask selects between the inner composition and the outer one (r). The outer
// mask then cuts column 3 back to the background.
TEST_F(SpriteDraw, NestedMaskedSpritesEachMaskTheirOwnSubtree) {
    TSprite& outer = Add(0, 0, {"rrrr", "rrrr"});
    outer.LoadMask(0, Image({"wwwk", "wwwk"}));
    TSprite& inner = AddChild(outer, 1, 0, {"ggg", "ggg"});
    inner.LoadMask(0, Image({"wkw", "kww"}));
    AddChild(inner, 0, 1, {"bbb"});
    EXPECT_EQ(RenderRows(), (Picture{"rgr...", "rrb...", "......", "......"}));
}

// With clNone the previous red buffer is kept and the sprite is drawn over it. A colour fills the
// buffer again.
TEST_F(SpriteDraw, ViewColourNoneLeavesTheBufferAsItWas) {
    view->SetColor(ColorOf(kRed));
    view->Render();
    view->SetColor(clNone);
    Add(0, 0, {"g"});
    EXPECT_EQ(RenderRows()[0], "grrrrr");
    view->SetColor(clBlack);
    EXPECT_EQ(RenderRows()[1], "kkkkkk");
}

// Positions, sizes, scrolls and frame indices at the int limits. None of these sprites may draw a
// pixel into the view or be hit at (0, 0); the scroll of kMin plus a width of kMax ends the
// content at -1.
TEST_F(SpriteDraw, ExtremePositionsAndFramesDrawSafely) {
    constexpr int kMax = 2147483647;
    constexpr int kMin = -kMax - 1;
    TSprite& far = Add(kMax, kMax, {"rr"});
    far.SetWidth(kMax);
    AddChild(far, kMin, kMin, {"g"}).SetWidth(kMax);
    TSprite& scrolled = Add(0, 0, {"bb"});
    scrolled.SetScrollX(kMin);
    scrolled.SetStretch(true);
    scrolled.SetWidth(kMax);
    TSprite& odd = Add(0, 1, {"yy"});
    odd.SetCurrentFrame(kMax);
    odd.SetTransparent(true);
    TSprite& masked = Add(0, 2, {"cc"});
    masked.LoadMask(0, Image({"ww"}));
    masked.SingleMask = true;
    masked.SetCurrentFrame(kMin);
    AddChild(masked, kMax, 0, {"m"});
    EXPECT_EQ(RenderRows(), (Picture{"......", "......", "......", "......"}));
    bool hotSpot = false;
    TColor color = 0;
    EXPECT_EQ(view->SpriteAt(0, 0, hotSpot, color), nullptr);
}

// Resizing the view to 3 x 2 resizes the back buffer to match.
TEST_F(SpriteDraw, BackBufferFollowsTheViewSize) {
    view->SetBounds(0, 0, 3, 2);
    Add(1, 0, {"r"});
    EXPECT_EQ(RenderRows(), (Picture{".r.", "..."}));
}

} // namespace
