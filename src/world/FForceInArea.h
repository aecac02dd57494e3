#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/curves/AnimationCurve.h"

namespace engine {
class Collider3D;
class Rigidbody3D;
}  // namespace engine

namespace game {

/// A push on the loose bodies near an effect (debris, flung parts): inside a ball, a capsule or a box, once or in
/// every fixed step, fading with distance from its centre, away from it or along an axis.
class FForceInArea final : public engine::Component {
public:
    enum class AreaTypes { Sphere, Capsule, Box };
    enum class ApplicationTypes { OneTimeImpulse, ContinuousForce };
    enum class FalloffModes { None, DistanceFromCenter };
    enum class CurveType { Constant, Curve };
    enum class ForceShapes { Linear, AwayFromCenter };

    static constexpr float cCurveEnd = 10.0f;
    static constexpr float cCurveValue = 10.0f;
    /// Closer to the centre than this, a push away from it goes straight up.
    static constexpr float cCenterDistance = 0.01f;

    AreaTypes AreaType = AreaTypes::Sphere;
    /// The ball's and the capsule's radius, and the distance over which the push fades.
    float Radius = 1.0f;
    /// The capsule's length along the forward axis; with Width and Height, the box's size.
    float Length = 1.0f;
    float Width = 1.0f;
    float Height = 1.0f;
    ApplicationTypes ApplicationType = ApplicationTypes::OneTimeImpulse;
    FalloffModes FalloffMode = FalloffModes::DistanceFromCenter;
    CurveType ForceCurveType = CurveType::Constant;
    /// Its sign also says whether the upward turn goes up or down.
    float Force = 5.0f;
    /// Strength over the seconds of continuous pushing.
    engine::AnimationCurve ForceCurve = engine::AnimationCurve::Linear(0.0f, cCurveValue, cCurveEnd, cCurveValue);
    ForceShapes ForceShape = ForceShapes::AwayFromCenter;
    /// How far (0 to 1) the push is turned toward straight up, or down for a negative strength.
    float UpwardOffset = 0.0f;
    /// Whose forward axis a straight push follows; this object's when unset.
    engine::Weak<engine::GameObject> ForceDirection;

    void Start() override;
    void FixedUpdate() override;

    /// Pushes once now.
    void FireOneShot() { Apply(); }
    /// The loose bodies in the area, each once, in the order they were found.
    std::vector<engine::Rigidbody3D*> GetAffectedRigidBodies() const;
    /// How far a point is from the area's centre, and the centre seen from that point.
    float GetDistanceToCenter(engine::Vector3 distanceFromPoint, engine::Vector3& point) const;
    /// Adds the loose body of each collider (on its object or the nearest above it) that is not there yet.
    static void AddColliders(const std::vector<engine::Collider3D*>& colliders,
                             std::vector<engine::Rigidbody3D*>& rigidBodies);
    double ElapsedTime() const { return mElapsedTime; }

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FForceInArea() = default;

    engine::Task StartupOneShot();
    void Apply();
    engine::Vector3 Forward() const;

    double mElapsedTime = 0.0;
};

}  // namespace game
