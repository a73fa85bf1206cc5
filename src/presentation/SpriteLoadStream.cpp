// Loaders that decode an image first. Kept apart from the other loaders so that
// programs using only decoded images do not need the image decoders.

#include "presentation/ImageDecoder.h"
#include "presentation/Sprite.h"

namespace gsp {

void TSprite::LoadFrame(int index, TStream& stream, const std::string& fileName) {
    // Decode before touching the sprite, so that bad input leaves it unchanged.
    const TBitmap image = DecodeImage(stream, fileName);
    LoadFrame(index, image);
}

void TSprite::LoadMask(int index, TStream& stream, const std::string& fileName) {
    const TBitmap image = DecodeImage(stream, fileName);
    LoadMask(index, image);
}

void TSprite::LoadHotSpot(int index, TStream& stream, const std::string& fileName) {
    const TBitmap image = DecodeImage(stream, fileName);
    LoadHotSpot(index, image);
}

} // namespace gsp
