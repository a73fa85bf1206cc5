#include "platform/posix/PosixSound.h"

#include "platform/WaveData.h"

#ifdef GSP_HAVE_SDL2
#include <SDL.h>
#endif

namespace gsp {

#ifdef GSP_HAVE_SDL2

namespace {

// The SDL sample format of a wave's samples; 24-bit samples are widened to 32.
SDL_AudioFormat SampleFormat(const TWaveInfo& info) {
    if (info.FloatSamples) {
        return AUDIO_F32LSB;
    }
    switch (info.BitsPerSample) {
    case 8:
        return AUDIO_U8;
    case 16:
        return AUDIO_S16LSB;
    default:
        return AUDIO_S32LSB;
    }
}

// 24-bit little-endian samples as 32-bit ones (the low byte zero), which SDL plays.
std::vector<std::uint8_t> Widen24(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> wide;
    wide.reserve(size / 3 * 4);
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        wide.push_back(0);
        wide.insert(wide.end(), data + i, data + i + 3);
    }
    return wide;
}

} // namespace

TPosixSound::~TPosixSound() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
    }
    if (m_state == TState::Ready) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool TPosixSound::OpenAudio() {
    if (m_state == TState::Unopened) {
        // SDL would otherwise turn SIGINT and SIGTERM into events nobody reads, and
        // the launcher could no longer be stopped by them.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_state = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? TState::Ready : TState::NoDevice;
    }
    return m_state == TState::Ready;
}

bool TPosixSound::Play(const std::vector<std::uint8_t>& wave) {
    const TWaveInfo info = ParseWave(wave);
    // SDL queues at most 4 GiB at once; no sound a disc plays comes near.
    if (!info.Valid || info.DataSize > 0x7FFFFFFFu) {
        return false;
    }
    if (!OpenAudio()) {
        return true; // no audio here: the sound is accepted and not heard
    }
    const SDL_AudioFormat format = SampleFormat(info);
    const int rate = static_cast<int>(info.SamplesPerSec);
    if (m_device == 0 || rate != m_rate || format != m_format || info.Channels != m_channels) {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = format;
        want.channels = static_cast<Uint8>(info.Channels);
        // About 50 ms a buffer: a new sound or a purge is heard that soon.
        want.samples = rate <= 22050 ? 1024 : 2048;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            return true; // no output device: not an error
        }
        m_rate = rate;
        m_format = format;
        m_channels = info.Channels;
        SDL_PauseAudioDevice(m_device, 0);
    }
    // One sound at a time: what is still queued of the previous one goes.
    SDL_ClearQueuedAudio(m_device);
    const std::uint8_t* samples = wave.data() + info.DataOffset;
    if (info.BitsPerSample == 24 && !info.FloatSamples) {
        const std::vector<std::uint8_t> wide = Widen24(samples, info.DataSize);
        SDL_QueueAudio(m_device, wide.data(), static_cast<Uint32>(wide.size()));
    } else {
        SDL_QueueAudio(m_device, samples, static_cast<Uint32>(info.DataSize));
    }
    return true;
}

void TPosixSound::Purge() {
    if (m_device != 0) {
        SDL_ClearQueuedAudio(m_device);
    }
}

#else

TPosixSound::~TPosixSound() = default;

bool TPosixSound::OpenAudio() {
    return false;
}

bool TPosixSound::Play(const std::vector<std::uint8_t>& wave) {
    return ParseWave(wave).Valid;
}

void TPosixSound::Purge() {}

#endif

} // namespace gsp
