#pragma once

#include "framework/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {

class TSprite;

// A scroll list: a row of graphics that slides so that the chosen one is
// centred in the viewport graphic, and that tells the script when the choice
// changes. The graphics belong to their sprite views; the list only refers to
// them. A list may hold no items at all (when NEWSCROLLTOLIST named none that
// was a graphic): every move then leaves it as it is.
class TScrollToList : public TObject {
public:
    explicit TScrollToList(std::string name) : Name(std::move(name)) {}

    // Moves to item Target (0-based): every item shifts by the same amount, at
    // once when Time is 0 or less, else in a timed move lasting Time ms. A
    // target outside the list or equal to CurrentIndex does nothing. Returns
    // true when the index changed from one item to another (not from -1), which
    // is when the script hears of it through "_Change".
    bool MoveTo(std::int64_t target, std::int32_t time);
    // The item at CurrentIndex, the first one before any move; null for a list
    // without items.
    TSprite* Current() const;

    std::vector<TSprite*> Items;
    std::int32_t CurrentIndex = -1;
    TSprite* Viewport = nullptr;
    std::string Name;
};

} // namespace gsp
