/*
 * Supplies nodes with their action lists and turns removal by index into removal by action.
 */
#include "anim/actions/FNodeActionList.h"

namespace anim {

void FNodeActionList::Install() {
    ui2d::FNode::SetActionListMaker([](ui2d::FNode& node) { return std::make_unique<FNodeActionList>(node); });
}

bool FNodeActionList::RemoveActionAt(int index) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= mList.Count()) return false;
    return mList.RemoveAction(mList.Actions()[static_cast<std::size_t>(index)].Get());
}

}  // namespace anim
