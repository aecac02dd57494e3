#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics3d/Collider3D.h"

namespace engine {

/// How a push is given: a force or acceleration acts over the next fixed step; an impulse or velocity change
/// acts at once.
enum class ForceMode3D { Force, Acceleration, Impulse, VelocityChange };

/// A body that the 3D world moves: it falls, is pushed and turns, carrying its object and the colliders on it and
/// below it. A kinematic body is moved only by its object and pushes others without being pushed. A body that
/// has rested for a while sleeps until something touches or pushes it.
class Rigidbody3D final : public Component {
public:
    static constexpr float cDefaultMaxAngularVelocity = 7.0f;

    float Mass() const { return mMass; }
    /// A mass that is not positive is taken as the smallest the world allows.
    void SetMass(float mass);
    bool IsKinematic() const { return mKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool useGravity);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    float MaxAngularVelocity() const { return mMaxAngularVelocity; }
    void SetMaxAngularVelocity(float limit);

    /// The centre of mass in the object's own space: the volume-weighted centre of its solid colliders unless set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    /// The world box around the body's colliders; its position alone when it has none.
    Bounds3D Bounds() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(Vector3 force, ForceMode3D mode = ForceMode3D::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(Vector3 torque, ForceMode3D mode = ForceMode3D::Force);
    /// Torque about the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode3D mode = ForceMode3D::Force);
    /// A blast from `center`: nothing beyond `radius` of the body's bounds, full strength at the centre, falling
    /// off in a straight line to none at the radius (full everywhere when the radius is not positive). It pushes
    /// the centre of mass away from the centre lowered by `upwardsModifier`, so that a positive one lifts.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode3D mode = ForceMode3D::Force);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterFactory();

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    Rigidbody3D() = default;

    float mMass = 1.0f;
    bool mKinematic = false;
    bool mUseGravity = true;
    float mMaxAngularVelocity = cDefaultMaxAngularVelocity;
    bool mCustomCenterOfMass = false;
    Vector3 mCenterOfMass{0.0f};
};

/// Holds its object's body fast to another body (or to its place in the world without one), as it stood when
/// the joint was made. Its object gets a body when it has none. Removing the joint lets go.
class FixedJoint3D final : public Component {
public:
    /// The body on the connected object; null holds the object to the world.
    Rigidbody3D* ConnectedBody() const;
    void SetConnectedBody(Rigidbody3D* body);
    void SetConnectedObject(GameObject* object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterFactory();

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    FixedJoint3D() = default;

    Weak<GameObject> mConnected;
};

}  // namespace engine
