#pragma once

#include <string_view>

#include "engine/Object.h"

namespace anim {

class FEntityAction;
class IAnimState;
class IAnimTagResponder;

/// Anything that runs timed actions and can play animations: every node of the 2D scene. An entity stands for an
/// engine Object, so that actions can tell when their owner has gone and tweens can reach its properties.
class IEntity {
public:
    /// The Object this entity stands for: by default itself, when it is one.
    virtual engine::Object* EntityObject() { return dynamic_cast<engine::Object*>(this); }

    /// Gives the action to this owner, which targets and starts it.
    virtual void AddAction(FEntityAction* action) = 0;
    /// Takes the action out of this owner's list; a stopping top-level action calls this on its own target.
    virtual void RemoveAction(FEntityAction* action) = 0;
    /// Plays a named animation; its length in seconds, 0 when nothing played.
    virtual float PlayAnim(std::string_view name, bool recursive) = 0;
    /// The length in seconds of that named animation, without playing it.
    virtual float GetAnimLength(std::string_view name, bool recursive) = 0;
    /// Plays an animation type of the owner's animation definition; null when nothing plays.
    virtual engine::Ref<IAnimState> PlayAnimType(int animType, float animSpeed, bool recursive,
                                                 IAnimTagResponder* responder) = 0;

protected:
    IEntity() = default;
    IEntity(const IEntity&) = default;
    IEntity& operator=(const IEntity&) = default;
    ~IEntity() = default;
};

}  // namespace anim
