/*
 * Runs its children one after another, passing the time one leaves unused to the next. An update
 * advances at most two children, and mCarried holds what the second leaves.
 */
#include "anim/actions/FEntityActionSequence.h"

namespace anim {

using math::Fix64;

FEntityAction* FEntityActionSequence::Current() const {
    const auto& children = Children();
    return mCurrentIndex < static_cast<int>(children.size()) ? children[mCurrentIndex].Get() : nullptr;
}

void FEntityActionSequence::OnSetTarget() {
    FEntityActionContainer::OnSetTarget();
    SetDuration(ChildrenLength([](Fix64 sum, Fix64 length) { return sum + length; }));
}

void FEntityActionSequence::OnStart() {
    mCurrentIndex = 0;
    mCarried = Fix64::Zero;
    if (FEntityAction* first = Current()) first->Start();
}

bool FEntityActionSequence::OnUpdate(Fix64 deltaTime) {
    const Fix64 delta = DeltaForChildren(deltaTime) + mCarried;
    mCarried = Fix64::Zero;

    FEntityAction* current = Current();
    if (!current) return false;
    const Fix64 leftover = current->Update(delta);
    if (current->State() != FEntityActionState::Stopped) return true;

    ++mCurrentIndex;
    FEntityAction* next = Current();
    if (!next) return false;
    next->Start();
    const Fix64 rest = next->Update(leftover);
    // For waits of 0.5, 0.2 and 1.0, a delta of 0.8 ends the first two and carries 0.1. The index
    // stays on the second, which returns its whole delta next time, so the third receives it.
    if (next->State() == FEntityActionState::Stopped) mCarried = rest;
    return true;
}

void FEntityActionSequence::OnStop() {
    const auto& children = Children();
    // After a natural end the index is past the last child and nothing happens here. Cut short
    // during a wait, the sequence still starts the children behind it, so a call action there runs
    // its function.
    for (std::size_t i = static_cast<std::size_t>(mCurrentIndex); i < children.size(); ++i) {
        FEntityAction* child = children[i].Get();
        if (child->State() != FEntityActionState::NotStarted) continue;
        child->Start();
        child->Update(Fix64::Zero);
    }
}

}  // namespace anim
