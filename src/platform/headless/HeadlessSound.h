#pragma once

#include "platform/Sound.h"

#include <functional>
#include <string>

namespace gsp {

// Sound of a headless run: nothing is heard; a playable wave is traced as
// "sound play BYTES" and a purge as "sound purge". Data that is not a playable
// wave plays nothing, leaves what plays alone and is not traced, as a real device
// reports nothing for it either.
class THeadlessSound : public ISound {
public:
    using TraceFn = std::function<void(const std::string&)>;
    explicit THeadlessSound(TraceFn trace) : m_trace(std::move(trace)) {}

    bool Play(const std::vector<std::uint8_t>& wave) override;
    void Purge() override;

    // Size of the wave last started, 0 after a purge: headless sounds never end on
    // their own.
    std::size_t Playing() const { return m_playing; }

private:
    TraceFn m_trace;
    std::size_t m_playing = 0;
};

} // namespace gsp
