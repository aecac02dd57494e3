#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider3D;
class FixedJoint3D;
class Rigidbody3D;

/// One hit of a 3D cast.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    /// Whether the collider is a trigger.
    bool isTrigger = false;
};

/// The 3D world: bodies, colliders and joints, simulated on the engine's fixed step after the fixed updates. It
/// starts when the first collider, body or query needs it. Layer masks pick the layers a query looks at; the layer
/// matrix and ignored pairs decide which shapes pass through each other.
class Physics3D {
public:
    using LayerMask = std::uint32_t;
    static constexpr LayerMask cAllLayers = 0xFFFFFFFFu;
    static constexpr Vector3 cDefaultGravity{0.0f, -9.81f, 0.0f};

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    /// The colliders that overlap a ball, in the order they joined the world.
    static std::vector<Collider3D*> OverlapSphere(Vector3 center, float radius, LayerMask mask = cAllLayers);
    /// Every collider that a ray from `origin` along `direction` meets within `distance`, nearest first. Colliders
    /// that it starts inside are not reported. An endless distance reaches past everything in the world.
    static std::vector<RaycastHit3D> RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                LayerMask mask = cAllLayers);
    /// Moves a ball from `origin` along `direction` over `distance` and reports every collider it meets on the
    /// way, nearest first. Colliders that it starts inside are not reported.
    static std::vector<RaycastHit3D> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                                   LayerMask mask = cAllLayers);

    /// Whether two colliders pass through each other.
    static void IgnoreCollision(Collider3D* a, Collider3D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider3D* a, const Collider3D* b);
    /// The layer collision matrix: symmetric, every pair colliding at launch.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask CollisionMask(int layer);

    /// Advances the world by one step; the engine calls it after each step's fixed updates.
    static void Simulate(float seconds);
    /// Whether the world has been started.
    static bool Started();
    /// Bodies and scenery pieces in the world now.
    static int ObjectCount();
    /// Ends the world and forgets every setting, as at launch; scene objects must have left it.
    static void Shutdown();

private:
    friend class Collider3D;
    friend class Rigidbody3D;
    friend class FixedJoint3D;
    static void Add(Collider3D* collider);
    static void Remove(Collider3D* collider);
    static void ShapeChanged(Collider3D* collider);
    static void Add(Rigidbody3D* body);
    static void Remove(Rigidbody3D* body);
    static void BodySettingsChanged(Rigidbody3D* body);
    static void Add(FixedJoint3D* joint);
    static void Remove(FixedJoint3D* joint);

    // What a body asks of the world; plain values only, so that no platform type leaves the source file.
    static Vector3 Velocity(const Rigidbody3D* body);
    static void SetVelocity(Rigidbody3D* body, Vector3 velocity);
    static Vector3 AngularVelocity(const Rigidbody3D* body);
    static void SetAngularVelocity(Rigidbody3D* body, Vector3 velocity);
    static bool IsSleeping(const Rigidbody3D* body);
    static void SetSleeping(Rigidbody3D* body, bool sleeping);
    static void ApplyForce(Rigidbody3D* body, Vector3 force, Vector3 worldPoint, bool impulse);
    static void ApplyTorque(Rigidbody3D* body, Vector3 torque, bool impulse);
};

}  // namespace engine
