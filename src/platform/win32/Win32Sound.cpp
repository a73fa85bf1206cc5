/*
 * Plays a wave from memory asynchronously through PlaySoundA, keeping a copy of the bytes in
 * m_playing until the sound is purged or replaced.
 */
#include "platform/win32/Win32Sound.h"

#include "platform/WaveData.h"

#include <windows.h>

#include <mmsystem.h>

namespace gsp {

TWin32Sound::~TWin32Sound() {
    Purge();
}

bool TWin32Sound::Play(const std::vector<std::uint8_t>& wave) {
    // An invalid wave is refused before anything stops, so the current sound plays on.
    if (!ParseWave(wave).Valid) {
        return false;
    }
    // The sound before must stop before its bytes are let go.
    Purge();
    m_playing = wave;
    const auto* data = reinterpret_cast<const char*>(m_playing.data());
    if (!::PlaySoundA(data, nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT)) {
        m_playing.clear();
        return false;
    }
    return true;
}

void TWin32Sound::Purge() {
    ::PlaySoundA(nullptr, nullptr, SND_PURGE);
    m_playing.clear();
}

} // namespace gsp
