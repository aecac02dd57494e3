/*
 * Finds the loose bodies in an area and pushes each at the point of its bounds nearest to the
 * object. A one-time area pushes a frame after its start and then destroys itself; a continuous
 * one pushes in every fixed step and counts the time for its strength curve. Both go through
 * Apply, which combines direction, falloff, strength and upward turn into one force.
 */
#include "world/FForceInArea.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"

namespace game {
namespace {

using engine::Vector3;

constexpr Vector3 cUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 cForwardAxis{0.0f, 0.0f, 1.0f};
constexpr float cParallel = 1e-6f;

/// Turns unit vector `from` toward unit vector `to` by the fraction `t` of the angle between them.
Vector3 SlerpDirection(Vector3 from, Vector3 to, float t) {
    // Rounding can carry the dot product of unit vectors just past 1, where acos gives no number.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // Near-equal directions have a cross product too short to normalize, so they return early.
    // Opposite ones have the same trouble but still need turning, which the next check handles.
    if (angle < cParallel) return from;
    Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) < cParallel) {
        // Opposite directions: any axis across them serves.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1));
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * from;
}

// Projects p onto the line and clamps the fraction to the ends; a segment without length returns
// its start, which avoids dividing by zero.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 along = b - a;
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= 0.0f) return a;
    return a + along * std::clamp(glm::dot(p - a, along) / lengthSquared, 0.0f, 1.0f);
}

// Time and value must be present, since at() throws otherwise; a key without slopes keeps the
// curve key's own defaults.
engine::AnimationCurve CurveFrom(const nlohmann::ordered_json& keys) {
    std::vector<engine::AnimationCurve::Key> read;
    for (const auto& key : keys) {
        engine::AnimationCurve::Key made;
        made.time = key.at(0).get<float>();
        made.value = key.at(1).get<float>();
        if (key.size() > 2) made.inTangent = key.at(2).get<float>();
        if (key.size() > 3) made.outTangent = key.at(3).get<float>();
        read.push_back(made);
    }
    return engine::AnimationCurve(std::move(read));
}

}  // namespace

void FForceInArea::RegisterFactory() {
    engine::ComponentFactories::Add("FForceInArea", [](const engine::ComponentFields& fields) {
        auto area = engine::Make<FForceInArea>();
        // The enums are stored as numbers, so reordering the enumerators would change the meaning
        // of existing data. The fallback numbers match the fields' initial values.
        area->AreaType = static_cast<AreaTypes>(fields.Int("AreaType", 0));
        area->Radius = fields.Float("Radius", area->Radius);
        area->Length = fields.Float("Length", area->Length);
        area->Width = fields.Float("Width", area->Width);
        area->Height = fields.Float("Height", area->Height);
        area->ApplicationType = static_cast<ApplicationTypes>(fields.Int("ApplicationType", 0));
        area->FalloffMode = static_cast<FalloffModes>(fields.Int("FalloffMode", 1));
        area->ForceCurveType = static_cast<CurveType>(fields.Int("ForceCurveType", 0));
        area->Force = fields.Float("Force", area->Force);
        // Keys as [time, value, in slope, out slope].
        if (fields.Has("ForceCurve")) area->ForceCurve = CurveFrom(fields.Json().at("ForceCurve"));
        area->ForceShape = static_cast<ForceShapes>(fields.Int("ForceShape", 1));
        area->UpwardOffset = fields.Float("UpwardOffset", area->UpwardOffset);
        area->ForceDirection = fields.Object("ForceDirection");
        return engine::Ref<engine::Component>(area);
    });
}

void FForceInArea::Start() {
    if (ApplicationType == ApplicationTypes::OneTimeImpulse) StartTask(StartupOneShot());
}

engine::Task FForceInArea::StartupOneShot() {
    // The push comes one frame after Start. Apply checks the enabled state at that moment, so an
    // area switched off by then pushes nothing.
    co_await engine::NextFrame();
    FireOneShot();
    Destroy();
}

void FForceInArea::FixedUpdate() {
    if (ApplicationType != ApplicationTypes::ContinuousForce) return;
    // Time advances before the push, so the first step reads the curve one fixed step in. A
    // one-time area never gets here and reads its curve at time 0.
    mElapsedTime += engine::Time::cFixedDelta;
    Apply();
}

// Besides aiming a linear push, this axis sets where the capsule extends. Without a ForceDirection
// object the component's own object supplies it.
Vector3 FForceInArea::Forward() const {
    const engine::GameObject* source = ForceDirection.Get() ? ForceDirection.Get() : Owner();
    return source->Rotation() * cForwardAxis;
}

