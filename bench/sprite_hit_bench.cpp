// SpriteAt on a tree of 200 sprites: 20 top-level panels, each with 6 children
// and 3 grandchildren, mixing plain, masked, transparent and stretched sprites
// with hotspot maps. Points are spread over the whole view, so some land on
// masked-out pixels, some on the background.
//
// The reported time is per call; with repetitions the median is the aggregate
// line "_median".

#include "framework/Bitmap.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace gsp;

// Fills a Width x Height bitmap with squares of Cell pixels, alternating A and B: pixel (x, y)
// takes A when x/Cell + y/Cell is odd, so with cell 8 pixel (8, 0) is A and (0, 0) is B.
TBitmap Checker(int width, int height, std::uint32_t a, std::uint32_t b, int cell) {
    TBitmap image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y, ((x / cell + y / cell) % 2) != 0 ? a : b);
        }
    }
    return image;
}

// Builds the 800 x 600 view and sets Count to the number of sprites added: 20 panels, 6 children
// each, and one grandchild under each of children 0 to 2, so 20 + 120 + 60 = 200.
std::unique_ptr<TSpriteView> BuildTree(int& count) {
    auto view = std::make_unique<TSpriteView>(nullptr);
    view->SetBounds(0, 0, 800, 600);
    count = 0;
    const TBitmap frame = Checker(64, 64, 0x00336699u, 0x00996633u, 8);
    const TBitmap mask = Checker(64, 64, 0x00FFFFFFu, 0x00000000u, 16);
    const TBitmap hotSpots = Checker(64, 64, 0x00FF0000u, 0x0000FF00u, 32);
    for (int p = 0; p < 20; ++p) {
        TSprite& panel = view->AddSprite();
        ++count;
        panel.LoadFrame(0, Checker(180, 140, 0x00202020u, 0x00404040u, 20));
        // Panels sit in a 5 x 4 grid, 160 apart across and 150 down; the first column starts at
        // -10, so part of it lies left of the view.
        panel.SetLeft((p % 5) * 160 - 10);
        panel.SetTop((p / 5) * 150);
        if (p % 3 == 0) {
            // Every third panel (0, 3, 6, ...) gets a mask of one colour throughout, since both
            // checker colours are the same.
            panel.LoadMask(0, Checker(180, 140, 0x00FFFFFFu, 0x00FFFFFFu, 1));
        }
        for (int c = 0; c < 6; ++c) {
            TSprite& child = panel.AddChild();
            ++count;
            child.LoadFrame(0, frame);
            child.LoadHotSpot(0, hotSpots);
            child.SetLeft((c % 3) * 55);
            child.SetTop((c / 3) * 70);
            // Children cycle through masked, transparent, and stretched to width 80, so each kind
            // appears twice per panel.
            switch (c % 3) {
            case 0:
                child.LoadMask(0, mask);
                break;
            case 1:
                child.SetTransparent(true);
                break;
            default:
                child.SetStretch(true);
                child.SetWidth(80);
                break;
            }
            if (c < 3) {
                TSprite& grandchild = child.AddChild();
                ++count;
                grandchild.LoadFrame(0, Checker(24, 24, 0x00FFFF00u, 0x00000000u, 4));
                grandchild.SetLeft(20);
                grandchild.SetTop(20);
                grandchild.SetTransparent(c == 1);
            }
        }
    }
    return view;
}

void BM_SpriteAt(benchmark::State& state) {
    int count = 0;
    std::unique_ptr<TSpriteView> view = BuildTree(count);
    // A fixed seed gives the same 1024 points on every run and every repetition, so timings
    // compare like with like.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> xs(0, 799);
    std::uniform_int_distribution<int> ys(0, 599);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 1024; ++i) {
        points.emplace_back(xs(random), ys(random));
    }
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        // next & 1023 cycles through the 1024 points, wrapping after every 1024 iterations.
        const auto& [x, y] = points[next++ & 1023];
        bool hotSpot = false;
        TColor color = 0;
        TSprite* sprite = view->SpriteAt(x, y, hotSpot, color);
        hits += sprite != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(sprite);
    }
    state.counters["sprites"] = count;
    // next counts the iterations, so hit_share is the share of calls that found a sprite; the max
    // keeps the division defined when no iteration ran.
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::size_t>(next, 1));
}
BENCHMARK(BM_SpriteAt)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
