/*
 * Tests TRegionData's stream format and rectangle decoding, and the TFormShaper that applies it to
 * a form. A stream is a little-endian 32-bit block length, a one-byte XOR checksum, then the
 * block. The tests build such streams by hand with Le32, Join, Xor and Stream, or from
 * EncodeRectangles. LoadFromStream must reject any stream whose length or checksum does not fit,
 * and DecodeRectangles checks the block's header and count. The shaper tests trace how the form's
 * region follows loads, activation and moves between forms.
 */
#include "presentation/RegionData.h"
#include "presentation/FormShaper.h"

#include "framework/Form.h"
#include "platform/headless/HeadlessPlatform.h"
#include "storage/SimpleCompoundFileSystem.h"

#include "../framework/HeadlessFixture.h"
#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two's-complement bytes, lowest first: -1 gives four 0xFF bytes.
Bytes Le32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The checksum byte. An empty block sums to 0, which makes {0,0,0,0,0} the empty region's stream.
std::uint8_t Xor(const Bytes& block) {
    std::uint8_t sum = 0;
    for (std::uint8_t b : block) {
        sum ^= b;
    }
    return sum;
}

// The stream of a region block: length, checksum, block.
Bytes Stream(const Bytes& block) {
    // The sum here covers the whole block, which matches what is stored only while the block is
    // short enough, as the next-but-one test shows.
    return Join({Le32(static_cast<std::int32_t>(block.size())), {Xor(block)}, block});
}

