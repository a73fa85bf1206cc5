#include "presentation/Animation.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

#include <algorithm>
#include <cmath>

namespace gsp {

void TSprite::Play() {
    if (m_playing) {
        return;
    }
    m_passedEnd = false;
    m_direction = 1;
    if (m_animation == nullptr || m_animation->StepCount() == 0) {
        return;
    }
    m_position = 0;
    const std::int64_t now = m_view.MasterClockTime();
    m_frameStartTime = now;
    m_nextFrameTime = now + m_animation->StepDelay(0);
    m_playing = true;
}

int TSprite::StepDelay(int step) const {
    return m_animation->StepDelay(step);
}

void TSprite::UpdateAnimation(std::int64_t now) {
    if (!m_playing || m_animation == nullptr) {
        return;
    }
    const TAnimation& animation = *m_animation;
    const int count = animation.StepCount();
    if (count == 0) {
        // Replaced or emptied while playing: nothing left to show.
        Stop();
        return;
    }
    if (m_position < 0 || m_position >= count) {
        // Replaced by a shorter animation while playing: start it from its first
        // step instead of reading past its end.
        m_position = 0;
        m_direction = 1;
        m_passedEnd = false;
        m_frameStartTime = now;
    }
    // A loop start outside the steps would make looping read past the list.
    const int loopStart = std::clamp(animation.LoopStart(), 0, count - 1);
    const TAnimationMode mode = animation.Mode();
    const bool turnsBack = mode == TAnimationMode::Backward || mode == TAnimationMode::PingPong;

    // Stepping is bounded. After Count steps a looping animation has passed its
    // end and runs in a cycle; once the state comes round again, the cycle's
    // length in time is known. Whole cycles are then skipped at once (a long
    // pause costs no more than two cycles of steps), and a cycle that takes no
    // time (delays of zero or below) ends the stepping on the current step.
    int p = m_position;
    std::int64_t elapsed = now - m_frameStartTime;
    const int settled = count;
    int steps = 0;
    int markPosition = -1;
    int markDirection = 0;
    std::int64_t markTime = 0;
    bool skipped = false;
    while (StepDelay(p) < elapsed) {
        const int delay = StepDelay(p);
        m_frameStartTime += delay;
        elapsed -= delay;
        p += m_direction;
        if (p >= count) {
            if (mode == TAnimationMode::None) {
                p = count - 1;
                Stop();
                break;
            }
            m_passedEnd = true;
            if (turnsBack) {
                m_direction = -1;
                p = count - 1;
                // The last step is not shown twice.
                if (count - 2 >= 0 && count - 2 >= loopStart) {
                    p = count - 2;
                }
            } else {
                p = loopStart;
            }
        } else if (m_passedEnd && turnsBack && p < loopStart) {
            if (mode == TAnimationMode::Backward) {
                p = count - 1;
                m_direction = -1;
            } else {
                m_direction = 1;
                p = p + 1;
                // The loop-start step is not shown twice.
                if (count > p + 1) {
                    p = p + 1;
                }
            }
        }

        ++steps;
        if (steps == settled) {
            markPosition = p;
            markDirection = m_direction;
            markTime = m_frameStartTime;
        } else if (steps > settled && p == markPosition && m_direction == markDirection) {
            const std::int64_t cycle = m_frameStartTime - markTime;
            if (cycle <= 0 || skipped) {
                m_frameStartTime = now;
                break;
            }
            const std::int64_t cycles = std::max<std::int64_t>(0, (elapsed - 1) / cycle);
            m_frameStartTime += cycles * cycle;
            elapsed -= cycles * cycle;
            markTime = m_frameStartTime;
            skipped = true;
        } else if (steps > settled + 4 * (count + 1)) {
            // The state did not come round (cannot happen for the known modes).
            m_frameStartTime = now;
            break;
        }
    }
    m_position = p;
    SetCurrentFrame(animation.StepFrame(p));
    m_nextFrameTime = m_frameStartTime + StepDelay(p);
}

void TSprite::MoveTo(int newLeft, int newTop, int newWidth, int newHeight, std::int64_t endTime,
                     bool movePosition, bool moveSize) {
    m_moveActive = false;
    if (!movePosition && !moveSize) {
        // Nothing to move; an earlier movement's targets must not come back.
        return;
    }
    m_moveStartLeft = m_left;
    m_moveStartTop = m_top;
    m_moveStartWidth = m_width;
    m_moveStartHeight = m_height;
    m_moveTargetLeft = newLeft;
    m_moveTargetTop = newTop;
    m_moveTargetWidth = newWidth;
    m_moveTargetHeight = newHeight;
    m_movePosition = movePosition;
    m_moveSize = moveSize;
    m_moveStartTime = m_view.MasterClockTime();
    m_moveEndTime = std::max(endTime, m_moveStartTime);
    RequestRepaint();
    m_moveActive = true;
}

void TSprite::ScrollTo(int newScrollX, int newScrollY, std::int64_t endTime) {
    m_scrollActive = false;
    m_scrollStartX = m_scrollX;
    m_scrollStartY = m_scrollY;
    m_scrollTargetX = newScrollX;
    m_scrollTargetY = newScrollY;
    m_scrollStartTime = m_view.MasterClockTime();
    m_scrollEndTime = std::max(endTime, m_scrollStartTime);
    RequestRepaint();
    m_scrollActive = true;
}

namespace {

// Progress of a tween at time Now: the fraction of the way (1 at the end) and
// whether the end is reached.
struct TProgress {
    double Fraction;
    bool Done;
};

TProgress ProgressAt(std::int64_t now, std::int64_t start, std::int64_t end) {
    const std::int64_t t = std::clamp(now, start, end);
    const std::int64_t span = end - start;
    const double fraction = span == 0 ? 1.0 : static_cast<double>(t - start) / span;
    return TProgress{fraction, t == end};
}

int Tween(int start, int target, const TProgress& progress) {
    if (progress.Done) {
        return target;
    }
    return static_cast<int>(std::trunc((target - static_cast<double>(start)) * progress.Fraction +
                                       static_cast<double>(start)));
}

} // namespace

void TSprite::ApplyTweens(std::int64_t now) {
    if (m_moveActive) {
        const TProgress progress = ProgressAt(now, m_moveStartTime, m_moveEndTime);
        if (m_movePosition) {
            SetLeft(Tween(m_moveStartLeft, m_moveTargetLeft, progress));
            SetTop(Tween(m_moveStartTop, m_moveTargetTop, progress));
        }
        if (m_moveSize) {
            SetWidth(Tween(m_moveStartWidth, m_moveTargetWidth, progress));
            SetHeight(Tween(m_moveStartHeight, m_moveTargetHeight, progress));
        }
        m_moveActive = !progress.Done;
    }
    if (m_scrollActive) {
        const TProgress progress = ProgressAt(now, m_scrollStartTime, m_scrollEndTime);
        SetScrollX(Tween(m_scrollStartX, m_scrollTargetX, progress));
        SetScrollY(Tween(m_scrollStartY, m_scrollTargetY, progress));
        m_scrollActive = !progress.Done;
    }
}

} // namespace gsp
