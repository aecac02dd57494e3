/*
 * Looks the property name up on the target's Object afresh at each call, and hands back the table
 * entry only when its value kind suits the caller.
 */
#include "anim/actions/FEntityActionTweenPropertyBase.h"

namespace anim {

using engine::TweenValueKind;

namespace {
bool IsScalar(TweenValueKind kind) {
    return kind == TweenValueKind::Float || kind == TweenValueKind::Int;
}
}  // namespace

engine::Object* FEntityActionTweenPropertyBase::TargetObject() const {
    IEntity* target = Target();
    return target ? target->EntityObject() : nullptr;
}

const engine::TweenProperty* FEntityActionTweenPropertyBase::FindProperty(TweenValueKind kind) const {
    const auto* property = engine::TweenProperties::Find(TargetObject(), mPropertyName);
    if (!property) return nullptr;
    // Both kinds must be scalar to be exchanged: a float tween naming a colour property gets null,
    // and its setter stays empty.
    const bool fits = property->kind == kind || (IsScalar(property->kind) && IsScalar(kind));
    return fits ? property : nullptr;
}

}  // namespace anim
