/*
 * Loads images into the cells of a sprite's single strip bitmap, in three sections: frames, masks
 * and hotspot maps. LoadCell checks the index, lets the first image of an empty strip fix the
 * frame and sprite size, and grows the section's cell count to cover the index. It then draws the
 * image stretched into that cell and asks for a repaint. GetMask copies one mask cell back out as
 * a bitmap of frame size.
 */
#include "presentation/Sprite.h"

#include "framework/BitmapOps.h"

#include <string>

namespace gsp {

void TSprite::LoadCell(TSection section, int index, const TBitmap& image) {
    if (index < 0) {
        throw EImageIndexOutOfBounds();
    }
    if (index >= kMaxBitmapSide) {
        throw Exception("Image index " + std::to_string(index) + " is too large");
    }
    // The first image of an empty strip sets the geometry.
    if (m_strip.Width() == 0) {
        SetFrameWidth(image.Width());
        SetFrameHeight(image.Height());
        SetWidth(m_frameWidth);
        SetHeight(m_frameHeight);
    }
    const int count = section == TSection::Frames  ? m_frameCount
                      : section == TSection::Masks ? m_maskCount
                                                   : m_hotSpotCount;
    // Example: with 2 masks, loading mask 5 sets the mask count to 6.
    if (index >= count) {
        SetCellCount(section, index + 1);
    }
    const TRect cell = section == TSection::Frames  ? FrameCell(index)
                       : section == TSection::Masks ? MaskCell(index)
                                                    : HotSpotCell(index);
    StretchRect(m_strip, cell, image, BitmapRect(image));
    RequestRepaint();
}

void TSprite::LoadFrame(int index, const TBitmap& image) {
    LoadCell(TSection::Frames, index, image);
}

void TSprite::LoadMask(int index, const TBitmap& image) {
    LoadCell(TSection::Masks, index, image);
}

void TSprite::LoadHotSpot(int index, const TBitmap& image) {
    LoadCell(TSection::HotSpots, index, image);
}

TBitmap TSprite::GetMask(int index) const {
    // Only masks already loaded can be read back, 0..m_maskCount-1.
    if (index < 0 || index >= m_maskCount) {
        throw EMaskIndexOutOfBounds();
    }
    // The copy is one frame in size and placed at 0,0.
    TBitmap mask(m_frameWidth, m_frameHeight);
    CopyRect(mask, 0, 0, m_strip, MaskCell(index));
    return mask;
}

} // namespace gsp
