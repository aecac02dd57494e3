#pragma once

#include "engine/Object.h"

namespace anim {

/// An authored animation read as curves over its length, from which an action drives an interface node: its
/// alpha, uniform scale and position at each moment.
class FAnimToCurveHelper : public engine::Object {
public:
    /// Seconds, at normal speed.
    virtual float Length() const = 0;
    virtual float Alpha(float time) const = 0;
    virtual float ScaleX(float time) const = 0;
    virtual float PositionX(float time) const = 0;
    virtual float PositionY(float time) const = 0;
};

}  // namespace anim
