// Frame animation and timed movement on the virtual clock.

#include "PresentationTestKit.h"

#include "framework/Timer.h"
#include "presentation/Animation.h"

#include <gtest/gtest.h>

using namespace gsp;
using namespace gsp::testkit;

namespace {

// An animation whose step i shows frame 10 + i, so that frames and steps differ.
std::unique_ptr<TAnimation> MakeAnimation(TAnimationMode mode, int loopStart,
                                          const std::vector<int>& delays) {
    // Steps are added in order, so step i gets delays[i].
    auto animation = std::make_unique<TAnimation>();
    animation->SetMode(mode);
    animation->SetLoopStart(loopStart);
    for (std::size_t i = 0; i < delays.size(); ++i) {
        animation->AddStep(10 + static_cast<int>(i), delays[i]);
    }
    return animation;
}

// The view and backend come from ViewTest; backend drives the virtual clock the view renders on.
class Animation : public ViewTest {
protected:
    // The sprite belongs to the view, so the returned reference stays valid as long as the view
    // does.
    TSprite& PlayOnNewSprite(TAnimation& animation) {
        TSprite& sprite = view->AddSprite();
        sprite.SetAnimation(&animation);
        sprite.Play();
        return sprite;
    }
    // Steps shown by updates at 101, 201, 301, ... ms (one step each, delays 100).
    static std::vector<int> Steps(TSprite& sprite, int updates) {
        // The first entry is the step before any update.
        std::vector<int> steps{sprite.Position()};
        for (int i = 1; i < updates; ++i) {
            sprite.UpdateAnimation(i * 100 + 1);
            steps.push_back(sprite.Position());
            // Each step shows frame 10 + step, which checks that the frame follows the step.
            EXPECT_EQ(sprite.CurrentFrame(), 10 + sprite.Position());
        }
        return steps;
    }
};

TEST(AnimationSteps, StepCountAndIndexedAccess) {
    TAnimation animation;
    animation.SetStepCount(1);
    animation.SetStepFrame(0, 7);
    animation.SetStepCount(3);
    EXPECT_EQ(animation.StepFrame(2), 7); // new steps repeat the frame before
    // A step added by SetStepCount gets a delay of 250.
    EXPECT_EQ(animation.StepDelay(2), 250);
    // A negative count is clamped to an empty animation.
    animation.SetStepCount(-1);
    EXPECT_EQ(animation.StepCount(), 0);
    animation.SetStepCount(1);
    // After the clear, a regrown step starts at frame 0 rather than the old 7.
    EXPECT_EQ(animation.StepFrame(0), 0);
    EXPECT_THROW(animation.StepFrame(1), EFrameIndexOutOfBounds);
    EXPECT_THROW(animation.SetStepDelay(-1, 5), EFrameIndexOutOfBounds);
    // The message is read from the thrown Exception, which EXPECT_THROW cannot check.
    try {
        animation.StepDelay(4);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Animation frame index out of bounds");
    }
}

TEST_F(Animation, FramesAdvanceOnTheRendersOfTheFrameTimer) {
    // Two 100 ms steps, forward, rendered every 40 ms by the view's own timer.
    auto animation = MakeAnimation(TAnimationMode::Forward, 0, {100, 100});
    TSprite& sprite = PlayOnNewSprite(*animation);
    view->SetActive(true);
    std::vector<std::pair<int, int>> seen; // (time, frame) after each render
    for (int t = 40; t <= 280; t += 40) {
        backend.AdvanceTo(t);
        EXPECT_EQ(view->FrameTime(), t);
        seen.emplace_back(t, sprite.CurrentFrame());
    }
    // A step ends only once more than 100 ms have passed. The first render after 100, at 120,
    // shows frame 11. At 200 the second step has not yet exceeded its delay, so frame 10 comes
    // back only at 240.
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, int>>{
                  {40, 10}, {80, 10}, {120, 11}, {160, 11}, {200, 11}, {240, 10}, {280, 10}}));
}

