/*
 * Holds the scene side of rigid bodies and fixed joints. Settings such as mass, gravity use and
 * centre of mass are stored in the component, while velocities, sleep state and forces are passed
 * straight to Physics3D with the component as the key. Enabling a component adds it to the world
 * and disabling removes it, so several setters tell the world of a change only while the component
 * is active and enabled. The force helpers all end in ApplyForce or ApplyTorque, which take
 * world-space values and a flag for impulses.
 */
#include "engine/physics3d/Rigidbody3D.h"

#include "engine/physics3d/Physics3D.h"
#include "engine/scene/ComponentFactories.h"

namespace engine {
namespace {

bool IsImpulse(ForceMode3D mode) {
    return mode == ForceMode3D::Impulse || mode == ForceMode3D::VelocityChange;
}

}  // namespace

void Rigidbody3D::RegisterFactory() {
    ComponentFactories::Add("Rigidbody3D", [](const ComponentFields& fields) -> Ref<Component> {
        auto body = Make<Rigidbody3D>();
        body->SetMass(fields.Float("mass", 1.0f));
        body->SetKinematic(fields.Bool("isKinematic", false));
        body->SetUseGravity(fields.Bool("useGravity", true));
        body->SetMaxAngularVelocity(fields.Float("maxAngularVelocity", cDefaultMaxAngularVelocity));
        // Setting a centre, even to the origin, turns off the computed one, so the setter runs
        // only when the field is present.
        if (fields.Has("centerOfMass")) body->SetCenterOfMass(fields.Vector("centerOfMass", Vector3(0.0f)));
        return body;
    });
}

void Rigidbody3D::OnEnable() {
    Physics3D::Add(this);
}

void Rigidbody3D::OnDisable() {
    Physics3D::Remove(this);
}

void Rigidbody3D::SetMass(float mass) {
    // Negative and NaN masses fail the comparison and become zero.
    mMass = mass > 0.0f ? mass : 0.0f;
    if (IsActiveAndEnabled()) Physics3D::BodySettingsChanged(this);
}

void Rigidbody3D::SetKinematic(bool kinematic) {
    if (mKinematic == kinematic) return;
    mKinematic = kinematic;
    if (IsActiveAndEnabled()) Physics3D::BodySettingsChanged(this);
}

void Rigidbody3D::SetUseGravity(bool useGravity) {
    if (mUseGravity == useGravity) return;
    mUseGravity = useGravity;
    if (IsActiveAndEnabled()) Physics3D::BodySettingsChanged(this);
}

Vector3 Rigidbody3D::Velocity() const {
    return Physics3D::Velocity(this);
}

void Rigidbody3D::SetVelocity(Vector3 velocity) {
    Physics3D::SetVelocity(this, velocity);
}

Vector3 Rigidbody3D::AngularVelocity() const {
    return Physics3D::AngularVelocity(this);
}

void Rigidbody3D::SetAngularVelocity(Vector3 velocity) {
    Physics3D::SetAngularVelocity(this, velocity);
}

void Rigidbody3D::SetMaxAngularVelocity(float limit) {
    mMaxAngularVelocity = limit > 0.0f ? limit : 0.0f;
}

Vector3 Rigidbody3D::CenterOfMass() const {
    if (mCustomCenterOfMass || !Owner()) return mCenterOfMass;
    // The solid colliders' centres, weighted by their volumes (triggers weigh nothing); the origin without any.
    Vector3 weighted(0.0f);
    float total = 0.0f;
    for (auto* collider : Owner()->GetComponentsInChildren<Collider3D>()) {
        // A collider further down may be attached to another body and must not count towards this
        // one.
        if (collider->AttachedRigidbody() != this || collider->IsTrigger()) continue;
        const float volume = collider->Volume();
        // Centres are averaged in the owner's local space, the same space as a custom centre.
        // Volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
        weighted += Owner()->InverseTransformPoint(collider->WorldCenter()) * volume;
        total += volume;
    }
    return total > 0.0f ? weighted / total : Vector3(0.0f);
}

void Rigidbody3D::SetCenterOfMass(Vector3 local) {
    mCustomCenterOfMass = true;
    mCenterOfMass = local;
    if (IsActiveAndEnabled()) Physics3D::BodySettingsChanged(this);
}

void Rigidbody3D::ResetCenterOfMass() {
    mCustomCenterOfMass = false;
    if (IsActiveAndEnabled()) Physics3D::BodySettingsChanged(this);
}

Vector3 Rigidbody3D::WorldCenterOfMass() const {
    return Owner() ? Owner()->TransformPoint(CenterOfMass()) : CenterOfMass();
}

Bounds3D Rigidbody3D::Bounds() const {
    const Vector3 position = Owner() ? Owner()->Position() : Vector3(0.0f);
    Bounds3D bounds{position, position};
    // The first collider replaces the starting box instead of growing it; otherwise the owner's
    // position would always be included. Triggers count here, unlike in the centre of mass.
    bool any = false;
    if (!Owner()) return bounds;
    for (auto* collider : Owner()->GetComponentsInChildren<Collider3D>()) {
        if (collider->AttachedRigidbody() != this) continue;
        if (any) {
            bounds.Encapsulate(collider->Bounds());
        } else {
            bounds = collider->Bounds();
            any = true;
        }
    }
    return bounds;
}

bool Rigidbody3D::IsSleeping() const {
    return Physics3D::IsSleeping(this);
}

void Rigidbody3D::Sleep() {
    Physics3D::SetSleeping(this, true);
}

void Rigidbody3D::WakeUp() {
    Physics3D::SetSleeping(this, false);
}

void Rigidbody3D::AddForce(Vector3 force, ForceMode3D mode) {
    AddForceAtPosition(force, WorldCenterOfMass(), mode);
}

void Rigidbody3D::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode3D mode) {
    // These two modes ignore mass, so the value is multiplied by it beforehand: an acceleration of
    // 10 on a mass of 2 is applied as a force of 20.
    const bool massless = mode == ForceMode3D::Acceleration || mode == ForceMode3D::VelocityChange;
    Physics3D::ApplyForce(this, massless ? force * mMass : force, position, IsImpulse(mode));
}

