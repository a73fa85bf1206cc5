#pragma once

#include "framework/Object.h"
#include "presentation/Animation.h"
#include "presentation/SpriteTypes.h"

#include <string>

namespace gsp {

class TSprite;

// A named colour of a graphic's hotspot map: mouse events over that colour of
// that graphic are raised under the hotspot's name. Refers to its graphic without
// owning it; the pointer is only compared, never followed.
class THotSpot : public TObject {
public:
    TColor Color = 0;
    TSprite* Graphic = nullptr;
    std::string Name;
};

// An animation the script made with NEWANIMATION. Graphic is the graphic named
// when it was made; playback uses the graphic that PLAYANIMATION is called on.
class TScriptAnimation : public TAnimation {
public:
    TSprite* Graphic = nullptr;
    std::string Name;
};

} // namespace gsp
