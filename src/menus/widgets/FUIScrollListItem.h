#pragma once

#include "engine/Math.h"
#include "ui2d/FNode.h"

namespace ui2d {
class FUICollider;
}

namespace game {

class FUIScrollList;

/// One entry of a scroll list: a save slot, a game mode, a line of the console's history. Its touch areas answer
/// only through the list that holds it, so that a drag which starts on an item scrolls the list.
class FUIScrollListItem : public ui2d::FNode {
public:
    std::string_view ClassName() const override { return "FUIScrollListItem"; }

    FUIScrollList* List() const;
    void SetList(FUIScrollList* list);
    engine::Vector2 ItemSize() const { return mItemSize; }
    /// From now on the item has a size of its own, which the list lays it out with.
    void SetItemSize(engine::Vector2 size) {
        mItemSize = size;
        mHasItemSize = true;
    }
    bool HasItemSize() const { return mHasItemSize; }

    virtual void Select(bool /*v*/, bool /*force*/) {}
    virtual bool IsMouseOver() { return false; }
    virtual bool IsMouseOver(engine::Vector2 /*mousePos*/) { return false; }
    /// Every item hands the list's collider to each of its own touch colliders, so that they answer only through
    /// the list; an item with no touch area says so with an empty override.
    virtual void SetParentContainerCollider(ui2d::FUICollider* parentCollider);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIScrollListItem(std::string name = {}) : FNode(std::move(name)) {}

private:
    engine::Vector2 mItemSize{0.0f, 0.0f};
    bool mHasItemSize = false;
    engine::Weak<FUIScrollList> mList;
};

}  // namespace game
