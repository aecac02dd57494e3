#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// The timed actions of one owner: it targets and starts what it is given, advances every action once per frame
/// with the frame's delta, and lets stopped actions go. Removals asked for while the list is being walked wait
/// until the walk ends, so actions may stop themselves, add others or stop the whole list from inside an update.
class FEntityActionList {
public:
    explicit FEntityActionList(IEntity* owner) : mOwner(owner) {}
    FEntityActionList(const FEntityActionList&) = delete;
    FEntityActionList& operator=(const FEntityActionList&) = delete;
    virtual ~FEntityActionList() = default;

    const std::vector<engine::Ref<FEntityAction>>& Actions() const { return mActions; }
    int Count() const { return static_cast<int>(mActions.size()); }

    virtual void StartDeferringActionRemoval();
    virtual void StopDeferringActionRemoval();
    /// One frame's advance of every action, by the engine's scaled frame time.
    virtual void UpdateActions();
    /// The same, by a delta of the caller's choosing.
    void UpdateActions(math::Fix64 deltaTime);
    virtual bool HasAction(const FEntityAction* action) const;
    /// Targets, appends and starts the action; false, with an error logged, when the list already holds it. A
    /// property tween first stops the owner's running tweens of its property, so the newest one wins.
    virtual bool AddAction(FEntityAction* action);
    /// True when removed at once; false when the removal waits for the end of a walk.
    virtual bool RemoveAction(FEntityAction* action);
    /// Stops every action; with fromDamage, all but those that ignore damage.
    virtual void StopAllActions(bool fromDamage);
    virtual void StopTweenActionsOfProperty(std::string_view propertyName);

private:
    template <class Visit>
    void Walk(Visit visit);

    IEntity* mOwner;
    std::vector<engine::Ref<FEntityAction>> mActions;
    std::unique_ptr<std::vector<engine::Ref<FEntityAction>>> mDeferredRemoveActions;
    int mDeferringActionsRefCount = 0;
};

}  // namespace anim
