/*
 * Keeps an item's link to its list as a weak reference, and supplies a base collider hook that
 * fails an assertion unless overridden.
 */
#include "menus/widgets/FUIScrollListItem.h"

#include "core/FAssert.h"
#include "menus/widgets/FUIScrollList.h"

namespace game {

FUIScrollList* FUIScrollListItem::List() const {
    return mList.Get();
}

void FUIScrollListItem::SetList(FUIScrollList* list) {
    mList = list;
}

void FUIScrollListItem::SetParentContainerCollider(ui2d::FUICollider* /*parentCollider*/) {
    core::FAssert::Fail("You must implment this function, even if it is a no-op");
}

}  // namespace game
