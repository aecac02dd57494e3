#pragma once

#include <string>

#include "anim/actions/FEntityAction.h"
#include "engine/tween/TweenProperties.h"

namespace anim {

/// A timed action that moves one named property of its owner: a node's alpha fading, its position flying, its
/// colour flashing. The name is resolved on the owner, through the tween property table, when it is targeted.
/// Among an owner's top-level actions the newest tween of a property replaces the one running.
class FEntityActionTweenPropertyBase : public FEntityAction {
public:
    const std::string& PropertyName() const { return mPropertyName; }

protected:
    explicit FEntityActionTweenPropertyBase(std::string propertyName) : mPropertyName(std::move(propertyName)) {}

    /// The property of that name on the target, when the target is an Object that has one whose values are of
    /// the kind given (ints and floats stand for each other); null otherwise.
    const engine::TweenProperty* FindProperty(engine::TweenValueKind kind) const;
    engine::Object* TargetObject() const;

private:
    std::string mPropertyName;
};

}  // namespace anim
