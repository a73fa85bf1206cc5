/*
 * Keeps the sprites of one parent in two vectors: m_items owns them in creation order, and
 * m_byZOrder holds the same pointers back to front. Add appends to both. Delete removes from both,
 * and MoveTo reorders only m_byZOrder. Both then call Renumber, which rewrites each sprite's
 * m_zOrder from its slot, so ZOrder is always a valid index into m_byZOrder.
 */
#include "presentation/SpriteList.h"

#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"

#include <algorithm>

namespace gsp {

TSpriteList::TSpriteList() = default;

TSpriteList::~TSpriteList() {
    DeleteAll();
}

TSprite& TSpriteList::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw ESpriteIndexOutOfBounds();
    }
    return *m_items[static_cast<std::size_t>(index)];
}

TSprite& TSpriteList::Add(TSpriteView& view, TSprite* parent) {
    // A new sprite goes on top: one above the highest ZOrder, which is Count() - 1.
    auto sprite = std::unique_ptr<TSprite>(new TSprite(view, parent, Count()));
    TSprite& result = *sprite;
    m_items.push_back(std::move(sprite));
    m_byZOrder.push_back(&result);
    return result;
}

void TSpriteList::Delete(int index) {
    TSprite& sprite = At(index);
    sprite.DeleteChildren();
    sprite.View().SpriteDeleting(sprite);
    // The handler may have changed the list; find the sprite again.
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const auto& item) { return item.get() == &sprite; });
    // Not found means the sprite left this list while the handler ran, so nothing is left to
    // remove here.
    if (it == m_items.end()) {
        return;
    }
    // Ownership is taken out first, so the sprite stays alive until both vectors and the numbering
    // are updated; it is destroyed last.
    std::unique_ptr<TSprite> owned = std::move(*it);
    m_items.erase(it);
    m_byZOrder.erase(std::find(m_byZOrder.begin(), m_byZOrder.end(), &sprite));
    Renumber();
    owned.reset();
}

void TSpriteList::DeleteAll() {
    while (!m_items.empty()) {
        // Always removes the first sprite, so sprites go in creation order, each with its subtree.
        Delete(0);
    }
}

bool TSpriteList::MoveTo(TSprite& sprite, int zOrder) {
    // Example: with 5 sprites, a request for 9 becomes 4 and -3 becomes 0.
    zOrder = std::max(std::min(zOrder, Count() - 1), 0);
    if (zOrder == sprite.ZOrder()) {
        return false;
    }
    // Relies on ZOrder being the sprite's slot in m_byZOrder. Moving slot 1 to 4 erases slot 1,
    // then inserts at 4, which is now the end.
    m_byZOrder.erase(m_byZOrder.begin() + sprite.ZOrder());
    m_byZOrder.insert(m_byZOrder.begin() + zOrder, &sprite);
    Renumber();
    return true;
}

void TSpriteList::Renumber() {
    for (std::size_t z = 0; z < m_byZOrder.size(); ++z) {
        m_byZOrder[z]->m_zOrder = static_cast<int>(z);
    }
}

} // namespace gsp