void Rigidbody3D::AddTorque(Vector3 torque, ForceMode3D mode) {
    Physics3D::ApplyTorque(this, torque, IsImpulse(mode));
}

void Rigidbody3D::AddRelativeTorque(Vector3 torque, ForceMode3D mode) {
    // Turns the torque from the owner's axes to world axes; without an owner the identity rotation
    // leaves it as it is.
    const Quaternion turn = Owner() ? Owner()->Rotation() : Quaternion(1, 0, 0, 0);
    AddTorque(turn * torque, mode);
}

void Rigidbody3D::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                    ForceMode3D mode) {
    // Distance runs to the nearest point of the bounds, not to the centre of mass, so a large body
    // can be hit by its edge.
    const float distance = glm::length(Bounds().ClosestPoint(center) - center);
    const bool limited = radius > 0.0f;
    if (limited && distance > radius) return;
    // Fades linearly to zero at the radius: distance 4 of 10 leaves 0.6, so a force of 500 becomes
    // 300. A radius of zero or less means no limit and no fading.
    const float falloff = limited ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without changing the falloff, which was measured
    // from the real centre.
    const Vector3 from = center - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 direction = SafeNormalize(WorldCenterOfMass() - from);
    AddForce(direction * (force * falloff), mode);
}

void FixedJoint3D::RegisterFactory() {
    ComponentFactories::Add("FixedJoint3D", [](const ComponentFields& fields) -> Ref<Component> {
        auto joint = Make<FixedJoint3D>();
        joint->SetConnectedObject(fields.Object("connectedBody"));
        return joint;
    });
}

Rigidbody3D* FixedJoint3D::ConnectedBody() const {
    GameObject* connected = mConnected.Get();
    return connected ? connected->GetComponent<Rigidbody3D>() : nullptr;
}

void FixedJoint3D::SetConnectedBody(Rigidbody3D* body) {
    SetConnectedObject(body ? body->Owner() : nullptr);
}

void FixedJoint3D::SetConnectedObject(GameObject* object) {
    mConnected = object;
    if (IsActiveAndEnabled()) {
        // Leaves and rejoins the world so that the joint is added again with the new connection.
        Physics3D::Remove(this);
        Physics3D::Add(this);
    }
}

void FixedJoint3D::Awake() {
    // An existing body is kept with its settings; one is added only when the object has none.
    if (!Go().GetComponent<Rigidbody3D>()) Go().AddComponent<Rigidbody3D>();
}

void FixedJoint3D::OnEnable() {
    Physics3D::Add(this);
}

void FixedJoint3D::OnDisable() {
    Physics3D::Remove(this);
}

}  // namespace engine
