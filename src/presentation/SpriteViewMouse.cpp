#include "framework/Timer.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

namespace gsp {

void TSpriteView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!OnMouseDown && !OnClick && !OnMouseUp) {
        return;
    }
    bool hotSpot = false;
    TColor hotSpotColor = 0;
    TSprite* sprite = SpriteAt(x, y, hotSpot, hotSpotColor);
    if (OnMouseDown) {
        OnMouseDown(*this, button, shift, x, y, sprite, hotSpot, hotSpotColor);
    }
    if (button == TMouseButton::Left) {
        // A second press without a release replaces the first.
        m_mouseDownPending = true;
        m_downSprite = sprite;
        m_downHotSpot = hotSpot;
        m_downHotSpotColor = hotSpotColor;
        m_downX = x;
        m_downY = y;
    }
    if (sprite != nullptr && sprite->ClickRepeatTime > 0) {
        StartClickRepeat(*sprite);
    }
}

void TSpriteView::MouseMove(TShiftState shift, int x, int y) {
    // Sprites are never dragged in this system, so only OnMouseMove needs the hit.
    if (!OnMouseMove) {
        return;
    }
    bool hotSpot = false;
    TColor hotSpotColor = 0;
    TSprite* sprite = SpriteAt(x, y, hotSpot, hotSpotColor);
    OnMouseMove(*this, shift, x, y, sprite, hotSpot, hotSpotColor);
}

void TSpriteView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    StopClickRepeat();
    TSprite* sprite = nullptr;
    bool hotSpot = false;
    TColor hotSpotColor = 0;
    if (OnMouseUp || OnClick) {
        sprite = SpriteAt(x, y, hotSpot, hotSpotColor);
    }
    // Handlers may press or release again (a dialog runs the message loop); take
    // the press state before calling them.
    const bool pending = m_mouseDownPending;
    TSprite* const downSprite = m_downSprite;
    const bool downHotSpot = m_downHotSpot;
    const TColor downHotSpotColor = m_downHotSpotColor;
    m_mouseDownPending = false;

    if (OnMouseUp) {
        if (pending) {
            OnMouseUp(*this, button, shift, x, y, downSprite, downHotSpot, downHotSpotColor);
        } else {
            OnMouseUp(*this, button, shift, x, y, sprite, hotSpot, hotSpotColor);
        }
    }
    if (pending && button == TMouseButton::Left && OnClick) {
        if (sprite == downSprite && hotSpot && downHotSpot && hotSpotColor == downHotSpotColor) {
            OnClick(*this, shift, sprite, true, hotSpotColor);
        } else if (sprite == downSprite) {
            OnClick(*this, shift, sprite, false, 0);
        } else {
            OnClick(*this, shift, nullptr, false, 0);
        }
    }
}

void TSpriteView::StartClickRepeat(TSprite& sprite) {
    m_clickRepeatSprite = &sprite;
    if (!m_clickRepeatTimer) {
        m_clickRepeatTimer = std::make_unique<TTimer>();
        m_clickRepeatTimer->SetEnabled(false);
        m_clickRepeatTimer->OnTimer = [this] { ClickRepeatTimerTimer(); };
    }
    // Restart the period from this press.
    m_clickRepeatTimer->SetEnabled(false);
    m_clickRepeatTimer->SetInterval(static_cast<std::uint32_t>(sprite.ClickRepeatTime));
    m_clickRepeating = true;
    m_clickRepeatTimer->SetEnabled(true);
}

void TSpriteView::StopClickRepeat() {
    // The timer is kept, not freed: the release may arrive while its own handler
    // runs (a click handler that shows a dialog).
    m_clickRepeating = false;
    if (m_clickRepeatTimer) {
        m_clickRepeatTimer->SetEnabled(false);
    }
}

void TSpriteView::ClickRepeatTimerTimer() {
    if (!OnClick) {
        return;
    }
    m_clickRepeatTimer->SetEnabled(false);
    OnClick(*this, 0, m_clickRepeatSprite, false, 0);
    if (m_clickRepeating) {
        m_clickRepeatTimer->SetEnabled(true);
    }
}

} // namespace gsp
