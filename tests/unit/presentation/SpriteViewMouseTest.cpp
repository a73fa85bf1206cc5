// Mouse events of the view: the sprite under the pointer, click detection and
// click repetition.

#include "PresentationTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

using namespace gsp;
using namespace gsp::testkit;

namespace {

constexpr auto L = TMouseButton::Left;
constexpr auto R = TMouseButton::Right;

// Each handler turns one report into a text line in events, so a test checks both the order and
// the content of what the view reported. Sprite "a" covers x 0..3 and "b" covers x 10..13. Any x
// from 4 to 9, or any y from 2 down, is background.
class SpriteViewMouse : public ViewTest {
protected:
    SpriteViewMouse() {
        SizeView(20, 10);
        // "a" (0..4, 0..1) carries a hotspot map: left half yellow, right half cyan.
        TSprite& a = view->AddSprite();
        a.Name = "a";
        a.LoadFrame(0, Solid(4, 2, kRed));
        // Column 1 of the map is yellow and column 3 is cyan. The cases below press and release on
        // these columns to get a matching or a differing colour.
        a.LoadHotSpot(0, Image({"yycc", "yycc"}));
        TSprite& b = view->AddSprite();
        b.Name = "b";
        b.LoadFrame(0, Solid(4, 2, kGreen));
        b.SetLeft(10);

        view->OnMouseDown = [this](TSpriteView&, TMouseButton button, TShiftState shift, int x,
                                   int y, TSprite* sprite, bool hot, TColor color) {
            Log("down", button, shift, x, y, sprite, hot, color);
        };
        view->OnMouseUp = [this](TSpriteView&, TMouseButton button, TShiftState shift, int x, int y,
                                 TSprite* sprite, bool hot, TColor color) {
            Log("up", button, shift, x, y, sprite, hot, color);
        };
        view->OnMouseMove = [this](TSpriteView&, TShiftState shift, int x, int y, TSprite* sprite,
                                   bool hot, TColor color) {
            // Moves have no button, so Log gets nullopt and prints no button letter.
            Log("move", std::nullopt, shift, x, y, sprite, hot, color);
        };
        view->OnClick = [this](TSpriteView&, TShiftState shift, TSprite* sprite, bool hot,
                               TColor color) {
            std::ostringstream line;
            // Click lines begin with the backend clock, such as "T200 click a". This is how the
            // repetition tests see when each click fired. Mouse lines carry coordinates instead.
            line << "T" << backend.Now() << " click " << Name(sprite) << Hot(hot, color);
            // Shift is printed as its raw value, and only when it is non-zero. The "shift 16"
            // below is the ssRight passed to MouseUp.
            if (shift != 0) {
                line << " shift " << shift;
            }
            events.push_back(line.str());
            // This runs test code inside the click handler, as a handler that runs the message
            // loop would.
            if (OnClickExtra) {
                OnClickExtra();
            }
        };
    }

    // A null sprite means the background and prints as "-".
    static std::string Name(const TSprite* sprite) { return sprite ? sprite->Name : "-"; }
    // A report that is not hot must carry colour 0; otherwise the test fails inside the helper. A
    // hot colour other than yellow or cyan prints as "?".
    static std::string Hot(bool hot, TColor color) {
        if (!hot) {
            EXPECT_EQ(color, 0u);
            return "";
        }
        return color == ColorOf(kYellow) ? " yellow" : color == ColorOf(kCyan) ? " cyan" : " ?";
    }
    // Mouse lines leave the shift state out; only click lines show it.
    void Log(const char* what, std::optional<TMouseButton> button, TShiftState, int x, int y,
             TSprite* sprite, bool hot, TColor color) {
        std::ostringstream line;
        line << what;
        if (button) {
            line << (*button == L ? " L" : " R");
        }
        line << " " << x << "," << y << " " << Name(sprite) << Hot(hot, color);
        events.push_back(line.str());
    }

    std::vector<std::string> events;
    std::function<void()> OnClickExtra;
};

// Each case replays left-button presses and releases. It then keeps only the click lines with
// their "T<time> " prefix cut off, so every case must yield exactly one click. Example: a press on
// a at (0,0) and a release on b at (10,0) gives "click -", because the release did not land on the
// pressed sprite. The hotspot colour is only named when the press and the release hit the same
// colour.
TEST_F(SpriteViewMouse, ClicksNameThePressedSpriteWhenReleasedOnIt) {
    struct Case {
        const char* Name;
        std::vector<std::pair<bool, TPoint>> Actions; // (down?, point), left button
        std::string Click;
    };
    const Case cases[] = {
        {"same sprite, same hotspot colour", {{true, {0, 0}}, {false, {1, 1}}}, "click a yellow"},
        {"same sprite, other colour", {{true, {0, 0}}, {false, {3, 0}}}, "click a"},
        {"sprite without hotspots", {{true, {10, 0}}, {false, {11, 1}}}, "click b"},
        {"onto the background", {{true, {0, 0}}, {false, {6, 0}}}, "click -"},
        {"onto another sprite", {{true, {0, 0}}, {false, {10, 0}}}, "click -"},
        {"background to background", {{true, {6, 5}}, {false, {7, 7}}}, "click -"},
        {"second press replaces the first",
         {{true, {0, 0}}, {true, {10, 0}}, {false, {10, 1}}},
         "click b"},
    };
    for (const Case& c : cases) {
        events.clear();
        for (const auto& [down, point] : c.Actions) {
            if (down) {
                view->MouseDown(L, ssLeft, point.X, point.Y);
            } else {
                view->MouseUp(L, 0, point.X, point.Y);
            }
        }
        std::vector<std::string> clicks;
        for (const std::string& e : events) {
            if (e.find("click") != std::string::npos) {
                // The text after the first space drops the timestamp, so "T0 click a yellow"
                // becomes "click a yellow".
                clicks.push_back(e.substr(e.find(' ') + 1));
            }
        }
        EXPECT_EQ(clicks, std::vector<std::string>{c.Click}) << c.Name;
    }
}

// While a press is pending, the release reports the pressed sprite "a" and its yellow hotspot,
// even though the pointer is over the background. The click still names "-" because the release
// missed "a". Once nothing is pending, the release reports what lies under the pointer and fires
// no click.
TEST_F(SpriteViewMouse, ReleaseReportsThePressedSpriteWhileAPressIsPending) {
    view->MouseDown(L, ssLeft, 1, 0);
    view->MouseMove(ssLeft, 6, 0);
    view->MouseUp(L, 0, 6, 0);
    view->MouseUp(L, 0, 6, 0); // no press pending: the sprite under the pointer
    EXPECT_EQ(events, (std::vector<std::string>{"down L 1,0 a yellow", "move 6,0 -",
                                                "up L 6,0 a yellow", "T0 click -", "up L 6,0 -"}));
}

// A right press and release report sprite "b" but fire no click. The left release in the second
// part still clicks, and it carries the shift state given to MouseUp.
TEST_F(SpriteViewMouse, OtherButtonsPressAndReleaseWithoutClicking) {
    view->MouseDown(R, ssRight, 10, 0);
    view->MouseUp(R, 0, 10, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"down R 10,0 b", "up R 10,0 b"}));

    // A right press leaves a pending left press alone.
    events.clear();
    view->MouseDown(L, ssLeft, 2, 0);
    view->MouseDown(R, ssLeft | ssRight, 10, 0);
    view->MouseUp(L, ssRight, 3, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"down L 2,0 a cyan", "down R 10,0 b",
                                                "up L 3,1 a cyan", "T0 click a cyan shift 16"}));
}

