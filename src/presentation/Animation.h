#pragma once

#include "framework/Object.h"

#include <cstdint>
#include <vector>

namespace gsp {

class TSprite;

enum class TAnimationMode : std::uint8_t {
    None = 0,     // play once and stay on the last step
    Forward = 1,  // play through, then repeat from LoopStart to the last step
    Backward = 2, // play through, then run down to LoopStart and restart at the last step
    PingPong = 3  // play through, then run down to LoopStart and back up, and so on
};

// A frame sequence that sprites play: per step, the 0-based frame to show and how
// long the step lasts in milliseconds. The script's object table owns animations;
// sprites only refer to them. Destroying an animation stops every sprite that
// plays it and clears their reference, so no sprite is ever left pointing at a
// freed animation.
class TAnimation : public TObject {
public:
    static constexpr int kDefaultDelay = 250;

    TAnimation() = default;
    ~TAnimation() override;

    int StepCount() const { return static_cast<int>(m_frames.size()); }
    // Shrinking truncates; growing appends steps that repeat the frame of the step
    // before (0 for the first step) and last kDefaultDelay ms. Negative counts are
    // taken as 0.
    void SetStepCount(int count);

    // Throw EFrameIndexOutOfBounds for an index outside 0..StepCount()-1.
    int StepFrame(int index) const;
    void SetStepFrame(int index, int frame);
    int StepDelay(int index) const;
    void SetStepDelay(int index, int delay);

    // Appends one step (as the script's NEWANIMATION does for each pair).
    void AddStep(int frame, int delay);

    TAnimationMode Mode() const { return m_mode; }
    void SetMode(TAnimationMode mode) { m_mode = mode; }
    // 0-based step at which looping modes turn back or restart. Playback uses it
    // clamped to the steps that exist.
    int LoopStart() const { return m_loopStart; }
    void SetLoopStart(int step) { m_loopStart = step; }

private:
    friend class TSprite;
    void CheckIndex(int index) const;
    void AddUser(TSprite& sprite);
    void RemoveUser(TSprite& sprite);

    std::vector<int> m_frames;
    std::vector<int> m_delays;
    TAnimationMode m_mode = TAnimationMode::None;
    int m_loopStart = 0;
    std::vector<TSprite*> m_users; // sprites whose Animation is this one
};

} // namespace gsp
