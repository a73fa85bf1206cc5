#pragma once

#include <cstdint>
#include <vector>

namespace gsp {

// Sound output: one wave sound at a time, played from memory.
class ISound {
public:
    virtual ~ISound() = default;
    // Plays a complete wave file held in memory, asynchronously, stopping what
    // played before; false when it cannot be played (not a wave file the device
    // can play, or no device).
    virtual bool Play(const std::vector<std::uint8_t>& wave) = 0;
    // Stops any sound.
    virtual void Purge() = 0;
};

} // namespace gsp
