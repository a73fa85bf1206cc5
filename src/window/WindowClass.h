#pragma once

#include "framework/Form.h"
#include "framework/Timer.h"
#include "presentation/FormShaper.h"
#include "presentation/SpriteView.h"

#include <cstdint>
#include <string>

namespace gsp {

class THotSpot;
class TInterpreter;
class TSprite;

// A script window: a borderless form filled by one sprite view. It turns the
// form's show and hide and the view's mouse events into calls of script
// procedures named after the object concerned and the event ("MAIN_Show",
// "LOGO_MouseEnter", "SPOT_Click"), closes itself after CloseAfter ms when asked
// to, notices within 250 ms when the pointer has left it, and keeps itself
// centred on the screen while KeepCentered is set.
//
// Lifetime: the window is made by NEWWINDOW and registered under WindowName with
// window ownership: when its registry entry goes it is released, never deleted
// directly. The framework destroys released forms only once no handler runs, so a
// window stays valid while one of its handlers, a drag or PoshHide is still on the
// stack. A released window raises no further events and never touches its
// interpreter again (the interpreter may be gone before the window is destroyed).
class TWindow : public TForm {
public:
    static constexpr std::uint32_t kMouseExitCheckMs = 250;
    static constexpr std::int64_t kPoshHideMs = 400;
    // Event procedures that start further events of their own (a "_Show" that
    // hides, a "_Hide" that shows) nest at most this deep; the next one raises
    // an error instead of exhausting the stack.
    static constexpr int kMaxEventNesting = 100;

    // A hidden window covering nothing yet; NEWWINDOW gives it the screen's
    // bounds. WindowName is also the name the headless trace reports it under.
    TWindow(TInterpreter& interpreter, const std::string& windowName);
    ~TWindow() override;

    TSpriteView SpriteView;
    TTimer CloseTimer;
    // Gives the window the outline of a shape file (LOADSHAPE); inactive until then.
    TFormShaper FormShaper;
    TTimer MouseExitFixTimer;

    TInterpreter* Interpreter;
    // The object whose "_MouseEnter" ran last and whose "_MouseExit" has not run
    // since; empty for none.
    std::string MouseOverName;
    const std::string WindowName;
    // Auto-close delay in ms; 0 or less: none. Set it with SetCloseAfter.
    std::int32_t CloseAfter = 0;

    bool KeepCentered() const { return m_keepCentered; }
    void SetKeepCentered(bool keepCentered);

    // Runs the registered procedure called Name as a call with the given
    // top-level flag. False when Name is empty, names no procedure, or the window
    // has been released; the procedure's own result is not looked at. An
    // exception from the procedure propagates to the event boundary that started
    // the chain.
    bool CallEvent(const std::string& name, bool topLevel);
    // The first hotspot object, in registry order, for this graphic and colour.
    THotSpot* FindHotSpot(const TSprite* sprite, TColor color) const;

    // Fits the sprite view to the client area; a visible window renders and
    // presents at once. A hidden window only takes the new size: it renders when
    // shown, so a window never shown holds no frame.
    void UpdateViewSize();
    // Ms > 0: restarts the close countdown with that length if the window is
    // visible (a hidden window starts it at its next show); otherwise stops it.
    void SetCloseAfter(std::int32_t ms);
    // Centres the window on the screen, keeping its size.
    void Center();
    // Lets the user drag the window until the button goes up (nothing while
    // KeepCentered is set). Returns when the drag is over.
    void Drag();
    // The animated hide: the window shrinks toward its centre for 400 ms, hides
    // (raising "_Hide") and gets its old bounds back for the next show. Handles
    // pending messages while it animates, so script events can run meanwhile.
    void PoshHide();

private:
    void FormResize();
    void FormShow();
    void FormHide();
    void FormMouseDown(TMouseButton button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(TMouseButton button, int x, int y);
    void SpriteViewClick(TSprite* sprite, bool hotSpot, TColor hotSpotColor);
    void SpriteViewMouseDown(TSprite* sprite, bool hotSpot, TColor hotSpotColor);
    void SpriteViewMouseMove(TSprite* sprite, bool hotSpot, TColor hotSpotColor);
    void SpriteViewMouseUp(TSprite* sprite, bool hotSpot, TColor hotSpotColor);
    void CloseTimerTimer();
    void MouseExitFixTimerTimer();

    // False while events must not run: the window was released or the script
    // asked to stop.
    bool TakesMouseEvents() const;
    // The object a mouse event is raised for; false when the event is dropped (a
    // hotspot colour that no hotspot object names).
    bool EventObjectName(TSprite* sprite, bool hotSpot, TColor hotSpotColor,
                         std::string& name) const;
    // The exit check only has work while something is entered or the window keeps
    // itself centred; otherwise its timer is off.
    void UpdateMouseExitTimer();

    bool m_keepCentered = false;
};

} // namespace gsp
