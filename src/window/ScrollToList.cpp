/*
 * Keeps a row of graphics scrolled so that the chosen one sits centred in the viewport graphic.
 */
#include "window/ScrollToList.h"

#include "framework/BitmapOps.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

namespace gsp {

TSprite* TScrollToList::Current() const {
    if (Items.empty()) {
        return nullptr;
    }
    // Any index outside the list, including the initial -1, falls back to the first item.
    return CurrentIndex >= 0 && static_cast<std::size_t>(CurrentIndex) < Items.size()
               ? Items[static_cast<std::size_t>(CurrentIndex)]
               : Items.front();
}

bool TScrollToList::MoveTo(std::int64_t target, std::int32_t time) {
    if (target < 0 || target >= static_cast<std::int64_t>(Items.size()) || target == CurrentIndex) {
        return false;
    }
    const std::int32_t old = CurrentIndex;
    CurrentIndex = static_cast<std::int32_t>(target);
    TSprite& chosen = *Items[static_cast<std::size_t>(target)];
    // Halvings truncate toward zero, as the script's own division does.
    const std::int64_t dx =
        std::int64_t{Viewport->Width()} / 2 - chosen.Width() / 2 - chosen.Left();
    const std::int64_t dy =
        std::int64_t{Viewport->Height()} / 2 - chosen.Height() / 2 - chosen.Top();
    const std::int64_t start = chosen.View().MasterClockTime();
    for (TSprite* item : Items) {
        // Every item shifts by the same dx and dy, which centre the chosen item: a viewport 400
        // wide and a chosen item 100 wide at left 500 give dx = 200 - 50 - 500 = -350, moving it
        // to left 150.
        const int left = ClampedCoordinate(item->Left() + dx);
        const int top = ClampedCoordinate(item->Top() + dy);
        if (time == 0) {
            item->SetLeft(left);
            item->SetTop(top);
        } else {
            item->MoveTo(left, top, item->Width(), item->Height(), start + time, true, false);
        }
    }
    // A first move from -1 returns false even though the index changed.
    return old != -1;
}

} // namespace gsp
