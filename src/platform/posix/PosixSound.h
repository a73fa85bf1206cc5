#pragma once

#include "platform/Sound.h"

namespace gsp {

// Sound on POSIX hosts before the desktop port brings real output: the data is
// checked as on every platform, and a playable wave is accepted, but nothing is
// heard.
class TPosixSound : public ISound {
public:
    bool Play(const std::vector<std::uint8_t>& wave) override;
    void Purge() override {}
};

} // namespace gsp
