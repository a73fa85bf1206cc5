// The drawing, hit test and animation stepping compared with plain models on
// random scenes. The models do everything the slow, obvious way: each composed
// sprite gets bitmaps of its own (a copy of what lies behind, the mask laid out
// at the sprite's size), candidates are collected into a list and examined back
// to front, and an animation is stepped one step at a time. The implementation
// draws without temporary bitmaps and skips whole animation cycles; it must give
// the same pixels, the same sprite and the same steps.

#include "PresentationTestKit.h"

#include "framework/BitmapOps.h"
#include "presentation/Animation.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace gsp;
using namespace gsp::testkit;

namespace {

// ---- Drawing model ---------------------------------------------------------

// A Width x Height copy of Src whose (0, 0) is Src's (Left, Top); pixels
// outside Src are black (they are never copied back).
TBitmap CopyOut(const TBitmap& src, int left, int top, int width, int height) {
    TBitmap copy(width, height);
    // Drawing Src at (-Left, -Top) puts Src's (Left, Top) at the copy's (0, 0). For example, Left
    // 2 maps Src x 2 to copy x 0.
    CopyRect(copy, -left, -top, src, BitmapRect(src));
    return copy;
}

// Declared first because ModelDraw and ModelDrawChildren call each other.
void ModelDraw(const TSprite& sprite, TBitmap& target, int originX, int originY, int shownPage);

// Searches for z 0, 1, 2, ... and stops at the first missing value, so it relies on the children's
// z-orders being contiguous. Each child is drawn into the parent's own bitmap at origin (0, 0) on
// page 0.
void ModelDrawChildren(const TSprite& sprite, TBitmap& target) {
    for (int z = 0;; ++z) {
        const TSprite* found = nullptr;
        for (int i = 0; i < sprite.ChildCount() && found == nullptr; ++i) {
            if (sprite.Children(i).ZOrder() == z) {
                found = &sprite.Children(i);
            }
        }
        if (found == nullptr) {
            return;
        }
        ModelDraw(*found, target, 0, 0, 0);
    }
}

void ModelDraw(const TSprite& sprite, TBitmap& target, int originX, int originY, int shownPage) {
    if (!sprite.Visible() || sprite.Page() != shownPage) {
        return;
    }
    // SingleMask makes mask 0 serve every frame; otherwise the mask has the current frame's index.
    const int maskIndex = sprite.SingleMask ? 0 : sprite.CurrentFrame();
    const bool hasFrame = sprite.CurrentFrame() >= 0 && sprite.CurrentFrame() < sprite.FrameCount();
    const bool hasMask = maskIndex >= 0 && maskIndex < sprite.MaskCount();
    const bool scrolled = sprite.ScrollX() != 0 || sprite.ScrollY() != 0;
    const bool hasChildren = sprite.ChildCount() > 0;
    // No frame, no child and no colour leave nothing to draw, not even a masked nothing.
    if (!hasFrame && !hasChildren && sprite.Color() == clNone) {
        return;
    }
    const int left = originX + sprite.Left();
    const int top = originY + sprite.Top();
    const int width = sprite.Width();
    const int height = sprite.Height();
    const TRect r{left, top, left + width, top + height};
    const int fw = sprite.FrameWidth();
    const int fh = sprite.FrameHeight();
    // The content rectangle, relative to R.
    const TRect content{sprite.ScrollX(), sprite.ScrollY(),
                        sprite.ScrollX() + (sprite.Stretch() ? width : fw),
                        sprite.ScrollY() + (sprite.Stretch() ? height : fh)};
    const TRect cell = hasFrame ? sprite.FrameCell(sprite.CurrentFrame()) : TRect{};
    const TBitmap& strip = sprite.Strip();

    // Plain opaque sprite: direct copy, cropped to the smaller of cell and rectangle, so a wider
    // rectangle shows the background.
    if (!hasMask && !sprite.Transparent() && hasFrame && !hasChildren && !scrolled) {
        if (sprite.Stretch()) {
            StretchRect(target, r, strip, cell);
        } else {
            CopyRect(target, left, top, strip,
                     TRect{cell.Left, cell.Top, cell.Left + std::min(fw, width),
                           cell.Top + std::min(fh, height)});
        }
        return;
    }
    // Every path below needs a width x height bitmap; an empty rectangle draws nothing.
    if (width <= 0 || height <= 0) {
        return;
    }
    // Copy of what lies behind the rectangle, so keyed, uncovered or masked pixels keep the
    // background.
    TBitmap t = CopyOut(target, left, top, width, height);
    if (sprite.Transparent()) {
        if (hasFrame) {
            // The key is the cell's bottom-left pixel. The sprite's colour is never used here.
            TransparentStretch(t, content, strip, cell, strip.Pixel(cell.Left, cell.Bottom - 1),
                               BitmapRect(t));
        }
        ModelDrawChildren(sprite, t);
    } else if (hasMask) {
        if (!hasFrame && !hasChildren) {
            return;
        }
        if (hasFrame) {
            StretchRect(t, content, strip, cell);
        }
        ModelDrawChildren(sprite, t);
        // b is a second copy of the background and m is the mask laid out like the frame. Per
        // pixel, white takes the composition t and black keeps b.
        TBitmap b = CopyOut(target, left, top, width, height);
        TBitmap m(width, height);
        StretchRect(m, content, strip, sprite.MaskCell(maskIndex));
        // Only pixels inside the content are blended; the rest of the rectangle keeps the
        // background, hiding any child there.
        const TRect inside = IntersectRect(content, BitmapRect(b));
        for (int y = inside.Top; y < inside.Bottom; ++y) {
            for (int x = inside.Left; x < inside.Right; ++x) {
                b.SetPixel(x, y,
                           (b.Pixel(x, y) & ~m.Pixel(x, y)) | (t.Pixel(x, y) & m.Pixel(x, y)));
            }
        }
        // The blended result replaces t, so it is what gets copied back below.
        t = std::move(b);
    } else {
        // Opaque with children or scroll: the frame, or else the colour, fills the content, and
        // children are drawn on top.
        if (hasFrame) {
            StretchRect(t, content, strip, cell);
        } else if (sprite.Color() != clNone) {
            FillRect(t, content, ColorToPixel(sprite.Color()));
        }
        ModelDrawChildren(sprite, t);
    }
    CopyRect(target, left, top, t, BitmapRect(t));
}

// ---- Hit-test model --------------------------------------------------------

struct TCandidate {
    // S is the sprite's full rectangle in view coordinates, not cut by any clip.
    const TSprite* Sprite;
    TRect S;
};

// Depth first, parents before children and siblings by ascending z-order. The list is therefore in
// drawing order, and its last entry is the topmost sprite. The clip narrows to each sprite's
// visible part, so children are only collected where the point is inside every ancestor.
void Collect(const TSpriteList& list, int originX, int originY, const TRect& clip, int x, int y,
             int page, std::vector<TCandidate>& out) {
    for (const TSprite* sprite : list.ByZOrder()) {
        if (!sprite->Visible() || sprite->Page() != page) {
            continue;
        }
        const TRect s{originX + sprite->Left(), originY + sprite->Top(),
                      originX + sprite->Left() + sprite->Width(),
                      originY + sprite->Top() + sprite->Height()};
        const TRect v = IntersectRect(s, clip);
        if (IsEmptyRect(v) || !v.Contains(x, y)) {
            continue;
        }
        out.push_back({sprite, s});
        // Children are shown on page 0 only, and so are hit there only.
        Collect(sprite->ChildList(), s.Left, s.Top, v, x, y, 0, out);
    }
}

// Local cell coordinate along one axis, scaled when stretched. The scaling
// rounds down, as the drawing does, so that a point left of or above a masked
// ancestor's content stays outside it.
int Local(int offset, const TSprite& sprite, bool horizontal) {
    const int extent = horizontal ? sprite.Width() : sprite.Height();
    const int cellExtent = horizontal ? sprite.FrameWidth() : sprite.FrameHeight();
    if (sprite.Stretch() && extent != 0) {
        const std::int64_t product = std::int64_t{offset} * cellExtent;
        std::int64_t scaled = product / extent;
        // Division truncates toward zero; a nonzero remainder with mixed signs needs one less.
        // Example: offset -1, cell 2, extent 4: product -2, -2/4 is 0, corrected to -1.
        if (scaled * extent != product && (product < 0) != (extent < 0)) {
            --scaled;
        }
        return static_cast<int>(scaled);
    }
    return offset;
}

// Points outside the cell count as black. Only the low 24 bits are compared with white.
bool MaskWhite(const TSprite& sprite, int mask, int lx, int ly) {
    return lx >= 0 && ly >= 0 && lx < sprite.FrameWidth() && ly < sprite.FrameHeight() &&
           (sprite.Strip().Pixel(sprite.MaskCell(mask).Left + lx, sprite.MaskCell(mask).Top + ly) &
            0xFFFFFF) == 0xFFFFFF;
}

// Both outputs are reset first, so a miss or a sprite without a map reports no hotspot.
const TSprite* ModelSpriteAt(const TSpriteView& view, int x, int y, bool& hotSpot,
                             TColor& hotSpotColor) {
    hotSpot = false;
    hotSpotColor = 0;
    std::vector<TCandidate> candidates;
    Collect(view.SpriteList(), 0, 0, TRect{0, 0, view.Width(), view.Height()}, x, y,
            view.PageToShow(), candidates);
    // Walks the candidates from last to first, so the topmost sprite containing the point wins.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const TSprite& sprite = *it->Sprite;
        const TRect& s = it->S;
        // The content rectangle in view coordinates, built the same way as in ModelDraw.
        const TRect a{
            s.Left + sprite.ScrollX(), s.Top + sprite.ScrollY(),
            s.Left + sprite.ScrollX() + (sprite.Stretch() ? sprite.Width() : sprite.FrameWidth()),
            s.Top + sprite.ScrollY() + (sprite.Stretch() ? sprite.Height() : sprite.FrameHeight())};
        if (!a.Contains(x, y)) {
            continue;
        }
        const int lx = Local(x - a.Left, sprite, true);
        const int ly = Local(y - a.Top, sprite, false);
        const int mask = sprite.SingleMask ? 0 : sprite.CurrentFrame();
        // A valid mask decides the hit on its own, and the transparent key is only checked when
        // there is none.
        if (mask >= 0 && mask < sprite.MaskCount()) {
            if (!MaskWhite(sprite, mask, lx, ly)) {
                continue;
            }
        } else if (sprite.Transparent()) {
            // A transparent sprite without a valid frame shows only its children.
            if (!sprite.HasFrame() || lx >= sprite.FrameWidth() || ly >= sprite.FrameHeight()) {
                continue;
            }
            const TRect cell = sprite.FrameCell(sprite.CurrentFrame());
            // Pixels matching the frame's bottom-left key in their low 24 bits are see-through and
            // not hit.
            if ((sprite.Strip().Pixel(cell.Left + lx, cell.Top + ly) & 0xFFFFFF) ==
                (sprite.Strip().Pixel(cell.Left, cell.Bottom - 1) & 0xFFFFFF)) {
                continue;
            }
        }
        // Ancestors, outermost first.
        std::vector<const TSprite*> ancestors;
        for (const TSprite* p = sprite.Parent(); p != nullptr; p = p->Parent()) {
            ancestors.insert(ancestors.begin(), p);
        }
        bool rejected = false;
        int absLeft = 0;
        int absTop = 0;
        for (const TSprite* ancestor : ancestors) {
            absLeft += ancestor->Left();
            absTop += ancestor->Top();
            const int m = ancestor->SingleMask ? 0 : ancestor->CurrentFrame();
            if (m >= 0 && m < ancestor->MaskCount() &&
                !MaskWhite(*ancestor, m, Local(x - absLeft - ancestor->ScrollX(), *ancestor, true),
                           Local(y - absTop - ancestor->ScrollY(), *ancestor, false))) {
                rejected = true;
            }
        }
        if (rejected) {
            continue;
        }
        // A point on the sprite but outside the map's cell still returns the sprite, only without
        // a hotspot.
        const int h = sprite.SingleHotSpot ? 0 : sprite.CurrentFrame();
        if (h >= 0 && h < sprite.HotSpotCount()) {
            const int hx = Local(x - s.Left - sprite.ScrollX(), sprite, true);
            const int hy = Local(y - s.Top - sprite.ScrollY(), sprite, false);
            if (hx >= 0 && hy >= 0 && hx < sprite.FrameWidth() && hy < sprite.FrameHeight()) {
                hotSpot = true;
                const TRect cell = sprite.HotSpotCell(h);
                hotSpotColor =
                    PixelToColor(sprite.Strip().Pixel(cell.Left + hx, cell.Top + hy) & 0xFFFFFF);
            }
        }
        return &sprite;
    }
    return nullptr;
}

