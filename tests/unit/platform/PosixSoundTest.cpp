// Sound through SDL2, heard with SDL's "disk" audio driver, which writes every
// sample it plays to a file.

#include "TempFolder.h"

#include "platform/posix/PosixSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#ifdef GSP_HAVE_SDL2

namespace gsp {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

Bytes SampleBytes(const std::vector<std::int16_t>& samples) {
    Bytes out;
    for (const std::int16_t s : samples) {
        Put(out, static_cast<std::uint16_t>(s), 2);
    }
    return out;
}

// A mono 16-bit wave file at 8000 samples a second.
Bytes Wave(const std::vector<std::int16_t>& samples) {
    const Bytes data = SampleBytes(samples);
    Bytes out{'R', 'I', 'F', 'F'};
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);     // PCM
    Put(out, 1, 2);     // mono
    Put(out, 8000, 4);  // samples a second
    Put(out, 16000, 4); // bytes a second
    Put(out, 2, 2);     // block
    Put(out, 16, 2);    // bits
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::int16_t> Constant(std::int16_t value, std::size_t count) {
    return std::vector<std::int16_t>(count, value);
}

class PosixSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // What the device played so far.
    Bytes Heard() const {
        std::ifstream in(m_output, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool HeardContains(const Bytes& part) const {
        const Bytes heard = Heard();
        return std::search(heard.begin(), heard.end(), part.begin(), part.end()) != heard.end();
    }
    // Waits up to 5 seconds for Part to be played.
    bool WaitToHear(const Bytes& part) const {
        for (int i = 0; i < 250; ++i) {
            if (HeardContains(part)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    test::TempFolder m_folder{"sound"};
    std::string m_output = m_folder / "played.raw";
};

TEST_F(PosixSoundTest, PlaysTheWaveSamplesAsTheyAre) {
    std::vector<std::int16_t> ramp;
    for (int i = 0; i < 2000; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i * 31 - 20000));
    }
    TPosixSound sound;
    ASSERT_TRUE(sound.Play(Wave(ramp)));
    EXPECT_TRUE(WaitToHear(SampleBytes(ramp)));
}

TEST_F(PosixSoundTest, ANewSoundOrAPurgeEndsTheSoundPlaying) {
    // One second of a first value, then one of a second: the second must never be
    // heard once the sound was cut during its first half.
    std::vector<std::int16_t> longSound = Constant(0x1111, 8000);
    const std::vector<std::int16_t> tail = Constant(0x2222, 8000);
    longSound.insert(longSound.end(), tail.begin(), tail.end());
    const Bytes tailMark = SampleBytes(Constant(0x2222, 64));
    const Bytes next = SampleBytes(Constant(0x3333, 400));

    struct TCase {
        const char* Name;
        std::function<void(TPosixSound&)> Cut;
        bool HearsNext;
    };
    const std::vector<TCase> cases = {
        {"play", [&](TPosixSound& s) { s.Play(Wave(Constant(0x3333, 400))); }, true},
        {"purge", [](TPosixSound& s) { s.Purge(); }, false},
    };
    for (const TCase& c : cases) {
        std::remove(m_output.c_str());
        TPosixSound sound;
        ASSERT_TRUE(sound.Play(Wave(longSound)));
        ASSERT_TRUE(WaitToHear(SampleBytes(Constant(0x1111, 64)))) << c.Name;
        c.Cut(sound);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(HeardContains(tailMark)) << c.Name;
        EXPECT_EQ(HeardContains(next), c.HearsNext) << c.Name;
    }
}

TEST_F(PosixSoundTest, NoAudioDeviceIsNoErrorButBadDataIs) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TPosixSound sound;
    EXPECT_TRUE(sound.Play(Wave(Constant(1, 100))));
    EXPECT_FALSE(sound.Play(Bytes{'R', 'I', 'F', 'F', 0, 0}));
    sound.Purge();
}

} // namespace
} // namespace gsp

#endif
