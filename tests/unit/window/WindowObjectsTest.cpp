// Script windows and the objects made with them, driven through small scripts on
// the headless backends.

#include "../interpreter/ScriptFixture.h"
#include "presentation/Sprite.h"
#include "window/ScriptObjects.h"
#include "window/WindowClass.h"

#include <algorithm>

namespace gsp::test {
namespace {

// Fixture that adds lookups over the interpreter's named objects to ScriptFixture's Run, trace and
// headless backend.
class WindowObjects : public ScriptFixture {
protected:
    // Returns the object registered under the name, cast to T. It is null when the name is unknown
    // or the object is of another type, so a test can see that a name was taken over by a
    // different kind of object.
    template <class T> T* Find(const std::string& name) {
        return dynamic_cast<T*>(interpreter.FindObject(name));
    }
    // Counts the occurrences of what in text, overlapping ones included, because each search
    // resumes one character after the previous hit: "aaa" holds "aa" twice.
    std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    }
};

// Frames come back one less than the script gives them (1 becomes 0, 5 becomes 4) and delays
// unchanged. The loop start is shifted the same way: 2 gives 1, 1 gives 0, 0 gives -1. M holds
// "pingpong" so the first case passes its mode through a variable in lower case.
TEST_F(WindowObjects, NewAnimationBuildsItsStepsFromThePairs) {
    struct Case {
        const char* call;
        bool ok;
        TAnimationMode mode;
        int loopStart;
        std::vector<int> frames;
        std::vector<int> delays;
    };
    // In the third case the pair 2,"x" fails, so only the step before it survives. In the last
    // case the mode fails, so no step is added and the mode stays None.
    const Case cases[] = {
        // lower case mode, the trailing unpaired 3 is ignored
        {"NEWANIMATION Walk,Pic,M,2,1,100,2,100,3",
         true,
         TAnimationMode::PingPong,
         1,
         {0, 1},
         {100, 100}},
        {"NEWANIMATION Walk,Pic,\"Forward\",1,5,40", true, TAnimationMode::Forward, 0, {4}, {40}},
        {"NEWANIMATION Walk,Pic,\"BACKWARD\",0,1,10,2,\"x\",3,30",
         false,
         TAnimationMode::Backward,
         -1,
         {0},
         {10}},
        // a failed mode leaves the animation registered with what was set so far
        {"NEWANIMATION Walk,Pic,\"sideways\",1,1,100", false, TAnimationMode::None, 0, {}, {}},
    };
    // Each case runs its own script, and the objects are cleared at the end so the next case can
    // register Walk again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string script =
            "[Start]\nNEWWINDOW Main\nNEWGRAPHIC Pic,Main\nM=\"pingpong\"\n" + std::string(c.call) +
            "\n";
        // A failing script returns false, yet Walk is still checked because it was registered
        // before the bad argument.
        EXPECT_EQ(Run(script), c.ok);
        auto* walk = Find<TScriptAnimation>("Walk");
        ASSERT_NE(walk, nullptr);
        // Names are stored in upper case.
        EXPECT_EQ(walk->Name, "WALK");
        EXPECT_EQ(walk->Graphic, Find<TSprite>("Pic"));
        EXPECT_EQ(walk->Mode(), c.mode);
        EXPECT_EQ(walk->LoopStart(), c.loopStart);
        std::vector<int> frames;
        std::vector<int> delays;
        for (int i = 0; i < walk->StepCount(); ++i) {
            frames.push_back(walk->StepFrame(i));
            delays.push_back(walk->StepDelay(i));
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(delays, c.delays);
        interpreter.ClearObjects();
    }
}

// The animation is made on A but played on B, so only B plays. After STOPANIMATION, B no longer
// plays but still holds Walk as its animation.
TEST_F(WindowObjects, PlayAnimationPlaysOnTheGraphicItIsCalledOn) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nNEWGRAPHIC A,Main\nNEWGRAPHIC B,Main\n"
                    "NEWANIMATION Walk,A,\"forward\",1,1,100,2,100\nB.PLAYANIMATION Walk\n"
                    "[Stop]\nB.STOPANIMATION\n"));
    EXPECT_FALSE(Find<TSprite>("A")->Playing());
    EXPECT_TRUE(Find<TSprite>("B")->Playing());
    // Runs the [Stop] section after [Start] has finished.
    ASSERT_TRUE(interpreter.CallProcedure(interpreter.FindProcedure("Stop"), true));
    EXPECT_FALSE(Find<TSprite>("B")->Playing());
    EXPECT_EQ(Find<TSprite>("B")->Animation(), Find<TScriptAnimation>("Walk"));
}