// ---- Animation model -------------------------------------------------------

// Playback state of a sprite, stepped one step at a time.
struct TModelPlayback {
    bool Playing = true;
    std::int64_t FrameStartTime = 0;
    int Position = 0;
    int Direction = 1;
    bool PassedEnd = false;

    void Update(const TAnimation& animation, std::int64_t now) {
        if (!Playing) {
            return;
        }
        const int count = animation.StepCount();
        std::int64_t elapsed = now - FrameStartTime;
        int p = Position;
        // Strictly less: elapsed time equal to the delay stays on the step. Each pass consumes one
        // step's delay and moves FrameStartTime to the next step's start.
        while (animation.StepDelay(p) < elapsed) {
            FrameStartTime += animation.StepDelay(p);
            elapsed -= animation.StepDelay(p);
            p += Direction;
            const bool turnsBack = animation.Mode() == TAnimationMode::Backward ||
                                   animation.Mode() == TAnimationMode::PingPong;
            // At the end, None stops on the last step. Forward restarts at LoopStart. Backward and
            // PingPong turn round to count-2, or count-1 when count-2 would fall below LoopStart
            // or 0.
            if (p >= count) {
                if (animation.Mode() == TAnimationMode::None) {
                    p = count - 1;
                    Playing = false;
                    break;
                }
                PassedEnd = true;
                if (animation.Mode() == TAnimationMode::Forward) {
                    p = animation.LoopStart();
                } else {
                    Direction = -1;
                    p = count - 1;
                    if (count - 2 >= 0 && count - 2 >= animation.LoopStart()) {
                        p = count - 2;
                    }
                }
            } else if (PassedEnd && turnsBack && p < animation.LoopStart()) {
                if (animation.Mode() == TAnimationMode::Backward) {
                    p = count - 1;
                    Direction = -1;
                } else {
                    Direction = 1;
                    p = p + 1;
                    if (count > p + 1) {
                        p = p + 1;
                    }
                }
            }
        }
        Position = p;
    }
};

