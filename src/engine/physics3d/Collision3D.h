#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider3D;
class GameObject;
class Rigidbody3D;

/// Where two touching shapes meet.
struct ContactPoint3D {
    Vector3 point{0.0f};
    /// Out of the other shape, toward the receiver.
    Vector3 normal{0.0f};
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// What a receiver learns of one touch: its own collider, the other side, and how fast they met.
struct Collision3D {
    Collider3D* collider = nullptr;
    Collider3D* otherCollider = nullptr;
    /// The other side's body object (or its collider's object when it has no body).
    GameObject* gameObject = nullptr;
    Rigidbody3D* rigidbody = nullptr;
    /// The receiver's velocity less the other's, as they were before the step that found the touch.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint3D> contacts;
};

/// A component that hears of the touches of its object's body (or its object's own collider when there is no
/// body): enter in the step a touch begins, stay in each later step while it lasts, exit in the step it ends or
/// the other side leaves the world. Only enabled receivers of active objects hear.
class CollisionReceiver3D {
public:
    virtual void OnCollisionEnter(const Collision3D& /*collision*/) {}
    virtual void OnCollisionStay(const Collision3D& /*collision*/) {}
    virtual void OnCollisionExit(const Collision3D& /*collision*/) {}

protected:
    ~CollisionReceiver3D() = default;
};

}  // namespace engine