// A 200 ms repeat time on a held press clicks at 200, 400 and 600. These repeats name the sprite
// but no hotspot. The release at 650 on (0,1), a yellow pixel, adds the normal click with its
// colour.
TEST_F(SpriteViewMouse, HeldButtonRepeatsClicksAtTheClickRepeatTime) {
    view->Sprites(0).ClickRepeatTime = 200;
    view->MouseDown(L, ssLeft, 0, 0);
    backend.AdvanceTo(650);
    view->MouseUp(L, 0, 0, 1);
    backend.AdvanceTo(2000);
    EXPECT_EQ(events, (std::vector<std::string>{"down L 0,0 a yellow", "T200 click a",
                                                "T400 click a", "T600 click a", "up L 0,1 a yellow",
                                                "T650 click a yellow"}));
}

// Trace: the first press would repeat at 200, but the press at 150 restarts the period, giving 350
// and 550. The press on "b" at 300 has no repeat time, so it leaves that repetition running. The
// release at 560 stops it, and as a right release it adds no click.
TEST_F(SpriteViewMouse, RepetitionRestartsOnEachPressAndNeedsARepeatTime) {
    view->Sprites(0).ClickRepeatTime = 200;
    view->MouseDown(R, ssRight, 0, 0); // any button repeats
    backend.AdvanceTo(150);
    view->MouseDown(R, ssRight, 1, 0); // the period starts again
    backend.AdvanceTo(300);
    view->MouseDown(R, ssRight, 10, 0); // no repeat time on "b": the old repetition goes on
    backend.AdvanceTo(560);
    view->MouseUp(R, 0, 10, 0);
    backend.AdvanceTo(1000);
    std::vector<std::string> clicks;
    for (const std::string& e : events) {
        if (e.find("click") != std::string::npos) {
            clicks.push_back(e);
        }
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"T350 click a", "T550 click a"}));

    // A negative repeat time means none.
    events.clear();
    // With a negative time, nothing follows the press even after 5000 ms.
    view->Sprites(0).ClickRepeatTime = -5;
    view->MouseDown(L, ssLeft, 0, 0);
    backend.AdvanceTo(5000);
    EXPECT_EQ(events, (std::vector<std::string>{"down L 0,0 a yellow"}));
}

// The handler releases the button during the second repeat. That nested release fires its own
// click, which makes the third call, and the repetition stops.
TEST_F(SpriteViewMouse, ReleaseInsideARepeatedClickEndsTheRepetition) {
    // A click handler that runs the message loop (a dialog) may see the release.
    view->Sprites(0).ClickRepeatTime = 100;
    int repeats = 0;
    OnClickExtra = [&] {
        if (++repeats == 2) {
            view->MouseUp(L, 0, 0, 0);
        }
    };
    view->MouseDown(L, ssLeft, 0, 0);
    backend.AdvanceTo(1000);
    EXPECT_EQ(repeats, 3);            // two repeats, then the click of the release
    EXPECT_EQ(backend.NextDue(), -1); // the repeat timer is off
}

// With no press pending, a move reports what lies under the pointer: (12,1) is on "b", and (14,1)
// is past b's right edge at 13.
TEST_F(SpriteViewMouse, MovesNameTheSpriteUnderThePointer) {
    view->MouseMove(0, 12, 1);
    view->MouseMove(0, 14, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"move 12,1 b", "move 14,1 -"}));
}

// Deleting the pressed sprite stops its repetition. The later release reports and clicks on
// nothing.
TEST_F(SpriteViewMouse, DeletedSpritesAreForgotten) {
    view->Sprites(0).ClickRepeatTime = 100;
    view->MouseDown(L, ssLeft, 0, 0);
    view->DeleteSprite(0);
    backend.AdvanceTo(500); // no repeated click for a sprite that is gone
    view->MouseUp(L, 0, 6, 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"down L 0,0 a yellow", "up L 6,0 -", "T500 click -"}));
}

} // namespace