std::vector<engine::Rigidbody3D*> FForceInArea::GetAffectedRigidBodies() const {
    std::vector<engine::Rigidbody3D*> bodies;
    const Vector3 position = Go().Position();
    switch (AreaType) {
        case AreaTypes::Sphere: AddColliders(engine::Physics3D::OverlapSphere(position, Radius), bodies); break;
        case AreaTypes::Capsule: {
            // The ball at the near end is gathered separately from the sweep; a body found by both
            // is still listed once.
            AddColliders(engine::Physics3D::OverlapSphere(position, Radius), bodies);
            std::vector<engine::Collider3D*> swept;
            for (const auto& hit : engine::Physics3D::SphereCastAll(position, Radius, Forward(), Length))
                swept.push_back(hit.collider);
            AddColliders(swept, bodies);
            break;
        }
        // Width 2, Height 1 and Length 6 give a reach of 3 in all directions.
        case AreaTypes::Box: {
            // The box is taken as the ball around its largest side.
            const float reach = std::max({Width, Height, Length}) * 0.5f;
            AddColliders(engine::Physics3D::OverlapSphere(position, reach), bodies);
            break;
        }
    }
    return bodies;
}

void FForceInArea::AddColliders(const std::vector<engine::Collider3D*>& colliders,
                                std::vector<engine::Rigidbody3D*>& rigidBodies) {
    for (auto* collider : colliders) {
        engine::Rigidbody3D* body = collider->AttachedRigidbody();
        // Kinematic bodies do not respond to forces, so they are left out.
        if (!body || body->IsKinematic()) continue;
        if (std::find(rigidBodies.begin(), rigidBodies.end(), body) == rigidBodies.end()) rigidBodies.push_back(body);
    }
}

float FForceInArea::GetDistanceToCenter(Vector3 distanceFromPoint, Vector3& point) const {
    const Vector3 position = Go().Position();
    switch (AreaType) {
        case AreaTypes::Sphere: point = position; return glm::length(distanceFromPoint - point);
        // The centre is the nearest point on the capsule's axis, which runs from Radius behind the
        // object to Radius + Length ahead. With Radius 1 and Length 3 that is -1 to 4, so a point
        // 2 ahead and 0.5 aside is 0.5 away.
        case AreaTypes::Capsule: {
            const Vector3 forward = Forward();
            point = ClosestOnSegment(position - forward * Radius, position + forward * (Radius + Length),
                                     distanceFromPoint);
            return glm::length(distanceFromPoint - point);
        }
        // Boxes report distance 0, so their push does not fade, and one directed away from the
        // centre goes straight up.
        default: point = position; return 0.0f;
    }
}

void FForceInArea::Apply() {
    if (!IsActiveAndEnabled()) return;
    const Vector3 position = Go().Position();
    for (auto* body : GetAffectedRigidBodies()) {
        // If the object's position lies inside the bounds, this is that position itself.
        const Vector3 at = body->Bounds().ClosestPoint(position);
        Vector3 center;
        const float distance = GetDistanceToCenter(at, center);

        Vector3 direction = Forward();
        if (ForceShape == ForceShapes::AwayFromCenter)
            direction = distance < cCenterDistance ? cUp : glm::normalize(at - center);
        // An area without a radius has no room to fade over, so it pushes nothing.
        float falloff = 1.0f;
        // With Radius 4, a distance of 1 leaves 0.75 of the strength, and 4 or more leaves none.
        if (FalloffMode == FalloffModes::DistanceFromCenter)
            falloff = Radius > 0.0f ? 1.0f - std::min(distance / Radius, 1.0f) : 0.0f;
        // The curve replaces Force rather than scaling it, so the sign that FForceController gives
        // Force matters only for constant areas.
        const float strength =
            ForceCurveType == CurveType::Curve ? ForceCurve.Evaluate(static_cast<float>(mElapsedTime)) : Force;
        // The turn happens before the multiplication by strength, so a negative strength reverses
        // it too. A sideways (1, 0, 0) with offset 0.5 and strength -5 turns to about (0.71,
        // -0.71, 0) and yields a force of (-3.5, 3.5, 0): inward and still upward.
        direction = SlerpDirection(direction, strength >= 0.0f ? cUp : -cUp, UpwardOffset);
        body->AddForceAtPosition(direction * (strength * falloff), at, engine::ForceMode3D::Force);
    }
}

}  // namespace game
