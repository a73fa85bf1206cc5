// Render of a busy 800 x 600 view: 40 sprites (20 opaque simple, 10 transparent,
// 10 masked; 5 of them animating; some of them children of others), compared
// with the floor of one plain 800 x 600 copy of 32-bit pixels measured in the
// same run.
//
// Counters: render_median_us (median time of one Render), copy_median_us
// (median time of one plain copy) and x_copy (their ratio).

#include "framework/Bitmap.h"
#include "presentation/Animation.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace gsp;
using Clock = std::chrono::steady_clock;

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// A frame with a gradient, and a border of the colour that transparent sprites
// use as their key (the bottom-left pixel).
TBitmap Picture(int width, int height, std::uint32_t seed) {
    TBitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            image.SetPixel(x, y,
                           border ? 0x00FF00FFu
                                  : ((seed * 40u + static_cast<std::uint32_t>(x)) & 0xFFu) << 16 |
                                        ((static_cast<std::uint32_t>(y) * 2u) & 0xFFu) << 8 |
                                        (seed * 17u & 0xFFu));
        }
    }
    return image;
}

// A round mask: white inside the circle, black outside.
TBitmap RoundMask(int width, int height) {
    TBitmap mask(width, height);
    const int cx = width / 2;
    const int cy = height / 2;
    const int r = std::min(cx, cy);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            mask.SetPixel(x, y, dx * dx + dy * dy <= r * r ? 0x00FFFFFFu : 0u);
        }
    }
    return mask;
}

struct TScene {
    std::unique_ptr<TSpriteView> View;
    std::unique_ptr<TAnimation> Animation;
};

TScene BuildScene() {
    TScene scene;
    scene.View = std::make_unique<TSpriteView>(nullptr);
    TSpriteView& view = *scene.View;
    view.SetBounds(0, 0, kViewWidth, kViewHeight);

    scene.Animation = std::make_unique<TAnimation>();
    scene.Animation->SetMode(TAnimationMode::Forward);
    for (int i = 0; i < 4; ++i) {
        scene.Animation->AddStep(i, 40);
    }
    int animated = 0;
    const auto animate = [&](TSprite& sprite) {
        if (animated < 5) {
            for (int i = 1; i < 4; ++i) {
                sprite.LoadFrame(i, Picture(sprite.FrameWidth(), sprite.FrameHeight(),
                                            static_cast<std::uint32_t>(i * 7)));
            }
            sprite.SetAnimation(scene.Animation.get());
            sprite.Play();
            ++animated;
        }
    };

    // 20 opaque sprites on a 5 x 4 grid, 150 x 130 each (the ordinary single images).
    for (int i = 0; i < 20; ++i) {
        TSprite& sprite = view.AddSprite();
        sprite.LoadFrame(0, Picture(150, 130, static_cast<std::uint32_t>(i)));
        sprite.SetLeft((i % 5) * 160 + 5);
        sprite.SetTop((i / 5) * 145 + 10);
        if (i % 7 == 0) {
            animate(sprite);
        }
    }
    // 10 masked sprites of 120 x 120; the first five each hold a transparent child.
    std::vector<TSprite*> masked;
    for (int i = 0; i < 10; ++i) {
        TSprite& sprite = view.AddSprite();
        sprite.LoadFrame(0, Picture(120, 120, static_cast<std::uint32_t>(50 + i)));
        sprite.LoadMask(0, RoundMask(120, 120));
        sprite.SingleMask = true;
        sprite.SetLeft((i % 5) * 160 + 60);
        sprite.SetTop((i / 5) * 290 + 80);
        if (i % 4 == 1) {
            animate(sprite);
        }
        masked.push_back(&sprite);
    }
    // 10 transparent sprites of 80 x 80: five inside masked sprites, five on top.
    for (int i = 0; i < 10; ++i) {
        TSprite& sprite =
            i < 5 ? masked[static_cast<std::size_t>(i)]->AddChild() : view.AddSprite();
        sprite.LoadFrame(0, Picture(80, 80, static_cast<std::uint32_t>(90 + i)));
        sprite.SetTransparent(true);
        sprite.SetLeft(i < 5 ? 20 : (i % 5) * 160 + 100);
        sprite.SetTop(i < 5 ? 20 : 480);
        if (i == 7) {
            animate(sprite);
        }
    }
    return scene;
}

double MedianMicroseconds(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_RenderBusyView(benchmark::State& state) {
    TScene scene = BuildScene();

    // The floor: one plain copy of an 800 x 600 32-bit frame.
    TBitmap source(kViewWidth, kViewHeight);
    TBitmap target(kViewWidth, kViewHeight);
    std::vector<double> copies;
    for (int i = 0; i < 300; ++i) {
        source.SetPixel(i % kViewWidth, 0, static_cast<std::uint32_t>(i));
        const auto start = Clock::now();
        std::memcpy(target.Pixels(), source.Pixels(),
                    sizeof(std::uint32_t) * kViewWidth * kViewHeight);
        benchmark::DoNotOptimize(target.Pixels());
        benchmark::ClobberMemory();
        copies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    std::vector<double> renders;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.View->Render();
        benchmark::DoNotOptimize(scene.View->BackBuffer().Pixels());
        renders.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const double render = MedianMicroseconds(renders);
    const double copy = MedianMicroseconds(copies);
    state.counters["render_median_us"] = render;
    state.counters["copy_median_us"] = copy;
    state.counters["x_copy"] = render / copy;
}
BENCHMARK(BM_RenderBusyView)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PlainCopy800x600(benchmark::State& state) {
    TBitmap source(kViewWidth, kViewHeight);
    TBitmap target(kViewWidth, kViewHeight);
    for (auto _ : state) {
        std::memcpy(target.Pixels(), source.Pixels(),
                    sizeof(std::uint32_t) * kViewWidth * kViewHeight);
        benchmark::DoNotOptimize(target.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy800x600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