// ---- Random scenes ---------------------------------------------------------

class SpriteModel : public ViewTest {
protected:
    // Scenes use a 12 x 9 view on grey.
    SpriteModel() { SizeView(12, 9, ColorOf(kGrey)); }

    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    // Percent chance: true on percent of the 100 equally likely draws.
    bool Chance(int percent) { return Random(1, 100) <= percent; }

    // Each pixel takes a uniformly picked letter, so a repeated letter such as the w in "kww"
    // comes up twice as often.
    TBitmap RandomImage(int width, int height, const std::string& letters) {
        TBitmap image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.SetPixel(x, y,
                               PixelOf(letters[static_cast<std::size_t>(
                                   Random(0, static_cast<int>(letters.size()) - 1))]));
            }
        }
        return image;
    }

    // Random cell of 1..4 per side and 0..2 frames, so some sprites have no frame. Mask count is
    // drawn independently of frames, and sizes from -1 cover empty and negative rectangles.
    void Fill(TSprite& sprite, int depth) {
        const int fw = Random(1, 4);
        const int fh = Random(1, 4);
        const int frames = Random(0, 2);
        for (int i = 0; i < frames; ++i) {
            sprite.LoadFrame(i, RandomImage(fw, fh, "rgbyc"));
        }
        if (Chance(40)) {
            const int masks = Random(1, 2);
            for (int i = 0; i < masks; ++i) {
                sprite.LoadMask(i, RandomImage(fw, fh, "kww"));
            }
        }
        if (Chance(30)) {
            sprite.LoadHotSpot(0, RandomImage(fw, fh, "ym"));
        }
        sprite.SetLeft(Random(-3, 9));
        sprite.SetTop(Random(-3, 7));
        sprite.SetWidth(Random(-1, 7));
        sprite.SetHeight(Random(-1, 6));
        sprite.SetStretch(Chance(30));
        sprite.SetTransparent(Chance(25));
        sprite.SingleMask = Chance(30);
        sprite.SingleHotSpot = Chance(30);
        if (Chance(30)) {
            sprite.SetScrollX(Random(-2, 2));
            sprite.SetScrollY(Random(-2, 2));
        }
        // -1 and frames are both out of range, so invalid frame indices on each side occur.
        sprite.SetCurrentFrame(Random(-1, frames));
        sprite.SetColor(Chance(30) ? clNone : ColorOf(PixelOf("rgbcmk"[Random(0, 5)])));
        sprite.SetVisible(!Chance(10));
        if (Chance(10)) {
            sprite.SetPage(1);
        }
        // Recursion stops below depth 3, so a scene has at most four levels of sprites.
        if (depth < 3) {
            const int children = Chance(50) ? Random(1, 3) : 0;
            for (int i = 0; i < children; ++i) {
                Fill(sprite.AddChild(), depth + 1);
            }
            if (children > 1) {
                // Moving the first child shuffles the siblings' z-orders, so index and drawing
                // order differ.
                sprite.Children(0).SetZOrder(Random(0, children - 1));
            }
        }
    }

    // Prints the sprite tree, indented by depth, for the failure messages.
    std::string Describe(const TSpriteList& list, int depth = 0) {
        std::ostringstream out;
        for (int i = 0; i < list.Count(); ++i) {
            const TSprite& s = list.At(i);
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "z" << s.ZOrder()
                << " at " << s.Left() << "," << s.Top() << " size " << s.Width() << "x"
                << s.Height() << " cell " << s.FrameWidth() << "x" << s.FrameHeight() << " frames "
                << s.FrameCount() << " masks " << s.MaskCount() << " frame " << s.CurrentFrame()
                << (s.Stretch() ? " stretch" : "") << (s.Transparent() ? " transparent" : "")
                << (s.SingleMask ? " singlemask" : "") << " scroll " << s.ScrollX() << ","
                << s.ScrollY() << "\n"
                << Describe(s.ChildList(), depth + 1);
        }
        return out.str();
    }

    // Fixed seed, so each run builds the same scenes and a failing scene number can be repeated.
    std::mt19937 rng{20240611};
};

