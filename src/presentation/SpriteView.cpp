/*
 * Runs the view's frame loop. The constructor starts the master clock, renders once and creates
 * the frame timer, whose ticks call Tick. Tick renders and presents when m_needsRepaint is set, or
 * only presents when m_needsPaint is set. ScheduleNextTick then sets the next interval from the
 * frame rate and, when StrictFrameRate is false, the nearest animation frame time. Setters only
 * raise these two flags, so the work waits for the next tick.
 */
#include "presentation/SpriteView.h"

#include "framework/BitmapFont.h"
#include "framework/BitmapOps.h"
#include "framework/Form.h"
#include "framework/Timer.h"
#include "presentation/Sprite.h"

#include <algorithm>
#include <string>

namespace gsp {

namespace {

// Visits every sprite of the tree depth first: each sprite in creation order,
// before its children. Counts are read again at each step, so a handler that adds
// sprites on the way does not upset the walk.
template <class Fn> void ForEachSprite(const TSpriteList& list, Fn&& fn) {
    for (int i = 0; i < list.Count(); ++i) {
        TSprite& sprite = list.At(i);
        fn(sprite);
        ForEachSprite(sprite.ChildList(), fn);
    }
}

} // namespace

TSpriteView::TSpriteView(TForm* owner) : m_owner(owner) {
    m_masterClock.Start();
    // Runs before the frame timer exists; Render does not use it.
    Render();
    m_frameTimer = std::make_unique<TTimer>();
    // m_framesPerSecond starts at 0, so 25 is not skipped as unchanged. The timer stays disabled
    // because m_active is still false.
    SetFramesPerSecond(kDefaultFramesPerSecond);
    m_frameTimer->OnTimer = [this] { Tick(); };
}

TSpriteView::~TSpriteView() {
    // The timers go first, then the sprites; deleting the sprites raises OnSpriteDelete for each
    // one.
    m_clickRepeatTimer.reset();
    m_frameTimer.reset();
    m_sprites.DeleteAll();
}

void TSpriteView::SetBounds(int left, int top, int width, int height) {
    // A negative size counts as 0, and the right and bottom edges are summed in 64 bits. Example:
    // left 10 and width -5 give right 10.
    const TRect bounds = ClampedRect(left, top, std::int64_t{left} + std::max(width, 0),
                                     std::int64_t{top} + std::max(height, 0));
    if (bounds == m_bounds) {
        return;
    }
    // Only a size change needs a render, because the back buffer must be resized. A move only
    // needs the last frame presented again.
    if (bounds.Width() != m_bounds.Width() || bounds.Height() != m_bounds.Height()) {
        m_needsRepaint = true;
    }
    m_bounds = bounds;
    m_needsPaint = true;
}

void TSpriteView::SetVisible(bool visible) {
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    // Hiding sets no flag, because Paint itself checks m_visible.
    if (visible) {
        m_needsPaint = true;
    }
}

void TSpriteView::SetActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    m_frameTimer->SetEnabled(active);
}

void TSpriteView::SetColor(TColor color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    m_needsRepaint = true;
}

void TSpriteView::SetPageToShow(int page) {
    if (page == m_pageToShow) {
        return;
    }
    m_pageToShow = page;
    m_needsRepaint = true;
}

void TSpriteView::SetFramesPerSecond(int fps) {
    if (fps == m_framesPerSecond) {
        return;
    }
    m_framesPerSecond = fps;
    // Below 1 the timer is stopped. Tick then stops resetting the interval until a valid rate is
    // set.
    if (fps < 1) {
        m_frameTimer->SetEnabled(false);
        return;
    }
    // Example: 25 gives 40 ms, and 2000 gives 0, which is raised to 1.
    const auto interval = static_cast<std::uint32_t>(std::max(1, 1000 / fps));
    // Here the interval is only ever shortened. Tick sets the full value on its next run.
    if (interval < m_frameTimer->Interval()) {
        m_frameTimer->SetInterval(interval);
    }
    m_frameTimer->SetEnabled(m_active);
}

TSprite& TSpriteView::AddSprite() {
    TSprite& sprite = m_sprites.Add(*this, nullptr);
    m_needsRepaint = true;
    return sprite;
}

std::int64_t TSpriteView::MasterClockTime() {
    return m_masterClock.ElapsedMilliseconds();
}

