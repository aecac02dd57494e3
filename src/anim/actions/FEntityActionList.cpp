/*
 * Keeps an owner's actions and visits them in walks during which nothing is erased. Each walk
 * raises a count, and while the deferral list exists RemoveAction() only notes the request. When
 * the outermost walk ends, the noted actions are erased. Updating and both kinds of stopping go
 * through this path, so they may nest.
 */
#include "anim/actions/FEntityActionList.h"

#include <algorithm>

#include "anim/actions/FEntityActionTweenPropertyBase.h"
#include "core/FLog.h"
#include "engine/Time.h"

namespace anim {

using math::Fix64;

template <class Visit>
void FEntityActionList::Walk(Visit visit) {
    // Erasing inside the loop would shift later actions under the index and skip one. Visitors get
    // the action, not its slot, so an append that reallocates the vector does them no harm.
    StartDeferringActionRemoval();
    // By index, reading the count at every step: actions added meanwhile are visited too.
    for (std::size_t i = 0; i < mActions.size(); ++i) visit(*mActions[i]);
    StopDeferringActionRemoval();
}

void FEntityActionList::StartDeferringActionRemoval() {
    ++mDeferringActionsRefCount;
    if (!mDeferredRemoveActions) mDeferredRemoveActions = std::make_unique<std::vector<engine::Ref<FEntityAction>>>();
}

void FEntityActionList::StopDeferringActionRemoval() {
    --mDeferringActionsRefCount;
    // A walk inside another brings the count from 2 to 1 and leaves its removals to the outer one.
    if (mDeferringActionsRefCount > 0) return;
    if (!mDeferredRemoveActions) {
        core::FLog::KilnError("mDeferredRemoveActions is null but shouldn't be!");
        // A count left below zero would end the next outer walk's deferral inside its first nested one.
        mDeferringActionsRefCount = 0;
        return;
    }
    // Moving the list out leaves the member null, which makes the RemoveAction() calls below erase
    // instead of deferring again.
    const auto deferred = std::move(mDeferredRemoveActions);
    for (const auto& action : *deferred) RemoveAction(action.Get());
}

void FEntityActionList::UpdateActions() {
    UpdateActions(Fix64::Make(engine::Time::DeltaTime()));
}

void FEntityActionList::UpdateActions(Fix64 deltaTime) {
    Walk([deltaTime](FEntityAction& action) { action.Update(deltaTime); });
}

bool FEntityActionList::HasAction(const FEntityAction* action) const {
    return std::any_of(mActions.begin(), mActions.end(), [action](const auto& held) { return held.Get() == action; });
}

bool FEntityActionList::AddAction(FEntityAction* action) {
    if (!action) return false;
    // An action stopped during a walk is still held until the walk ends, so adding it again before
    // then counts as a duplicate.
    if (HasAction(action)) {
        core::FLog::KilnError("Attempting to add duplicate node action.");
        return false;
    }
    if (auto* tween = dynamic_cast<FEntityActionTweenPropertyBase*>(action))
        StopTweenActionsOfProperty(tween->PropertyName());
    // Targeting comes before Start() because lengths may be settled there and OnStart() may need
    // the owner. Appending also comes before it, so an action that stops while starting is already
    // in the list to be removed.
    action->SetTarget(mOwner);
    mActions.emplace_back(action);
    action->Start();
    return true;
}

bool FEntityActionList::RemoveAction(FEntityAction* action) {
    if (mDeferredRemoveActions) {
        mDeferredRemoveActions->emplace_back(action);
        return false;
    }
    // An action that is not held, such as one whose removal was noted twice, is passed over and
    // still returns true.
    const auto found =
        std::find_if(mActions.begin(), mActions.end(), [action](const auto& held) { return held.Get() == action; });
    if (found != mActions.end()) mActions.erase(found);
    return true;
}

void FEntityActionList::StopAllActions(bool fromDamage) {
    Walk([fromDamage](FEntityAction& action) {
        if (fromDamage && action.IgnoreStopOnDamage) return;
        action.Stop();
    });
}

void FEntityActionList::StopTweenActionsOfProperty(std::string_view propertyName) {
    Walk([propertyName](FEntityAction& action) {
        auto* tween = dynamic_cast<FEntityActionTweenPropertyBase*>(&action);
        if (tween && tween->PropertyName() == propertyName) tween->Stop();
    });
}

}  // namespace anim
