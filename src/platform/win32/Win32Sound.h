#pragma once

#include "platform/Sound.h"

namespace gsp {

// PlaySoundA from memory, asynchronous. The sound's bytes are kept here while it
// plays, since the system reads them as it goes.
class TWin32Sound : public ISound {
public:
    ~TWin32Sound() override;
    bool Play(const std::vector<std::uint8_t>& wave) override;
    void Purge() override;

private:
    std::vector<std::uint8_t> m_playing;
};

} // namespace gsp
