/*
 * Keeps an animation's steps in two parallel vectors, frames and delays, always resized together
 * so that one index addresses both, and tracks the sprites that play it so that the destructor can
 * detach them.
 */
#include "presentation/Animation.h"

#include "presentation/Sprite.h"
#include "presentation/SpriteTypes.h"

#include <algorithm>

namespace gsp {

TAnimation::~TAnimation() {
    // Copy first: each sprite removes itself from m_users.
    const std::vector<TSprite*> users = m_users;
    for (TSprite* sprite : users) {
        sprite->SetAnimation(nullptr);
    }
}

// Growing pushes one step at a time so each new step copies the frame just before it: frames {3}
// grown to 3 give {3, 3, 3}. The resizes then truncate when shrinking.
void TAnimation::SetStepCount(int count) {
    count = std::max(count, 0);
    const auto size = static_cast<std::size_t>(count);
    while (m_frames.size() < size) {
        m_frames.push_back(m_frames.empty() ? 0 : m_frames.back());
        m_delays.push_back(kDefaultDelay);
    }
    m_frames.resize(size);
    m_delays.resize(size);
}

void TAnimation::CheckIndex(int index) const {
    if (index < 0 || index >= StepCount()) {
        throw EFrameIndexOutOfBounds();
    }
}

int TAnimation::StepFrame(int index) const {
    CheckIndex(index);
    return m_frames[static_cast<std::size_t>(index)];
}

void TAnimation::SetStepFrame(int index, int frame) {
    CheckIndex(index);
    m_frames[static_cast<std::size_t>(index)] = frame;
}

int TAnimation::StepDelay(int index) const {
    CheckIndex(index);
    return m_delays[static_cast<std::size_t>(index)];
}

void TAnimation::SetStepDelay(int index, int delay) {
    CheckIndex(index);
    m_delays[static_cast<std::size_t>(index)] = delay;
}

void TAnimation::AddStep(int frame, int delay) {
    // The new step briefly holds the copied frame and kDefaultDelay until both are overwritten.
    SetStepCount(StepCount() + 1);
    SetStepFrame(StepCount() - 1, frame);
    SetStepDelay(StepCount() - 1, delay);
}

void TAnimation::AddUser(TSprite& sprite) {
    m_users.push_back(&sprite);
}

void TAnimation::RemoveUser(TSprite& sprite) {
    // Erases every copy of the pointer; a sprite that is not listed is ignored.
    m_users.erase(std::remove(m_users.begin(), m_users.end(), &sprite), m_users.end());
}

} // namespace gsp
