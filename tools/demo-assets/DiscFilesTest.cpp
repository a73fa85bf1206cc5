// The demo disc's files must be read back by the launcher's own readers exactly
// as they were meant: shapes cover the same pixels, compound members hold the
// same bytes, and wave files are playable.

#include "DiscFiles.h"
#include "platform/WaveData.h"
#include "presentation/RegionData.h"
#include "storage/SimpleCompoundFileSystem.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace gsp::demo {
namespace {

TEST(DemoShapeFile, CoversExactlyTheInsidePixels) {
    // A shape with a hole, rows that repeat (merged) and rows that differ.
    const char* rows[] = {
        "..####..", ".######.", "##....##", "##....##", ".######.", "........", "#.#.#.#.",
    };
    TBitmap inside(8, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            inside.SetPixel(x, y, rows[y][x] == '#' ? 0xFFFFFF : 0);
        }
    }
    TMemoryStream file(EncodeShapeFile(inside));
    TRegionData region;
    region.LoadFromStream(file);
    std::vector<TRect> rects;
    ASSERT_TRUE(region.DecodeRectangles(rects));
    EXPECT_LT(rects.size(), 14u) << "the two equal rows should share rectangles";
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            int covered = 0;
            for (const TRect& r : rects) {
                covered += r.Contains(x, y) ? 1 : 0;
            }
            EXPECT_EQ(covered, rows[y][x] == '#' ? 1 : 0) << "pixel " << x << "," << y;
        }
    }
}

TEST(DemoShapeFile, EmptyShapeIsAValidEmptyRegion) {
    TMemoryStream file(EncodeShapeFile(TBitmap(4, 4)));
    TRegionData region;
    region.LoadFromStream(file);
    std::vector<TRect> rects;
    ASSERT_TRUE(region.DecodeRectangles(rects));
    EXPECT_TRUE(rects.empty());
}

TEST(DemoCompoundFile, EveryMemberReadsBackWhole) {
    const std::vector<std::pair<std::string, TBytes>> members = {
        {"Pages\\page1.bmp", TBytes{1, 2, 3, 4, 5}},
        {"empty.txt", TBytes{}},
        {"chime.wav", TBytes(70000, 0xAB)},
    };
    // A name of its own, so that runs of several build folders never meet.
    const auto path = std::filesystem::temp_directory_path() /
                      ("demo-assets-test-" + std::to_string(std::random_device{}()) + ".dat");
    WriteFile(path.string(), EncodeCompoundFile(members));
    for (const auto& [name, data] : members) {
        SCOPED_TRACE(name);
        TCompoundReaderStream member(path.string(), "media.dat", name);
        ASSERT_EQ(member.Size(), data.size());
        TBytes read(data.size() + 1);
        EXPECT_EQ(member.Read(read.data(), read.size()), data.size());
        read.resize(data.size());
        EXPECT_EQ(read, data);
    }
    TCompoundReaderStream upper(path.string(), "media.dat", "PAGES\\PAGE1.BMP");
    EXPECT_EQ(upper.Size(), 5u);
    std::filesystem::remove(path);
}

TEST(DemoWave, IsPlayableMonoPcm) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f};
    const TWaveInfo info = ParseWave(EncodeWave(samples, 22050));
    ASSERT_TRUE(info.Valid) << info.Problem;
    EXPECT_EQ(info.FormatTag, 1);
    EXPECT_EQ(info.Channels, 1);
    EXPECT_EQ(info.SamplesPerSec, 22050u);
    EXPECT_EQ(info.BitsPerSample, 16);
    EXPECT_EQ(info.DataSize, samples.size() * 2);
}

} // namespace
} // namespace gsp::demo