TEST_F(SpriteModel, DrawingGivesThePixelsOfTheComposition) {
    for (int scene = 0; scene < 1500; ++scene) {
        // A new view per scene. When its colour is clNone, the expected bitmap keeps its initial
        // pixels, which the fresh back buffer must match.
        view = std::make_unique<TSpriteView>(form.get());
        SizeView(12, 9, Chance(20) ? clNone : ColorOf(kGrey));
        const int count = Random(1, 4);
        for (int i = 0; i < count; ++i) {
            Fill(view->AddSprite(), 0);
        }
        view->Render();
        TBitmap expected(12, 9);
        if (view->Color() != clNone) {
            FillRect(expected, BitmapRect(expected), ColorToPixel(view->Color()));
        }
        // Top-level sprites are drawn back to front at origin (0, 0) for the shown page, as the
        // view draws them.
        for (const TSprite* sprite : view->SpriteList().ByZOrder()) {
            ModelDraw(*sprite, expected, 0, 0, view->PageToShow());
        }
        ASSERT_EQ(Rows(view->BackBuffer()), Rows(expected)) << "scene " << scene << "\n"
                                                            << Describe(view->SpriteList());
    }
}

TEST_F(SpriteModel, HitTestFindsTheSpriteOfTheCandidateList) {
    for (int scene = 0; scene < 1500; ++scene) {
        view = std::make_unique<TSpriteView>(form.get());
        SizeView(12, 9);
        const int count = Random(1, 4);
        for (int i = 0; i < count; ++i) {
            Fill(view->AddSprite(), 0);
        }
        // The grid reaches one pixel past each edge, so points outside the view must miss too.
        for (int y = -1; y <= 9; ++y) {
            for (int x = -1; x <= 12; ++x) {
                bool hot = false;
                TColor color = 0;
                bool modelHot = false;
                TColor modelColor = 0;
                const TSprite* got = view->SpriteAt(x, y, hot, color);
                const TSprite* expected = ModelSpriteAt(*view, x, y, modelHot, modelColor);
                ASSERT_EQ(got, expected) << "scene " << scene << " at " << x << "," << y << "\n"
                                         << Describe(view->SpriteList());
                ASSERT_EQ(hot, modelHot) << "scene " << scene << " at " << x << "," << y;
                ASSERT_EQ(color, modelColor) << "scene " << scene << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SpriteModel, AnimationShowsTheStepOfStepByStepPlayback) {
    for (int round = 0; round < 3000; ++round) {
        auto animation = std::make_unique<TAnimation>();
        const int steps = Random(1, 6);
        for (int i = 0; i < steps; ++i) {
            // Each step gets a frame of 0..9 and a delay of 1..60.
            animation->AddStep(Random(0, 9), Random(1, 60));
        }
        animation->SetMode(static_cast<TAnimationMode>(Random(0, 3)));
        animation->SetLoopStart(Random(0, steps - 1));
        TSprite& sprite = view->AddSprite();
        sprite.SetAnimation(animation.get());
        // The model starts its first step at the same master clock time as the sprite.
        const std::int64_t start = view->MasterClockTime();
        sprite.Play();
        TModelPlayback model;
        model.FrameStartTime = start;
        std::int64_t now = start;
        for (int update = 0; update < 40; ++update) {
            // Mostly small jumps; one in ten jumps up to 5000, which passes many whole cycles at
            // once.
            now += Chance(10) ? Random(0, 5000) : Random(0, 50);
            sprite.UpdateAnimation(now);
            model.Update(*animation, now);
            ASSERT_EQ(sprite.Position(), model.Position)
                << "round " << round << " mode " << static_cast<int>(animation->Mode()) << " loop "
                << animation->LoopStart() << " steps " << steps << " at " << now;
            ASSERT_EQ(sprite.Playing(), model.Playing) << "round " << round;
            ASSERT_EQ(sprite.CurrentFrame(), animation->StepFrame(model.Position));
            // The next frame time must be the start of the current step plus that step's delay.
            ASSERT_EQ(sprite.NextFrameTime(),
                      model.FrameStartTime + animation->StepDelay(model.Position))
                << "round " << round;
        }
        // The animation is freed at the end of the round, so the sprite is detached from it first.
        // The sprites themselves stay in the view.
        sprite.SetAnimation(nullptr);
    }
}

} // namespace
