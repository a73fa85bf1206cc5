/*
 * Validates the wave with ParseWave before recording its size and tracing it; invalid data returns
 * false and leaves both untouched.
 */
#include "platform/headless/HeadlessSound.h"

#include "platform/EffectTraceLines.h"
#include "platform/WaveData.h"

namespace gsp {

bool THeadlessSound::Play(const std::vector<std::uint8_t>& wave) {
    if (!ParseWave(wave).Valid) {
        return false;
    }
    m_playing = wave.size();
    if (m_trace) {
        m_trace(SoundPlayTraceLine(wave.size()));
    }
    return true;
}

void THeadlessSound::Purge() {
    m_playing = 0;
    if (m_trace) {
        m_trace(SoundPurgeTraceLine());
    }
}

} // namespace gsp