void TSpriteView::Render() {
    ++m_renderCount;
    m_frameTime = MasterClockTime();
    if (m_backBuffer.Width() != Width() || m_backBuffer.Height() != Height()) {
        m_backBuffer.SetSize(Width(), Height());
    }

    bool tweening = false;
    // Tweens are applied before drawing, so every sprite is drawn at its position for m_frameTime.
    ForEachSprite(m_sprites, [&](TSprite& sprite) {
        sprite.ApplyTweens(m_frameTime);
        tweening = tweening || sprite.MoveActive() || sprite.ScrollActive();
    });

    const TRect whole = BitmapRect(m_backBuffer);
    if (m_color != clNone) {
        FillRect(m_backBuffer, whole, ColorToPixel(m_color));
    }
    const std::vector<TSprite*>& sprites = m_sprites.ByZOrder();
    // Back to front, so each later sprite covers the earlier ones.
    for (std::size_t z = 0; z < sprites.size(); ++z) {
        sprites[z]->Draw(m_backBuffer, 0, 0, whole, 0);
    }
    if (ShowMasterClock) {
        DrawMasterClock();
    }
    // Running tweens keep the view rendering.
    m_needsRepaint = tweening;
}

void TSpriteView::DrawMasterClock() {
    const std::string text = std::to_string(MasterClockTime());
    TextOut(m_backBuffer, m_backBuffer.Width() - TextWidth(text),
            m_backBuffer.Height() - TextHeight(text), text, ColorToPixel(clBlack),
            ColorToPixel(clWhite));
}

void TSpriteView::Paint() {
    // The flag is cleared even when nothing is presented because the view is hidden or has no
    // owner.
    m_needsPaint = false;
    if (m_owner != nullptr && m_visible) {
        m_owner->Present(m_backBuffer, Left(), Top());
    }
}

void TSpriteView::Tick() {
    // Off while working, so that a slow render cannot queue further ticks. An
    // exception from the render leaves it off until Active or FramesPerSecond
    // changes, so that a failing frame is reported once rather than every tick.
    m_frameTimer->SetEnabled(false);
    if (m_needsRepaint) {
        // Cleared before Render, because Render sets it again while any tween is still running.
        m_needsRepaint = false;
        Render();
        Paint();
    } else if (m_needsPaint) {
        Paint();
    }
    if (m_framesPerSecond >= 1) {
        // The interval goes back to the base rate, so ScheduleNextTick starts from it.
        m_frameTimer->SetInterval(
            static_cast<std::uint32_t>(std::max(1, 1000 / m_framesPerSecond)));
    }
    ScheduleNextTick();
    m_frameTimer->SetEnabled(m_active);
}

void TSpriteView::ScheduleNextTick() {
    const std::int64_t now = MasterClockTime();
    std::int64_t next = now + m_frameTimer->Interval();
    // Any playing sprite forces a render at the next tick. Example: interval 40 at time 1000 with
    // a frame due at 1015 gives 15 when StrictFrameRate is false; a frame due at 990 gives 1.
    ForEachSprite(m_sprites, [&](TSprite& sprite) {
        if (!sprite.Playing()) {
            return;
        }
        if (!StrictFrameRate && sprite.NextFrameTime() < next) {
            next = sprite.NextFrameTime();
        }
        m_needsRepaint = true;
    });
    // Clamped in 64 bits: a frame time far in the past must not wrap into a long
    // interval.
    const std::int64_t interval = std::max<std::int64_t>(1, next - now);
    m_frameTimer->SetInterval(static_cast<std::uint32_t>(interval));
}

TBitmap& TSpriteView::ScratchLayer(int depth, int width, int height) {
    const auto index = static_cast<std::size_t>(depth);
    // Creates any missing layers up to Depth. Layers only ever grow: a 100 x 50 layer asked for 80
    // x 70 becomes 100 x 70.
    while (m_scratch.size() <= index) {
        m_scratch.push_back(std::make_unique<TBitmap>());
    }
    TBitmap& layer = *m_scratch[index];
    if (layer.Width() < width || layer.Height() < height) {
        layer.SetSize(std::max(layer.Width(), width), std::max(layer.Height(), height));
    }
    return layer;
}

void TSpriteView::SpriteDeleting(TSprite& sprite) {
    if (OnSpriteDelete) {
        OnSpriteDelete(*this, sprite);
    }
    // Forget every reference to it.
    if (m_downSprite == &sprite) {
        m_downSprite = nullptr;
        m_downHotSpot = false;
        m_downHotSpotColor = 0;
    }
    if (m_clickRepeatSprite == &sprite) {
        StopClickRepeat();
        m_clickRepeatSprite = nullptr;
    }
}

} // namespace gsp