TEST(RegionDataTest, LoadAcceptsOnlyStreamsOfTheRightLengthAndChecksum) {
    Bytes block16(16);
    for (std::size_t i = 0; i < block16.size(); ++i) {
        block16[i] = static_cast<std::uint8_t>(i * 37 + 1);
    }
    const Bytes good = Stream(block16);
    Bytes badSum = good;
    // Byte 4 is the checksum, so flipping a bit there breaks only the sum.
    badSum[4] ^= 0x40;
    Bytes longer = good;
    longer.push_back(0);
    const Bytes shorter(good.begin(), good.end() - 1);
    struct Case {
        const char* what;
        Bytes stream;
        bool valid;
        int size;
    };
    // Of the rejected streams, the first four cover a bad sum, one byte extra, one byte missing
    // and no bytes at all. Then come a length with no checksum byte, a negative length, a zero
    // length whose checksum is not 0, a length far beyond the stream and a stream too short for
    // the length field.
    const std::vector<Case> cases = {
        {"empty region", {0, 0, 0, 0, 0}, true, 0},
        {"16-byte block", good, true, 16},
        {"wrong checksum", badSum, false, 0},
        {"one byte too many", longer, false, 0},
        {"one byte short", shorter, false, 0},
        {"empty stream", {}, false, 0},
        {"four bytes of -1", Le32(-1), false, 0},
        {"negative length", Join({Le32(-1), {0}}), false, 0},
        {"length of N + 5 bytes but nonzero checksum", {0, 0, 0, 0, 1}, false, 0},
        {"huge length, tiny stream", Join({Le32(0x7FFFFFFF), {0}}), false, 0},
        {"three bytes", {1, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRegionData data;
        // Whatever the outcome, the earlier 8 bytes must be gone, so a failed load ends with size
        // 0, not 8.
        data.SetSize(8); // old data goes whatever happens
        int changes = 0;
        data.OnChange = [&] { ++changes; };
        TMemoryStream stream(c.stream);
        if (c.valid) {
            EXPECT_NO_THROW(data.LoadFromStream(stream));
        } else {
            try {
                data.LoadFromStream(stream);
                ADD_FAILURE() << "accepted";
            } catch (const EInvalidRegionData& e) {
                EXPECT_EQ(e.Message(), "Region data is either invalid or corrupt");
            }
        }
        EXPECT_EQ(data.Size(), c.size);
        // OnChange fires once for an accepted load and never for a rejected one.
        EXPECT_EQ(changes, c.valid ? 1 : 0);
        if (c.size > 0) {
            EXPECT_EQ(Bytes(data.Data(), data.Data() + data.Size()), block16);
        }
    }
}

TEST(RegionDataTest, LongBlocksRoundTripWithTheChecksumOverTheirFirstBytesOnly) {
    Bytes block(65536 + 16, 0);
    for (std::size_t i = 0; i < 16; ++i) {
        block[i] = static_cast<std::uint8_t>(1 << (i % 8));
    }
    // A nonzero byte past the first 16 makes the whole-block XOR differ from the first-16 XOR, so
    // the two checksums can be told apart.
    block[40000] = 0x5A; // outside the covered bytes: changes the sum of the whole block
    const std::uint8_t covered = Xor(Bytes(block.begin(), block.begin() + 16));
    ASSERT_NE(covered, Xor(block));

    TRegionData wholeSum;
    TMemoryStream summedOverAll(Stream(block));
    // The same block with its checksum taken over every byte is rejected.
    EXPECT_THROW(wholeSum.LoadFromStream(summedOverAll), EInvalidRegionData);

    TRegionData source;
    TMemoryStream written(Join({Le32(static_cast<std::int32_t>(block.size())), {covered}, block}));
    ASSERT_NO_THROW(source.LoadFromStream(written));
    Bytes saved;
    source.SaveToStream(saved);
    // Saving writes the 5 header bytes back with the same checksum byte, so the round trip keeps
    // the stream unchanged.
    EXPECT_EQ(saved.size(), block.size() + 5);
    EXPECT_EQ(saved[4], covered);
    TRegionData copy;
    TMemoryStream reread(saved);
    copy.LoadFromStream(reread);
    EXPECT_EQ(Bytes(copy.Data(), copy.Data() + copy.Size()), block);
}

TEST(RegionDataTest, DecodingTheBlockChecksItsHeaderAndCountBeforeAllocating) {
    // The third rectangle has zero width and the fourth is inverted, so decoding should return
    // only the first two.
    const std::vector<TRect> rects = {{0, 0, 10, 5}, {2, 5, 8, 10}, {4, 4, 4, 9}, {9, 9, 3, 3}};
    const Bytes good = TRegionData::EncodeRectangles(rects);
    // The block is little-endian throughout. This patches one 32-bit header field: offset 0 holds
    // the header size, 4 a type, 8 the rectangle count.
    auto withField = [&](std::size_t offset, std::int32_t value) {
        Bytes out = good;
        const Bytes field = Le32(value);
        std::copy(field.begin(), field.end(), out.begin() + static_cast<long>(offset));
        return out;
    };
    struct Case {
        const char* what;
        Bytes block;
        bool accepted;
        std::vector<TRect> expected;
    };
    // A count of 5 with four stored, or of INT32_MIN, must fail before any allocation. A smaller
    // count of 1 is accepted and reads just the first rectangle.
    const std::vector<Case> cases = {
        {"empty and inverted rectangles are left out", good, true, {rects[0], rects[1]}},
        {"header size not 32", withField(0, 40), false, {}},
        {"not rectangles", withField(4, 2), false, {}},
        {"count past the block", withField(8, 5), false, {}},
        {"count of 2^31", withField(8, INT32_MIN), false, {}},
        {"fewer rectangles than stored", withField(8, 1), true, {rects[0]}},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 20), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRegionData data;
        // Stream wraps each block with a correct checksum, so every load succeeds and only the
        // decode step can fail.
        TMemoryStream stream(Stream(c.block));
        data.LoadFromStream(stream);
        // The placeholder rectangle must be gone after decoding: a rejected block leaves the
        // vector empty.
        std::vector<TRect> decoded{{1, 1, 2, 2}};
        EXPECT_EQ(data.DecodeRectangles(decoded), c.accepted);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(RegionDataTest, AMissingFileLeavesTheDataAlone) {
    test::TempFolder folder("regionfile");
    folder.File("round.shp", std::string(5, '\0'));
    THeadlessPlatform platform({}, {});
    // Drive D points at the temp folder, so the DOS-style paths below resolve inside it.
    platform.Drives().Map('D', folder.Path().string(), TDriveType::CdRom);
    SetPlatform(&platform);

    TRegionData data;
    data.SetSize(12);
    try {
        // The file does not exist. The load throws EFileError and the 12 bytes already held are
        // kept.
        data.LoadFromFile("D:\\square.shp");
        ADD_FAILURE() << "loaded";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot open file \"D:\\square.shp\". The system cannot find the file specified");
    }
    EXPECT_EQ(data.Size(), 12);
    // The differently cased name still finds round.shp, whose five zero bytes make an empty
    // region.
    data.LoadFromFile("d:\\ROUND.SHP");
    EXPECT_EQ(data.Size(), 0);
    SetPlatform(nullptr);
}

TEST(RegionDataTest, LoadsFromAMemberOfACompoundFileBetweenOtherMembers) {
    // The stream's size is the member's, not the compound file's.
    const Bytes shape = Stream(TRegionData::EncodeRectangles({{1, 2, 3, 4}}));
    // A member is written as a 32-bit name length, the name, a 32-bit data length and the data.
    auto entry = [](const std::string& name, const Bytes& data) {
        return Join({Le32(static_cast<std::int32_t>(name.size())), Bytes(name.begin(), name.end()),
                     Le32(static_cast<std::int32_t>(data.size())), data});
    };
    const Bytes file =
        Join({entry("a.bmp", Bytes(9, 1)), entry("Round.shp", shape), entry("z.wav", Bytes(7, 2))});
    test::TempFolder folder("regionmember");
    folder.File("media.dat", std::string(file.begin(), file.end()));
    // The member is read by a name differing in case, and the stream must end where the member
    // ends. Otherwise the trailing bytes would make the length check fail.
    TCompoundReaderStream member(folder / "media.dat", "D:\\media.dat", "ROUND.SHP");
    TRegionData data;
    data.LoadFromStream(member);
    std::vector<TRect> rects;
    ASSERT_TRUE(data.DecodeRectangles(rects));
    EXPECT_EQ(rects, (std::vector<TRect>{{1, 2, 3, 4}}));
}

class FormShaperTest : public test::HeadlessTest {
protected:
    FormShaperTest() : form("W") {
        form.SetBounds(0, 0, 20, 20);
        // Clears the trace of the form's creation, so each test sees only its own calls.
        TakeTrace();
    }

    void Load(const Bytes& stream) {
        TMemoryStream in(stream);
        shaper.RegionData().LoadFromStream(in);
    }

    TForm form;
    TFormShaper shaper{&form};
    // Two 10x10 squares meeting at a corner, so (5,5) and (15,15) lie inside while (15,5) lies
    // outside.
    const Bytes twoRects =
        Stream(TRegionData::EncodeRectangles({{0, 0, 10, 10}, {10, 10, 20, 20}}));
};

TEST_F(FormShaperTest, AnActiveShaperClipsItsFormToEachLoadedRegion) {
    Load(twoRects);
    EXPECT_TRUE(form.Region().empty()) << "inactive: no region";
    shaper.SetActive(true);
    EXPECT_TRUE(form.ShapeContains(5, 5));
    EXPECT_FALSE(form.ShapeContains(15, 5));
    EXPECT_TRUE(form.ShapeContains(15, 15));

    Load({0, 0, 0, 0, 0});
    EXPECT_TRUE(form.ShapeContains(15, 5)) << "empty data makes it rectangular";
    // The trace pins down the order of shape calls on window W across loading, activating and
    // reloading.
    EXPECT_EQ(TakeTrace(),
              (test::Lines{"T0 window W shape 0", "T0 window W shape 2", "T0 window W shape 0"}));
}

TEST_F(FormShaperTest, AnInvalidLoadKeepsTheShapeTheFormHad) {
    shaper.SetActive(true);
    Load(twoRects);
    TakeTrace();
    // Length 1, checksum 0 and block {9}, whose sum is 9: rejected. The data is emptied, but the
    // form keeps the two-square shape and no shape call is traced.
    EXPECT_THROW(Load({1, 0, 0, 0, 0, 9}), EInvalidRegionData);
    EXPECT_EQ(shaper.RegionData().Size(), 0);
    EXPECT_FALSE(form.ShapeContains(15, 5));
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(FormShaperTest, ABlockTheSystemRejectsLeavesTheFormRectangular) {
    shaper.SetActive(true);
    Load(twoRects);
    // The checksum is correct, but the header reads 0x11111111 instead of 32, so decoding fails
    // and the form reverts to a full rectangle.
    Load(Stream(Bytes(40, 0x11)));
    EXPECT_TRUE(form.Region().empty());
    EXPECT_TRUE(form.ShapeContains(15, 5));
}

TEST_F(FormShaperTest, AValidRegionWithoutAreaHidesTheWholeForm) {
    shaper.SetActive(true);
    // The only rectangle has zero width, so the region is valid but empty, and no point of the
    // form is inside.
    Load(Stream(TRegionData::EncodeRectangles({{5, 5, 5, 9}})));
    EXPECT_FALSE(form.ShapeContains(5, 5));
    EXPECT_FALSE(form.ShapeContains(0, 0));
}

TEST_F(FormShaperTest, MovingToAnotherFormUnshapesTheOldOne) {
    Load(twoRects);
    shaper.SetActive(true);
    TForm other("V");
    other.SetBounds(0, 0, 20, 20);
    // Moving an active shaper clears the old form's region and applies both squares to the new
    // one.
    shaper.SetForm(&other);
    EXPECT_TRUE(form.Region().empty());
    EXPECT_EQ(other.Region().size(), 2u);

    TRegionData copy;
    TMemoryStream in(Stream(TRegionData::EncodeRectangles({{0, 0, 1, 1}})));
    copy.LoadFromStream(in);
    // With the shaper active, new region data applies at once, and deactivating removes the shape.
    shaper.SetRegionData(copy);
    EXPECT_EQ(other.Region(), (std::vector<TRect>{{0, 0, 1, 1}}));
    shaper.SetActive(false);
    EXPECT_TRUE(other.Region().empty());
}

} // namespace
} // namespace gsp
