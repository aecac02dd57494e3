#pragma once

#include "engine/Object.h"

namespace anim {

/// The handle of an animation that an entity is playing, as an action that waits for it sees it. The animation
/// player implements it; a handle that reports itself disabled has been stopped or replaced.
class IAnimState : public engine::Object {
public:
    /// Seconds of the whole animation, and seconds played so far.
    virtual float Duration() const = 0;
    virtual float CurrentTime() const = 0;
    virtual float Speed() const = 0;
    virtual bool Enabled() const = 0;

protected:
    IAnimState() = default;
};

}  // namespace anim
