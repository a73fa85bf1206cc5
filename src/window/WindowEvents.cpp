// Mouse input of a script window: the form's input goes to the sprite view, whose
// events are raised as script procedures named after the object under the
// pointer.

#include "framework/Application.h"
#include "interpreter/Interpreter.h"
#include "presentation/Sprite.h"
#include "window/ScriptObjects.h"
#include "window/WindowClass.h"

namespace gsp {

namespace {

// Maps the button that changed to the single shift-state flag passed with it to the sprite view. A
// value outside the three listed buttons gives an empty state (0).
TShiftState ButtonState(TMouseButton button) {
    switch (button) {
    case TMouseButton::Left:
        return ssLeft;
    case TMouseButton::Right:
        return ssRight;
    case TMouseButton::Middle:
        return ssMiddle;
    }
    return 0;
}

} // namespace

// Form coordinates are made relative to the sprite view by subtracting its Left and Top. For
// example, a press at (120, 80) over a view at (20, 30) reaches the view as (100, 50). The guard
// is held for the whole call, as in WindowMethod, so the window stays valid while the view's
// events run.
void TWindow::FormMouseDown(TMouseButton button, int x, int y) {
    const TDispatchGuard guard;
    if (!Released()) {
        SpriteView.MouseDown(button, ButtonState(button), x - SpriteView.Left(),
                             y - SpriteView.Top());
    }
}

void TWindow::FormMouseMove(int x, int y) {
    const TDispatchGuard guard;
    if (!Released()) {
        // Moves carry no button state (0); only the translated position is forwarded.
        SpriteView.MouseMove(0, x - SpriteView.Left(), y - SpriteView.Top());
    }
}

void TWindow::FormMouseUp(TMouseButton button, int x, int y) {
    const TDispatchGuard guard;
    if (!Released()) {
        SpriteView.MouseUp(button, ButtonState(button), x - SpriteView.Left(),
                           y - SpriteView.Top());
    }
}

// Script events are raised only while the window is not released and the interpreter has no
// pending stop request.
bool TWindow::TakesMouseEvents() const {
    return !Released() && !Interpreter->StopRequested;
}

// Chooses the object an event is named after. A null sprite means the window itself. A hotspot hit
// names the hotspot object found for that sprite and colour. Otherwise the sprite's own name is
// used. Only the no-matching-hotspot case returns false, and it leaves name unchanged.
bool TWindow::EventObjectName(TSprite* sprite, bool hotSpot, TColor hotSpotColor,
                              std::string& name) const {
    if (sprite == nullptr) {
        name = WindowName;
        return true;
    }
    if (hotSpot) {
        const THotSpot* spot = FindHotSpot(sprite, hotSpotColor);
        if (spot == nullptr) {
            return false; // a colour no hotspot object names: the event is dropped
        }
        name = spot->Name;
        return true;
    }
    name = sprite->Name;
    return true;
}

void TWindow::SpriteViewClick(TSprite* sprite, bool hotSpot, TColor hotSpotColor) {
    std::string name;
    if (TakesMouseEvents() && EventObjectName(sprite, hotSpot, hotSpotColor, name)) {
        // For example, a click on a sprite named Door calls the procedure Door_Click.
        CallEvent(name + "_Click", true);
    }
}

void TWindow::SpriteViewMouseDown(TSprite* sprite, bool hotSpot, TColor hotSpotColor) {
    std::string name;
    if (TakesMouseEvents() && EventObjectName(sprite, hotSpot, hotSpotColor, name)) {
        CallEvent(name + "_MouseDown", true);
    }
}

void TWindow::SpriteViewMouseUp(TSprite* sprite, bool hotSpot, TColor hotSpotColor) {
    std::string name;
    if (TakesMouseEvents() && EventObjectName(sprite, hotSpot, hotSpotColor, name)) {
        CallEvent(name + "_MouseUp", true);
    }
}

// Moving from Door onto Wall calls Door_MouseExit, Wall_MouseEnter, then Wall_MouseMove. Staying
// on Wall calls only Wall_MouseMove. The first move, while MouseOverName is empty, skips the exit
// event.
void TWindow::SpriteViewMouseMove(TSprite* sprite, bool hotSpot, TColor hotSpotColor) {
    std::string name;
    if (!TakesMouseEvents() || !EventObjectName(sprite, hotSpot, hotSpotColor, name)) {
        return;
    }
    if (name != MouseOverName) {
        if (!MouseOverName.empty()) {
            CallEvent(MouseOverName + "_MouseExit", true);
        }
        CallEvent(name + "_MouseEnter", true);
    }
    CallEvent(name + "_MouseMove", true);
    // The event procedures above can release the window, so the remembered name and the exit timer
    // are updated only if it is still live.
    if (!Released()) {
        MouseOverName = name;
        UpdateMouseExitTimer();
    }
}

} // namespace gsp
