#pragma once

#include "engine/Math.h"

namespace game {

/// A component that an explosion close by breaks before it blasts the bodies around it: a destructible object.
class FExplosionReceiver {
public:
    virtual void NearbyExplosion(engine::Vector3 explosionCenter, float radius, float force, bool skipDestruct) = 0;

protected:
    ~FExplosionReceiver() = default;
};

}  // namespace game