// The second NEWGRAPHIC Pic takes over the name, while the first Pic keeps its place in the view.
TEST_F(WindowObjects, NewGraphicAddsToAWindowOrAsAChild) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nNEWGRAPHIC Pic,Main\nNEWGRAPHIC Kid,Pic\n"
                    "NEWGRAPHIC Pic,Main\n"));
    auto* main = Find<TWindow>("Main");
    ASSERT_NE(main, nullptr);
    // The name now refers to the second graphic; the first stays in the view.
    ASSERT_EQ(main->SpriteView.SpriteCount(), 2);
    // Kid was added under the first Pic, not to the window's view, which is why the view holds
    // only two sprites.
    TSprite& first = main->SpriteView.Sprites(0);
    EXPECT_EQ(&first.Children(0), Find<TSprite>("Kid"));
    EXPECT_EQ(&main->SpriteView.Sprites(1), Find<TSprite>("Pic"));
}

// On Pic with colour 255, Bee wins over Zed by name order. Aye is on Other, and Cee has colour 7.
// The first Ant would come before Bee, so Bee being found shows that the replaced Ant is gone; the
// new Ant answers only to 9.
TEST_F(WindowObjects, FindHotSpotTakesTheFirstInNameOrderForTheGraphicAndColour) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nNEWGRAPHIC Pic,Main\nNEWGRAPHIC Other,Main\n"
                    "NEWHOTSPOT Zed,255,Pic\nNEWHOTSPOT Bee,255,Pic\nNEWHOTSPOT Aye,255,Other\n"
                    "NEWHOTSPOT Cee,7,Pic\n"
                    // a hotspot replaced under its name is found no more
                    "NEWHOTSPOT Ant,255,Pic\nNEWHOTSPOT Ant,9,Pic\n"));
    auto* main = Find<TWindow>("Main");
    auto* pic = Find<TSprite>("Pic");
    EXPECT_EQ(main->FindHotSpot(pic, 255), Find<THotSpot>("Bee"));
    EXPECT_EQ(main->FindHotSpot(pic, 7), Find<THotSpot>("Cee"));
    EXPECT_EQ(main->FindHotSpot(pic, 9), Find<THotSpot>("Ant"));
    EXPECT_EQ(main->FindHotSpot(pic, 8), nullptr);
    EXPECT_EQ(main->FindHotSpot(Find<TSprite>("Other"), 255), Find<THotSpot>("Aye"));
}

// Only a procedure name, in any case, makes CallEvent return true. An empty name, an unknown name,
// a variable or the window's own name all return false.
TEST_F(WindowObjects, CallEventRunsOnlyProcedures) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nV=1\n[Fails]\nFROBNICATE\n"));
    auto* main = Find<TWindow>("Main");
    // Empties the trace so that only calls made from here on are checked.
    TakeTrace();
    EXPECT_FALSE(main->CallEvent("", true));
    EXPECT_FALSE(main->CallEvent("Missing_Click", true));
    EXPECT_FALSE(main->CallEvent("V", true));
    EXPECT_FALSE(main->CallEvent("Main", true));
    // Fails runs an unknown command, but CallEvent still reports true.
    EXPECT_TRUE(main->CallEvent("fails", true)); // any case; its failure is not looked at
    EXPECT_NE(TakeTrace().find("T0 call Fails\n"), std::string::npos);
}

// NEWGRAPHIC Main takes the name from the window, so no TWindow is found under it. ClearObjects
// still releases the window, traced as MAIN.
TEST_F(WindowObjects, AWindowWhoseNameWasTakenOverIsStillReleased) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nNEWGRAPHIC Main,Main\n"));
    EXPECT_EQ(Find<TWindow>("Main"), nullptr);
    TakeTrace();
    interpreter.ClearObjects();
    EXPECT_EQ(TakeTrace(), "T0 window MAIN released\n");
}

