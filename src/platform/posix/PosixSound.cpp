#include "platform/posix/PosixSound.h"

#include "platform/WaveData.h"

namespace gsp {

bool TPosixSound::Play(const std::vector<std::uint8_t>& wave) {
    // FIXME: no output device yet; the desktop port plays the samples through SDL2.
    return ParseWave(wave).Valid;
}

} // namespace gsp
