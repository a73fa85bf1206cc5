#pragma once

#include "framework/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {

class TInterpreter;

// A script sound: a whole wave file held in memory, played asynchronously
// through the platform's sound service, which plays one sound at a time.
class TSound : public TObject {
public:
    // Files larger than this are not taken into memory: no launcher sound comes
    // near it, and a damaged or hostile disc must not exhaust the memory.
    static constexpr std::uint64_t kMaxWaveBytes = 64u * 1024 * 1024;

    explicit TSound(std::string name) : Name(std::move(name)) {}
    // Stops all sound output when the sound holds data, as Clear does.
    ~TSound() override;

    // Reads the file Reference names. A plain file that cannot be opened or is
    // too large is passed over silently and leaves the sound as it was; once the
    // file is open the sound is cleared first, and a read error leaves it empty.
    // For a compound member, open errors and a member too large reach the caller
    // as exceptions, with the sound as it was.
    void Load(const TInterpreter& interpreter, const std::string& reference);
    // Starts playing the data, if any, ending any sound that plays. Data that is
    // not a playable wave plays nothing and reports nothing.
    void Play() const;
    // When the sound holds data: stops all sound output and drops the data.
    void Clear();

    bool Empty() const { return WaveData.empty(); }

    std::vector<std::uint8_t> WaveData;
    std::string Name;
};

} // namespace gsp
