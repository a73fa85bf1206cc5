// The view's frame timer, rendering, presenting and master clock.

#include "PresentationTestKit.h"

#include "framework/BitmapFont.h"
#include "framework/Timer.h"
#include "presentation/Animation.h"

#include <gtest/gtest.h>

using namespace gsp;
using namespace gsp::testkit;

namespace {

class SpriteViewTiming : public ViewTest {
protected:
    // Times (on the backend's clock) of the renders between now and End.
    std::vector<std::int64_t> RendersUntil(std::int64_t end) {
        std::vector<std::int64_t> renders;
        std::int64_t last = view->FrameTime();
        while (backend.NextDue() >= 0 && backend.NextDue() <= end) {
            backend.AdvanceTo(backend.NextDue());
            if (view->FrameTime() != last) {
                last = view->FrameTime();
                renders.push_back(last);
            }
        }
        backend.AdvanceTo(end);
        return renders;
    }
};

TEST_F(SpriteViewTiming, FrameIntervalFollowsFramesPerSecond) {
    struct Case {
        int Fps;
        std::uint32_t Interval;
    };
    for (const Case& c : {Case{25, 40}, Case{3000, 1}, Case{7, 142}, Case{1, 1000}}) {
        TSpriteView fresh(nullptr);
        fresh.SetFramesPerSecond(c.Fps);
        fresh.SetActive(true);
        fresh.Tick();
        EXPECT_EQ(fresh.FrameTimer().Interval(), c.Interval) << c.Fps;
    }
}

TEST_F(SpriteViewTiming, OnlyAnActiveViewTicks) {
    EXPECT_FALSE(view->FrameTimer().Enabled());
    EXPECT_EQ(backend.NextDue(), -1);
    view->SetActive(true);
    EXPECT_EQ(backend.NextDue(), 40);
    view->SetFramesPerSecond(0);
    EXPECT_EQ(backend.NextDue(), -1);
    view->SetFramesPerSecond(50);
    EXPECT_EQ(backend.NextDue(), 20);
    view->SetActive(false);
    EXPECT_EQ(backend.NextDue(), -1);
}

TEST_F(SpriteViewTiming, AnIdleViewRendersNothing) {
    view->SetActive(true);
    TSprite& sprite = view->AddSprite();
    EXPECT_EQ(RendersUntil(400), (std::vector<std::int64_t>{40}));
    EXPECT_EQ(backend.Presents, 1);

    sprite.SetLeft(5);
    EXPECT_EQ(RendersUntil(800), (std::vector<std::int64_t>{440}));
    EXPECT_EQ(backend.Presents, 2);
    // A setter that changes nothing asks for nothing.
    sprite.SetLeft(5);
    EXPECT_EQ(RendersUntil(1200), (std::vector<std::int64_t>{}));
}

TEST_F(SpriteViewTiming, AnIdleViewsFrameTimerSleepsUntilTheNextChange) {
    view->SetActive(true);
    TSprite& sprite = view->AddSprite();
    backend.AdvanceTo(40); // the first frame
    EXPECT_FALSE(view->FrameTimer().Enabled());
    EXPECT_EQ(backend.NextDue(), -1); // no work at all while nothing changes

    backend.AdvanceTo(1000);
    sprite.SetTop(3); // a change wakes it for one interval
    EXPECT_EQ(backend.NextDue(), 1040);
    EXPECT_EQ(RendersUntil(2000), (std::vector<std::int64_t>{1040}));
    EXPECT_EQ(backend.NextDue(), -1);

    // A change made while the view is inactive does not wake it.
    view->SetActive(false);
    sprite.SetTop(4);
    EXPECT_EQ(backend.NextDue(), -1);
}

TEST_F(SpriteViewTiming, AnimationsRenderEveryTickUntilTheyStop) {
    auto animation = std::make_unique<TAnimation>();
    animation->AddStep(0, 100);
    animation->AddStep(1, 100);
    TSprite& sprite = view->AddSprite();
    sprite.SetAnimation(animation.get());
    sprite.Play();
    view->SetActive(true);
    // Mode none: the render at 240 passes the last step and stops the animation;
    // nothing renders after it.
    EXPECT_EQ(RendersUntil(600), (std::vector<std::int64_t>{40, 80, 120, 160, 200, 240}));
    EXPECT_FALSE(sprite.Playing());
    EXPECT_EQ(sprite.CurrentFrame(), 1);
}

TEST_F(SpriteViewTiming, LooseFrameRateBringsTheTickForward) {
    auto animation = std::make_unique<TAnimation>();
    animation->SetMode(TAnimationMode::Forward);
    animation->AddStep(0, 45);
    animation->AddStep(1, 45);
    TSprite& sprite = view->AddSprite();
    sprite.SetAnimation(animation.get());
    sprite.Play();
    view->SetActive(true);
    backend.AdvanceTo(40);
    EXPECT_EQ(backend.NextDue(), 80); // strict: the frame due at 45 waits for 80

    view->StrictFrameRate = false;
    backend.AdvanceTo(80); // frame 1 began at 45 and is due to end at 90
    EXPECT_EQ(backend.NextDue(), 90);
    backend.AdvanceTo(90); // exactly at the end: not yet past it
    EXPECT_EQ(sprite.CurrentFrame(), 1);
    EXPECT_EQ(backend.NextDue(), 91); // overdue frames tick after 1 ms
    backend.AdvanceTo(91);
    EXPECT_EQ(sprite.CurrentFrame(), 0);
}

TEST_F(SpriteViewTiming, TweensRenderUntilTheyEnd) {
    TSprite& sprite = view->AddSprite();
    view->SetActive(true);
    backend.AdvanceTo(40);
    sprite.MoveTo(100, 0, 0, 0, view->MasterClockTime() + 100, true, false);
    EXPECT_EQ(RendersUntil(400), (std::vector<std::int64_t>{80, 120, 160}));
    EXPECT_EQ(sprite.Left(), 100);
}

TEST_F(SpriteViewTiming, PaintPresentsTheLastFrameAtTheViewsPlace) {
    view->SetBounds(2, 1, 3, 2);
    view->SetColor(ColorOf(kRed));
    view->SetActive(true);
    backend.AdvanceTo(40);
    EXPECT_EQ(Rows(form->Surface())[0].substr(0, 6), "kkkkkk");
    EXPECT_EQ(Rows(form->Surface())[1].substr(0, 6), "kkrrrk");
    EXPECT_EQ(Rows(form->Surface())[3].substr(0, 6), "kkkkkk");

    // Paint never renders: a change is seen only after the next render.
    view->SetColor(ColorOf(kGreen));
    view->Paint();
    EXPECT_EQ(form->Surface().Pixel(2, 1), kRed);
    backend.AdvanceTo(80);
    EXPECT_EQ(form->Surface().Pixel(2, 1), kGreen);

    // Moving the view presents again at the next tick, without a render.
    const std::int64_t rendered = view->FrameTime();
    const int presents = backend.Presents;
    view->SetBounds(0, 0, 3, 2);
    backend.AdvanceTo(120);
    EXPECT_EQ(view->FrameTime(), rendered);
    EXPECT_EQ(backend.Presents, presents + 1);
    EXPECT_EQ(form->Surface().Pixel(0, 0), kGreen);

    // A hidden view presents nothing.
    view->SetVisible(false);
    view->SetColor(ColorOf(kBlue));
    backend.AdvanceTo(160);
    EXPECT_EQ(form->Surface().Pixel(0, 0), kGreen);
}

TEST_F(SpriteViewTiming, ResizingRendersAtTheNewSize) {
    view->SetActive(true);
    backend.AdvanceTo(40);
    view->SetBounds(0, 0, 10, 7);
    backend.AdvanceTo(80);
    EXPECT_EQ(view->BackBuffer().Width(), 10);
    EXPECT_EQ(view->BackBuffer().Height(), 7);
}

TEST_F(SpriteViewTiming, MasterClockTextEndsAtTheBottomRightPixel) {
    backend.AdvanceTo(1234);
    TSpriteView clockView(nullptr); // its clock starts now
    clockView.ShowMasterClock = true;
    backend.AdvanceTo(1234 + 56789);
    clockView.Render();
    const TBitmap& frame = clockView.BackBuffer();
    const int width = TextWidth("56789");
    const int height = TextHeight("56789");
    EXPECT_EQ(frame.Pixel(255, 255), kWhite); // the text's background
    EXPECT_EQ(frame.Pixel(256 - width, 256 - height), kWhite);
    EXPECT_EQ(frame.Pixel(255 - width, 255), kBlack);
    EXPECT_EQ(frame.Pixel(255, 255 - height), kBlack);

    // The box holds exactly the text as the font draws it.
    TBitmap expected(width, height);
    TextOut(expected, 0, 0, "56789", kBlack, kWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(frame.Pixel(256 - width + x, 256 - height + y), expected.Pixel(x, y));
        }
    }
}

} // namespace