TEST_F(Animation, AStepEndsOnlyAfterMoreThanItsDelay) {
    auto animation = MakeAnimation(TAnimationMode::Forward, 0, {100, 100});
    TSprite& sprite = PlayOnNewSprite(*animation);
    // At exactly 100 the step has not yet exceeded its delay, so the position stays at 0.
    sprite.UpdateAnimation(100);
    EXPECT_EQ(sprite.Position(), 0);
    EXPECT_EQ(sprite.NextFrameTime(), 100);
    sprite.UpdateAnimation(101);
    EXPECT_EQ(sprite.Position(), 1);
    // The next step is due 100 after the scheduled end, at 200, not 100 after the late update at
    // 101.
    EXPECT_EQ(sprite.NextFrameTime(), 200); // lateness does not accumulate
}

TEST_F(Animation, PlayModesStepInTheirOrder) {
    struct Case {
        const char* Name;
        TAnimationMode Mode;
        int LoopStart;
        int Steps;
        std::vector<int> Expected;
    };
    // The tables show each mode's order. Backward plays 0..3 forward once, then loops 3, 2, 1 down
    // to the loop start. Ping-pong with loop start 1 turns at 1 and never returns to 0. A loop
    // start past the end stays on the last step. A negative loop start behaves like 0.
    const Case cases[] = {
        {"forward, loop 0", TAnimationMode::Forward, 0, 3, {0, 1, 2, 0, 1, 2, 0}},
        {"forward, loop 2", TAnimationMode::Forward, 2, 4, {0, 1, 2, 3, 2, 3, 2, 3}},
        {"ping-pong, loop 0", TAnimationMode::PingPong, 0, 4, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
        {"ping-pong, loop 1", TAnimationMode::PingPong, 1, 4, {0, 1, 2, 3, 2, 1, 2, 3, 2, 1}},
        {"backward, loop 1", TAnimationMode::Backward, 1, 4, {0, 1, 2, 3, 2, 1, 3, 2, 1, 3, 2, 1}},
        {"backward, loop 0", TAnimationMode::Backward, 0, 3, {0, 1, 2, 1, 0, 2, 1, 0, 2}},
        {"single step, forward", TAnimationMode::Forward, 0, 1, {0, 0, 0, 0}},
        {"single step, ping-pong", TAnimationMode::PingPong, 0, 1, {0, 0, 0, 0}},
        {"single step, backward", TAnimationMode::Backward, 0, 1, {0, 0, 0, 0}},
        {"two steps, ping-pong", TAnimationMode::PingPong, 0, 2, {0, 1, 0, 1, 0, 1}},
        {"loop start past the end", TAnimationMode::Forward, 9, 3, {0, 1, 2, 2, 2}},
        {"negative loop start", TAnimationMode::PingPong, -4, 3, {0, 1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        auto animation = MakeAnimation(c.Mode, c.LoopStart, std::vector<int>(c.Steps, 100));
        TSprite& sprite = PlayOnNewSprite(*animation);
        EXPECT_EQ(Steps(sprite, static_cast<int>(c.Expected.size())), c.Expected) << c.Name;
        // Every looping mode, even with one step, keeps playing.
        EXPECT_TRUE(sprite.Playing()) << c.Name;
    }
}

TEST_F(Animation, ModeNoneStopsOnTheLastStep) {
    auto animation = MakeAnimation(TAnimationMode::None, 0, {100, 100, 100});
    TSprite& sprite = PlayOnNewSprite(*animation);
    EXPECT_EQ(Steps(sprite, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(sprite.Playing());
    // A long jump past the end keeps the last step and ends playback.
    sprite.UpdateAnimation(10000);
    EXPECT_FALSE(sprite.Playing());
    EXPECT_EQ(sprite.Position(), 2);
    EXPECT_EQ(sprite.CurrentFrame(), 12);
}

TEST_F(Animation, PlayStartsOnlyANonEmptyAnimationAndOnlyOnce) {
    TAnimation empty;
    // An animation with no steps never starts playing.
    TSprite& sprite = PlayOnNewSprite(empty);
    EXPECT_FALSE(sprite.Playing());

    auto first = MakeAnimation(TAnimationMode::Forward, 0, {100, 100, 100});
    sprite.SetAnimation(first.get());
    sprite.Play();
    EXPECT_TRUE(sprite.Playing());
    EXPECT_EQ(sprite.CurrentFrame(), 0); // Play itself does not touch the frame
    // At 101 the first step has ended, so the sprite is at step 1 with the next step due at 200.
    sprite.UpdateAnimation(101);

    // Playing another animation while playing keeps position and timing.
    auto second = MakeAnimation(TAnimationMode::Forward, 0, {500, 500, 500});
    sprite.SetAnimation(second.get());
    sprite.Play();
    EXPECT_EQ(sprite.Position(), 1);
    // Switching animations while playing keeps step 1 and the due time of 200 from the first
    // animation.
    EXPECT_EQ(sprite.NextFrameTime(), 200);
    sprite.UpdateAnimation(201); // now timed by the second animation's 500 ms
    // At 201 the step has run 101 ms, short of the second animation's 500, so it stays at step 1.
    EXPECT_EQ(sprite.Position(), 1);

    // Once stopped, updates no longer change the step or the frame.
    sprite.Stop();
    sprite.UpdateAnimation(5000);
    EXPECT_EQ(sprite.Position(), 1);
    EXPECT_EQ(sprite.CurrentFrame(), 11);
}

TEST_F(Animation, ReplacingWithAShorterAnimationRestartsIt) {
    auto longer = MakeAnimation(TAnimationMode::Forward, 0, {100, 100, 100, 100});
    TSprite& sprite = PlayOnNewSprite(*longer);
    // 301 is past three 100 ms ends, so the sprite is at step 3, outside the 2-step animation that
    // replaces it.
    sprite.UpdateAnimation(301);
    ASSERT_EQ(sprite.Position(), 3);
    auto shorter = MakeAnimation(TAnimationMode::Forward, 0, {100, 100});
    sprite.SetAnimation(shorter.get());
    sprite.Play();
    EXPECT_NO_THROW(sprite.UpdateAnimation(350));
    // A position outside the new animation restarts at step 0, timed from this update: 350 + 100 =
    // 450.
    EXPECT_EQ(sprite.Position(), 0);
    EXPECT_EQ(sprite.NextFrameTime(), 450);

    // Emptying an animation under a playing sprite stops the sprite at its next update without
    // throwing.
    shorter->SetStepCount(0);
    EXPECT_NO_THROW(sprite.UpdateAnimation(400));
    EXPECT_FALSE(sprite.Playing());
}

TEST_F(Animation, DestroyedAnimationStopsItsSprites) {
    auto animation = MakeAnimation(TAnimationMode::Forward, 0, {100, 100});
    TSprite& a = PlayOnNewSprite(*animation);
    TSprite& b = PlayOnNewSprite(*animation);
    // Destroying the animation detaches it from every sprite using it: a loses its pointer, both
    // stop, and a render afterwards must not reach freed memory.
    animation.reset();
    EXPECT_EQ(a.Animation(), nullptr);
    EXPECT_FALSE(a.Playing());
    EXPECT_FALSE(b.Playing());
    EXPECT_NO_THROW(view->Render());

    // A sprite that goes first must not leave a dangling user behind.
    auto other = MakeAnimation(TAnimationMode::Forward, 0, {100});
    PlayOnNewSprite(*other);
    // Deleting the sprite before its animation must remove it from the animation's users, so the
    // reset below does not reach a freed sprite.
    view->DeleteSprite(2);
    EXPECT_NO_THROW(other.reset());
}

TEST_F(Animation, DelaysOfZeroOrBelowDoNotHang) {
    struct Case {
        const char* Name;
        TAnimationMode Mode;
        std::vector<int> Delays;
    };
    const Case cases[] = {
        {"all zero, forward", TAnimationMode::Forward, {0, 0, 0}},
        {"all zero, ping-pong", TAnimationMode::PingPong, {0, 0, 0}},
        {"negative, backward", TAnimationMode::Backward, {-50, 10, -50}},
        {"huge negative", TAnimationMode::Forward, {-2147483647 - 1, 1}},
        {"zero, single step", TAnimationMode::Forward, {0}},
        {"zero, mode none", TAnimationMode::None, {0, 0}},
    };
    for (const Case& c : cases) {
        auto animation = MakeAnimation(c.Mode, 0, c.Delays);
        TSprite& sprite = PlayOnNewSprite(*animation);
        // Each update, up to a jump to 1000000 ms, must return and leave the step inside the
        // animation's range.
        for (std::int64_t t : {0, 1, 2, 1000, 1000000}) {
            sprite.UpdateAnimation(t);
            EXPECT_GE(sprite.Position(), 0) << c.Name;
            EXPECT_LT(sprite.Position(), animation->StepCount()) << c.Name;
        }
    }
}

TEST_F(Animation, ALongPauseEndsWhereSmallStepsWouldHaveEnded) {
    // One update after a long pause skips whole cycles; it must land on the same
    // step with the same timing as updates every millisecond.
    const std::vector<int> delays{7, 30, 11, 19, 3};
    struct Case {
        TAnimationMode Mode;
        int LoopStart;
    };
    const Case cases[] = {
        {TAnimationMode::Forward, 0},  {TAnimationMode::Forward, 3},  {TAnimationMode::Backward, 0},
        {TAnimationMode::Backward, 2}, {TAnimationMode::PingPong, 0}, {TAnimationMode::PingPong, 4},
    };
    for (const Case& c : cases) {
        auto animation = MakeAnimation(c.Mode, c.LoopStart, delays);
        TSprite& fine = PlayOnNewSprite(*animation);
        TSprite& coarse = PlayOnNewSprite(*animation);
        for (std::int64_t end : {5000, 12345, 99999}) {
            // The fine sprite is advanced one millisecond at a time, the reference a single jump
            // must match.
            for (std::int64_t t = 1; t <= end; ++t) {
                fine.UpdateAnimation(t);
            }
            coarse.UpdateAnimation(end);
            EXPECT_EQ(coarse.Position(), fine.Position())
                << static_cast<int>(c.Mode) << " loop " << c.LoopStart << " at " << end;
            EXPECT_EQ(coarse.NextFrameTime(), fine.NextFrameTime());
            // Both sprites get the same detach, reattach and Play before the next end time, so any
            // state this leaves them in is the same for both.
            fine.SetAnimation(nullptr);
            coarse.SetAnimation(nullptr);
            fine.SetAnimation(animation.get());
            coarse.SetAnimation(animation.get());
            fine.Play();
            coarse.Play();
        }
    }
}

TEST_F(Animation, MoveToGlidesAndLandsOnTheTarget) {
    struct Case {
        int From, To;
        std::int64_t At;
        int Expected;
    };
    const Case cases[] = {
        {0, 10, 333, 3},   {10, 0, 333, 6},   {0, 10, 0, 0},
        {0, -10, 999, -9}, {0, 10, 1000, 10}, {0, 10, 5000, 10},
    };
    // The fourth argument of MoveTo is an end time on the clock, here 0, and the flags choose
    // whether position and size move. At 333, 0→10 gives 3.33, cut to 3; 10→0 gives 6.67, cut to
    // 6; 0→-10 at 999 gives -9.99, cut to -9.
    for (const Case& c : cases) {
        TSprite& sprite = view->AddSprite();
        sprite.SetLeft(c.From);
        sprite.MoveTo(c.To, 0, 0, 0, 1000, true, false);
        sprite.ApplyTweens(c.At);
        EXPECT_EQ(sprite.Left(), c.Expected) << c.From << "->" << c.To << " at " << c.At;
        EXPECT_EQ(sprite.Width(), 32); // size not moved
        EXPECT_EQ(sprite.MoveActive(), c.At < 1000);
    }
}

TEST_F(Animation, MoveToFromNowOnTheMasterClock) {
    backend.AdvanceTo(500);
    TSprite& sprite = view->AddSprite();
    // The movement runs from now (500) to the end time 1500. At 1000 it is halfway, so a width of
    // 32 grows to 82 and a height of 32 grows to 132.
    sprite.MoveTo(0, 0, 132, 232, 1500, false, true);
    sprite.ApplyTweens(1000);
    EXPECT_EQ(sprite.Width(), 82);
    EXPECT_EQ(sprite.Height(), 132);

    // A new movement starts where the sprite is now; an end in the past lands at
    // the next application.
    sprite.MoveTo(7, 8, 9, 10, 100, true, true);
    EXPECT_TRUE(sprite.MoveActive());
    sprite.ApplyTweens(500);
    // End time 100 is already past at 500, so the first application lands on the target: left 7,
    // top 8, right 7+9, bottom 8+10.
    EXPECT_EQ(sprite.BoundsRect(), (TRect{7, 8, 16, 18}));
    EXPECT_FALSE(sprite.MoveActive());
}

TEST_F(Animation, MoveToWithNothingToMoveDoesNotReviveAnOldMovement) {
    TSprite& sprite = view->AddSprite();
    sprite.MoveTo(100, 100, 0, 0, 1000, true, false);
    sprite.ApplyTweens(500);
    // With both flags false nothing moves, and the earlier movement must not restart either. Left
    // stays at the 50 it reached at 500 rather than going on toward 100.
    sprite.MoveTo(0, 0, 0, 0, 2000, false, false);
    EXPECT_FALSE(sprite.MoveActive());
    sprite.ApplyTweens(1000);
    EXPECT_EQ(sprite.Left(), 50);
}

TEST_F(Animation, ScrollToGlidesTheContentOffsets) {
    TSprite& sprite = view->AddSprite();
    sprite.SetScrollY(-10);
    sprite.ScrollTo(-100, 0, 1000);
    // At a quarter of the way, ScrollX goes from 0 to -25 and ScrollY from -10 toward 0, reaching
    // -7.5.
    sprite.ApplyTweens(250);
    EXPECT_EQ(sprite.ScrollX(), -25);
    EXPECT_EQ(sprite.ScrollY(), -7); // Trunc(-7.5)
    EXPECT_TRUE(sprite.ScrollActive());
    sprite.ApplyTweens(1000);
    EXPECT_EQ(sprite.ScrollX(), -100);
    EXPECT_EQ(sprite.ScrollY(), 0);
    EXPECT_FALSE(sprite.ScrollActive());
}

TEST_F(Animation, TweensGoThroughTheSettersAndKeepTheViewRendering) {
    TSprite& sprite = view->AddSprite();
    int moves = 0;
    // Each setter call fires OnSpriteMove, so the counter shows the tween going through the
    // setters.
    view->OnSpriteMove = [&](TSpriteView&, TSprite&, int, int) { ++moves; };
    sprite.MoveTo(40, 20, 0, 0, 100, true, false);
    backend.AdvanceTo(50);
    view->Render();
    // At 50, halfway to the end at 100, left is 20 and top is 10, each set through its own setter.
    EXPECT_EQ(sprite.Left(), 20);
    EXPECT_EQ(moves, 2); // Left, then Top
    // An unfinished movement keeps the view wanting repaints; once it lands at 100, the flag
    // clears.
    EXPECT_TRUE(view->NeedsRepaint());
    backend.AdvanceTo(100);
    view->Render();
    EXPECT_EQ(sprite.Left(), 40);
    EXPECT_FALSE(view->NeedsRepaint());
}

} // namespace
