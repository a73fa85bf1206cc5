#pragma once

#include "platform/Sound.h"

#include <cstdint>
#include <vector>

namespace gsp {

// Sound on POSIX hosts through the SDL2 audio subsystem, opened at the first Play:
// one sound at a time, queued whole and played asynchronously by SDL's audio
// thread; a new Play or Purge drops what is still queued. The device is opened in
// the wave's own format (SDL converts where the hardware differs) and reopened when
// a later wave has another format. Without an audio device (or in a build without
// SDL2) a playable wave is accepted and nothing is heard: no device is not an
// error. SDL_AUDIODRIVER chooses the driver as usual ("disk" writes what is played
// to SDL_DISKAUDIOFILE, which the tests read).
class TPosixSound : public ISound {
public:
    TPosixSound() = default;
    ~TPosixSound() override;
    TPosixSound(const TPosixSound&) = delete;
    TPosixSound& operator=(const TPosixSound&) = delete;

    bool Play(const std::vector<std::uint8_t>& wave) override;
    void Purge() override;

private:
    enum class TState { Unopened, Ready, NoDevice };
    // Opens the audio subsystem once; false when there is no audio.
    bool OpenAudio();

    TState m_state = TState::Unopened;
    std::uint32_t m_device = 0; // 0: no device open
    // The format the open device plays: rate, SDL format code, channels.
    int m_rate = 0;
    std::uint16_t m_format = 0;
    int m_channels = 0;
};

} // namespace gsp