// The script ends the launcher from the window's own click: the window is
// released while its handler still runs, and destroyed only after it returned.
TEST_F(WindowObjects, AWindowReleasedByItsOwnHandlerLivesUntilTheHandlerReturns) {
    // Stopping clears every object, so CLOSELAUNCHER inside Pic_MouseDown releases the window from
    // within its own handler.
    interpreter.OnStop = [this](TInterpreter&) { interpreter.ClearObjects(); };
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nMain.WIDTH=50\nMain.HEIGHT=50\nMain.SHOW\n"
                    "NEWGRAPHIC Pic,Main\n"
                    "[Pic_MouseDown]\nCLOSELAUNCHER\nMESSAGE \"not reached\"\n"
                    "[Pic_MouseUp]\n[Pic_Click]\n[Main_MouseUp]\n"));
    TakeTrace();
    // The form count is taken before the press so that the release shows up as exactly one form
    // fewer.
    const std::size_t formsBefore = Application().Forms().size();
    backend.MoveCursor(5, 5);
    backend.ButtonDown(TMouseButton::Left);
    // Released and gone: the up finds no window and runs nothing.
    EXPECT_EQ(Application().Forms().size(), formsBefore - 1);
    // The window is gone, so the release of the button and the second that follows it run no
    // MouseUp or Click procedure.
    backend.ButtonUp(TMouseButton::Left);
    backend.AdvanceBy(1000);
    // The MESSAGE after CLOSELAUNCHER never runs: the trace ends with the stop and the release.
    EXPECT_EQ(TakeTrace(), "T0 call Pic_MouseDown\nT0 stop\nT0 window MAIN released\n");
}

// While StopRequested is set, moves, presses and exits call no procedure. Leaving the window still
// clears MouseOverName.
TEST_F(WindowObjects, OnceAStopIsRequestedWindowEventsCallNothing) {
    ASSERT_TRUE(Run("[Start]\nNEWWINDOW Main\nMain.WIDTH=50\nMain.HEIGHT=50\nMain.SHOW\n"
                    "[Main_MouseEnter]\n[Main_MouseMove]\n[Main_MouseExit]\n[Main_MouseDown]\n"
                    "[Main_MouseUp]\n[Main_Click]\n"));
    backend.MoveCursor(5, 5);
    // Entering at (5,5) records the window's upper-case name.
    EXPECT_EQ(Find<TWindow>("Main")->MouseOverName, "MAIN");
    TakeTrace();
    interpreter.StopRequested = true;
    backend.MoveCursor(6, 6);
    backend.ButtonDown(TMouseButton::Left);
    backend.ButtonUp(TMouseButton::Left);
    // The exit check still forgets what was entered, without calling its exit.
    backend.MoveCursor(500, 500);
    backend.AdvanceBy(300);
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(Find<TWindow>("Main")->MouseOverName, "");
    // The flag is cleared again after the checks.
    interpreter.StopRequested = false;
}

// Builds one script of 10000 windows, each holding one graphic, and a Host window given 10000
// graphics that all share the name S. The first 100 windows are shown at 8 by 8, then Host is
// shown.
TEST_F(WindowObjects, ManyWindowsAndGraphicsStayCheap) {
    // Windows never shown hold no frame and run no timers; each graphic is a small
    // object. Made here, shown a hundred at a time, then all released.
    std::string script = "[Start]\n";
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "W" + std::to_string(i);
        script += "NEWWINDOW " + name + "\nNEWGRAPHIC G" + std::to_string(i) + "," + name + "\n";
    }
    script += "NEWWINDOW Host\nHost.WIDTH=200\nHost.HEIGHT=200\n";
    for (int i = 0; i < 10000; ++i) {
        script += "NEWGRAPHIC S,Host\n";
    }
    for (int i = 0; i < 100; ++i) {
        const std::string name = "W" + std::to_string(i);
        script += name + ".WIDTH=8\n" + name + ".HEIGHT=8\n" + name + ".SHOW\n";
    }
    script += "Host.SHOW\n";
    ASSERT_TRUE(Run(script));
    // All 10000 S graphics stay in Host's view, even though each NEWGRAPHIC S took over the name.
    EXPECT_EQ(Find<TWindow>("Host")->SpriteView.SpriteCount(), 10000);
    EXPECT_TRUE(Find<TWindow>("W99")->Visible());
    // W100 is never shown, so its back buffer stays empty.
    EXPECT_TRUE(Find<TWindow>("W100")->SpriteView.BackBuffer().Empty());
    backend.MoveCursor(3, 3);
    backend.AdvanceBy(1000);
    TakeTrace();
    interpreter.ClearObjects();
    // 10000 W windows plus Host make 10001 release lines.
    EXPECT_EQ(Count(TakeTrace(), " released\n"), 10001u);
    // After ProcessReleases, no form is left marked as released.
    Application().ProcessReleases();
    EXPECT_TRUE(std::none_of(Application().Forms().begin(), Application().Forms().end(),
                             [](TForm* form) { return form->Released(); }));
}

} // namespace
} // namespace gsp::test
