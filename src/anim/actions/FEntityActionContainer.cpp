#include "anim/actions/FEntityActionContainer.h"

#include <algorithm>

namespace anim {

void FEntityActionContainer::AddAction(FEntityAction* action) {
    if (!action) return;
    mChildren.emplace_back(action);
    action->SetParent(this);
}

void FEntityActionContainer::OnMade() {
    // Null entries given to the constructor would only be holes in the timeline.
    std::erase(mChildren, nullptr);
    for (const auto& child : mChildren) child->SetParent(this);
}

void FEntityActionContainer::OnSetTarget() {
    for (const auto& child : mChildren) child->SetTarget(Target());
}

}  // namespace anim
