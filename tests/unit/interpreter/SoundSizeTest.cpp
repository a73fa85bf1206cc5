// Sound files are held whole in memory, so their size is checked before
// anything is read: an oversized plain file is passed over like a missing one,
// an oversized compound member is reported, and neither touches the loaded
// sound. The large files are sparse, so the tests cost no disc space.

#include "interpreter/ScriptSound.h"

#include "../platform/TempFolder.h"
#include "ScriptFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gsp {
namespace {

std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// A 16-bit mono wave of two samples.
std::string SmallWave() {
    return "RIFF" + Le32(40) + "WAVEfmt " + Le32(16) + std::string("\x01\x00\x01\x00", 4) +
           Le32(8000) + Le32(16000) + std::string("\x02\x00\x10\x00", 4) + "data" + Le32(4) +
           std::string("\x00\x10\x00\xF0", 4);
}

class SoundSizeTest : public test::ScriptFixture {
protected:
    static constexpr std::uint64_t kTooLarge = TSound::kMaxWaveBytes + 1;

    SoundSizeTest() : disc("soundsize") {
        disc.File("beep.wav", SmallWave());
        disc.File("big.wav");
        std::filesystem::resize_file(disc.Path() / "big.wav", kTooLarge);
        // A compound file whose one member really holds more than the limit.
        const std::string name = "huge.wav";
        disc.File("media.dat", Le32(static_cast<std::uint32_t>(name.size())) + name +
                                   Le32(static_cast<std::uint32_t>(kTooLarge)));
        std::filesystem::resize_file(disc.Path() / "media.dat", 4 + name.size() + 4 + kTooLarge);
        platform.Drives().Map('D', disc.Path().string(), TDriveType::CdRom);
    }

    test::TempFolder disc;
};

TEST_F(SoundSizeTest, OversizedPlainFileLeavesTheSoundAsItWas) {
    Run("[Start]\nNEWSOUND S\nS.LOAD \"beep.wav\"\nS.LOAD \"big.wav\"\nS.PLAY\n");
    EXPECT_EQ(TakeTrace(), "T0 call Start\nT0 sound play 48\n");
}

TEST_F(SoundSizeTest, OversizedMemberIsReportedAndLeavesTheSoundAsItWas) {
    Run("[Start]\nNEWSOUND S\nS.LOAD \"beep.wav\"\nX=1\n");
    TakeTrace();
    auto* sound = dynamic_cast<TSound*>(interpreter.FindObject("S"));
    ASSERT_NE(sound, nullptr);
    try {
        sound->Load(interpreter, "media.dat:huge.wav");
        FAIL() << "an oversized member must be reported";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The sound \"media.dat:huge.wav\" is too large or could not be read");
    }
    EXPECT_EQ(sound->WaveData.size(), 48u);
    EXPECT_EQ(TakeTrace(), "");
}

} // namespace
} // namespace gsp
