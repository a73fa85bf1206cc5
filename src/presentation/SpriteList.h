#pragma once

#include <memory>
#include <vector>

namespace gsp {

class TSprite;
class TSpriteView;

// The sprites of one parent (the view or a sprite), owned, in creation order, and
// the same sprites in drawing order. The list keeps every sprite's ZOrder equal to
// its drawing position, so the values are always 0..Count()-1 without gaps.
class TSpriteList {
public:
    TSpriteList();
    ~TSpriteList();
    TSpriteList(const TSpriteList&) = delete;
    TSpriteList& operator=(const TSpriteList&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    // By creation order. Throws ESpriteIndexOutOfBounds outside 0..Count()-1.
    TSprite& At(int index) const;
    // Back to front.
    const std::vector<TSprite*>& ByZOrder() const { return m_byZOrder; }

    // Appends a new sprite on top of the others and returns it.
    TSprite& Add(TSpriteView& view, TSprite* parent);

    // Deletes the sprite at Index with its subtree: its children first (always the
    // first one), then the view's OnSpriteDelete for it, then the sprite itself;
    // the others are renumbered. Throws ESpriteIndexOutOfBounds for a bad index.
    void Delete(int index);
    void DeleteAll();

    // Moves Sprite (one of this list's) to drawing position ZOrder, clamped to
    // 0..Count()-1. Returns whether anything changed.
    bool MoveTo(TSprite& sprite, int zOrder);

private:
    void Renumber();

    std::vector<std::unique_ptr<TSprite>> m_items;
    std::vector<TSprite*> m_byZOrder;
};

} // namespace gsp
