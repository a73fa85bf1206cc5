// Script windows on the headless backend, in virtual time:
// - an idle screen of three visible windows for 10 s: renders and presents after
//   each window's first frame (the aim is none);
// - one animation at 25 frames a second in an 800 x 600 window: renders and
//   presents per virtual second, the share of the frame each render rebuilds, and
//   the real time one frame costs.
// The view always renders and presents whole frames: TForm::Present copies one
// bitmap at an offset, so a dirty rectangle would need a bitmap of its own per
// change; whole frames keep every frame exact and cost about a millisecond at
// 800 x 600 (see the figures).

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/Sprite.h"
#include "window/WindowClass.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace gsp;

// Counts the frames presented to each form.
class TCountingBackend : public THeadlessBackend {
public:
    void FormPainted(TForm& form) override {
        ++Presents[&form];
        THeadlessBackend::FormPainted(form);
    }
    std::map<TForm*, std::uint64_t> Presents;
};

struct TRig {
    TRig() : platform([this] { return backend.Now(); }, {}) {
        RegisterObjectKinds();
        Application().SetBackend(&backend);
        Application().Reset();
        SetPlatform(&platform);
    }
    ~TRig() {
        interpreter.ClearObjects();
        Application().Reset();
        SetPlatform(nullptr);
        Application().SetBackend(nullptr);
    }
    TWindow& Window(const char* name) {
        return *dynamic_cast<TWindow*>(interpreter.FindObject(name));
    }
    TSprite& Graphic(const char* name) {
        return *dynamic_cast<TSprite*>(interpreter.FindObject(name));
    }
    void Run(const std::string& script) {
        interpreter.LoadScriptText(script, "D:\\bench.gsp");
        interpreter.CallProcedure(interpreter.FindProcedure("Start"), true);
    }

    TCountingBackend backend;
    THeadlessPlatform platform;
    TInterpreter interpreter;
};

TBitmap Filled(int width, int height, std::uint32_t pixel) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, pixel ^ static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF));
        }
    }
    return bitmap;
}

void IdleScreen() {
    TRig rig;
    rig.Run("[Start]\n"
            "NEWWINDOW A\nA.WIDTH=640\nA.HEIGHT=480\nNEWGRAPHIC PA,A\nPA.WIDTH=300\n"
            "NEWWINDOW B\nB.LEFT=650\nB.WIDTH=300\nB.HEIGHT=300\nNEWGRAPHIC PB,B\n"
            "NEWWINDOW C\nC.TOP=500\nC.WIDTH=200\nC.HEIGHT=100\n"
            "A.SHOW\nB.SHOW\nC.SHOW\n");
    rig.Graphic("PA").LoadFrame(0, Filled(300, 200, 0x336699));
    rig.Graphic("PB").LoadFrame(0, Filled(100, 100, 0x993366));
    // Let the changes made after SHOW reach the screen, then count from there.
    rig.backend.AdvanceBy(100);
    std::uint64_t renders = 0;
    std::uint64_t presents = 0;
    const char* names[] = {"A", "B", "C"};
    for (const char* name : names) {
        renders += rig.Window(name).SpriteView.RenderCount();
        presents += rig.backend.Presents[&rig.Window(name)];
    }
    const auto start = std::chrono::steady_clock::now();
    rig.backend.AdvanceBy(10000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::uint64_t rendersAfter = 0;
    std::uint64_t presentsAfter = 0;
    for (const char* name : names) {
        rendersAfter += rig.Window(name).SpriteView.RenderCount();
        presentsAfter += rig.backend.Presents[&rig.Window(name)];
    }
    std::printf("idle screen, 3 windows, 10 virtual s: %llu renders, %llu presents "
                "(first frames: %llu renders, %llu presents); %.2f ms real\n",
                static_cast<unsigned long long>(rendersAfter - renders),
                static_cast<unsigned long long>(presentsAfter - presents),
                static_cast<unsigned long long>(renders), static_cast<unsigned long long>(presents),
                seconds * 1000);
}

void Animation() {
    TRig rig;
    rig.Run("[Start]\n"
            "NEWWINDOW Main\nMain.WIDTH=800\nMain.HEIGHT=600\n"
            "NEWGRAPHIC Back,Main\nNEWGRAPHIC Walker,Main\nWalker.LEFT=300\nWalker.TOP=200\n"
            "NEWANIMATION Walk,Walker,\"forward\",1,1,40,2,40,3,40,4,40\n"
            "Walker.PLAYANIMATION Walk\nMain.SHOW\n");
    rig.Graphic("Back").LoadFrame(0, Filled(800, 600, 0x204060));
    TSprite& walker = rig.Graphic("Walker");
    for (int i = 0; i < 4; ++i) {
        walker.LoadFrame(i, Filled(200, 150, 0x10 * static_cast<std::uint32_t>(i + 1)));
    }
    TWindow& window = rig.Window("Main");
    rig.backend.AdvanceBy(1000);
    const std::uint64_t renders = window.SpriteView.RenderCount();
    const std::uint64_t presents = rig.backend.Presents[&window];
    const int seconds = 10;
    const auto start = std::chrono::steady_clock::now();
    rig.backend.AdvanceBy(seconds * 1000);
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t frameRenders = window.SpriteView.RenderCount() - renders;
    const std::uint64_t framePresents = rig.backend.Presents[&window] - presents;
    const double changed = 200.0 * 150.0 / (800.0 * 600.0);
    std::printf("animation 25 fps in 800x600, %d virtual s: %.1f renders/s, %.1f presents/s, "
                "100%% of the frame rebuilt per render (the animated sprite covers %.1f%%), "
                "%.3f ms real per frame\n",
                seconds, static_cast<double>(frameRenders) / seconds,
                static_cast<double>(framePresents) / seconds, changed * 100,
                frameRenders > 0 ? real * 1000 / static_cast<double>(frameRenders) : 0.0);
}

} // namespace

int main() {
    IdleScreen();
    Animation();
    return 0;
}
