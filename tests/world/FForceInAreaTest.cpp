/*
 * Checks how force areas, their controller and explosions push rigid bodies. The tests put an area
 * and some bodies into a scene, set the area's public fields before stepping, and compare
 * velocities after a known number of steps. With a body of mass 1, a force held for one step of
 * 1/60 second gives a speed of force / 60, so 6 gives 0.1. Velocity carries over between steps, so
 * a test that measures a second push on the same body sets it back to zero first.
 */
#include "world/FForceInArea.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentFactories.h"
#include "support/EngineFixture.h"
#include "world/FExplosionForceInArea.h"
#include "world/FExplosionReceiver.h"
#include "world/FForceController.h"

namespace {

using engine::GameObject;
using engine::Rigidbody3D;
using engine::Vector3;
using game::FForceInArea;

constexpr float cStep = 1.0f / 60.0f;
constexpr float cClose = 1e-4f;

/// Bodies in a world without gravity, so that a push for one step shows as its velocity: force / mass / 60.
class AreaForceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Physics3D::SetGravity({0, 0, 0});
    }
    // The scene keeps the object alive once the local reference is gone, so the returned pointer
    // stays good until the object is destroyed. The radius of 0.5 enters the expected values,
    // since distances are taken to the near side of the ball.
    Rigidbody3D* Ball(Vector3 at, const std::string& name = "Ball") {
        auto go = GameObject::Create(name);
        go->SetPosition(at);
        go->AddComponent<engine::SphereCollider3D>()->SetRadius(0.5f);
        return go->AddComponent<Rigidbody3D>();
    }
    FForceInArea* Area(FForceInArea::AreaTypes type, Vector3 at = {0, 0, 0}) {
        auto go = GameObject::Create("Area");
        go->SetPosition(at);
        auto* area = go->AddComponent<FForceInArea>();
        area->AreaType = type;
        // A continuous area pushes in every step and stays in the scene; the one-shot test
        // overrides this.
        area->ApplicationType = FForceInArea::ApplicationTypes::ContinuousForce;
        return area;
    }
};

TEST_F(AreaForceTest, ABallAreaPushesAwayFadingFromTheNearestPointOfEachBody) {
    auto* area = Area(FForceInArea::AreaTypes::Sphere);
    area->Radius = 2.0f;
    area->Force = 6.0f;
    struct Case {
        Vector3 at;
        Vector3 expected;  // velocity after one step
    };
    // The near side is half a unit closer than the centre: at 1 unit it is 0.5 in, fading by a quarter.
    const Case cases[] = {
        {{1, 0, 0}, Vector3(1, 0, 0) * (6.0f * 0.75f * cStep)},
        {{0, 0, -1.5f}, Vector3(0, 0, -1) * (6.0f * 0.5f * cStep)},
        {{0.2f, 0, 0}, Vector3(0, 1, 0) * (6.0f * cStep)},  // the centre lies inside: straight up, unfaded
        {{2.6f, 0, 0}, Vector3(0.0f)},                      // out of reach
    };
    std::vector<Rigidbody3D*> bodies;
    for (const auto& c : cases) bodies.push_back(Ball(c.at));
    StepFrames();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::length(bodies[i]->Velocity() - cases[i].expected), 0.0f, cClose);
    }
    EXPECT_NEAR(area->ElapsedTime(), cStep, 1e-6);

    area->FalloffMode = FForceInArea::FalloffModes::None;
    // The first push would otherwise be added to the second. Without fading the body gets the
    // whole 0.1, not 0.075.
    bodies[0]->SetVelocity({0, 0, 0});
    StepFrames();
    EXPECT_NEAR(bodies[0]->Velocity().x, 6.0f * cStep, cClose);
}

TEST_F(AreaForceTest, ACapsuleReachesAlongItsAxisAndPushesEachBodyOnce) {
    auto* area = Area(FForceInArea::AreaTypes::Capsule);
    area->Radius = 1.0f;
    area->Length = 4.0f;
    area->Force = 6.0f;
    auto* onAxis = Ball({0, 0, 3});        // found by the sweep only; its near point lies on the axis
    auto* beside = Ball({1.2f, 0, 3.0f});  // 0.7 from the axis at its near point
    auto* behind = Ball({0, 0, -1.2f});    // in the ball at the start, where the axis reaches a radius back
    StepFrames();
    // A near point on the axis gives no sideways direction, so such a body goes straight up at
    // full strength, like the ball that holds the centre of a spherical area.
    EXPECT_NEAR(glm::length(onAxis->Velocity() - Vector3(0, 6.0f * cStep, 0)), 0.0f, cClose);
    // The near side is at x 0.7 with a radius of 1, which leaves 0.3 of the strength: 6 * 0.3 / 60
    // = 0.03.
    EXPECT_NEAR(beside->Velocity().x, 6.0f * (1.0f - 0.7f) * cStep, cClose);
    EXPECT_NEAR(glm::length(behind->Velocity() - Vector3(0, 6.0f * cStep, 0)), 0.0f, cClose);

    std::vector<Rigidbody3D*> found;
    auto* collider = onAxis->Go().GetComponent<engine::Collider3D>();
    // Passing one collider twice stands for a body met by both the ball at the start and the
    // sweep. It must be listed once, or it would be pushed twice.
    FForceInArea::AddColliders({collider, collider}, found);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(AreaForceTest, ABoxPushesUpOrAlongItsAxisUnfadedAndNeverTouchesKinematicBodies) {
    auto* area = Area(FForceInArea::AreaTypes::Box);
    // A width of 4 reaches 2 to either side, so both balls lie inside and only the kinematic flag
    // tells them apart.
    area->Width = 4.0f;
    area->Force = 6.0f;
    auto* loose = Ball({1.5f, 0, 0});
    auto* held = Ball({-1.5f, 0, 0});
    held->SetKinematic(true);
    StepFrames();
    EXPECT_NEAR(glm::length(loose->Velocity() - Vector3(0, 6.0f * cStep, 0)), 0.0f, cClose);
    EXPECT_EQ(held->Go().Position(), Vector3(-1.5f, 0, 0));

    auto pointer = GameObject::Create("Pointer");
    pointer->SetRotation(engine::Euler(0, 90, 0));  // forward becomes +x
    // In this shape the push follows the forward axis of the pointer and no longer depends on
    // where the body is in the box.
    area->ForceShape = FForceInArea::ForceShapes::Linear;
    area->ForceDirection = pointer.Get();
    loose->SetVelocity({0, 0, 0});
    StepFrames();
    EXPECT_NEAR(glm::length(loose->Velocity() - Vector3(6.0f * cStep, 0, 0)), 0.0f, cClose);
}

// A negative strength pulls toward the centre; its direction turns down before the strength's sign turns it
// round, so a pulling area lifts as a pushing one does.
TEST_F(AreaForceTest, TheUpwardTurnFollowsTheSignOfTheStrength) {
    struct Case {
        float force, upwardOffset;
        Vector3 expectedDirection;
    };
    const float half = std::sqrt(0.5f);
    // For a strength of -6 and an offset of 0.5, the outward (1, 0, 0) is turned halfway to (0,
    // -1, 0), giving (half, -half, 0). The negative sign then makes it (-half, half, 0): inward
    // and up.
    const Case cases[] = {{-6.0f, 0.0f, {-1, 0, 0}},
                          {-6.0f, 1.0f, {0, 1, 0}},
                          {6.0f, 1.0f, {0, 1, 0}},
                          {6.0f, 0.5f, {half, half, 0}},
                          {-6.0f, 0.5f, {-half, half, 0}}};
    for (const auto& c : cases) {
        auto* area = Area(FForceInArea::AreaTypes::Sphere);
        area->Radius = 10.0f;
        area->FalloffMode = FForceInArea::FalloffModes::None;
        area->Force = c.force;
        area->UpwardOffset = c.upwardOffset;
        auto* body = Ball({2, 0, 0});
        StepFrames();
        EXPECT_NEAR(glm::length(body->Velocity() - c.expectedDirection * (6.0f * cStep)), 0.0f, cClose) << c.force;
        // With a radius of 10, an area left from one case would also push the body of the next, so
        // the scene is emptied and stepped between cases.
        GameObject::DestroyAll();
        StepFrames();
    }
}

TEST_F(AreaForceTest, TheStrengthCanFollowACurveOverTheSecondsOfPushing) {
    auto* area = Area(FForceInArea::AreaTypes::Sphere);
    area->Radius = 10.0f;
    area->FalloffMode = FForceInArea::FalloffModes::None;
    area->ForceCurveType = FForceInArea::CurveType::Curve;
    // The line rises from 0 to 60 within a second, which is 1 per step. Its value replaces Force:
    // multiplied by the default of 5, the three steps would add up to a speed of 0.5 instead of
    // 0.1.
    area->ForceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 60.0f);
    auto* body = Ball({2, 0, 0});
    StepFrames(3);
    // Strengths 1, 2 and 3 in the three steps.
    EXPECT_NEAR(body->Velocity().x, 6.0f * cStep, cClose);
    EXPECT_EQ(Area(FForceInArea::AreaTypes::Box)->ForceCurve.Evaluate(4.0f), FForceInArea::cCurveValue)
        << "the default is flat";
}

TEST_F(AreaForceTest, AOneShotPushesInTheFrameAfterItsStartAndRemovesItself) {
    auto* area = Area(FForceInArea::AreaTypes::Sphere);
    area->ApplicationType = FForceInArea::ApplicationTypes::OneTimeImpulse;
    area->Radius = 10.0f;
    area->FalloffMode = FForceInArea::FalloffModes::None;
    auto* body = Ball({2, 0, 0});
    // The area removes itself, which would leave the plain pointer dangling, so its end is watched
    // through a weak one.
    engine::Weak<FForceInArea> left(area);
    StepFrames();
    EXPECT_EQ(body->Velocity().x, 0.0f);
    // Three further frames leave room for extra pushes; three of them would give 15 / 60 = 0.25,
    // not 5 / 60.
    StepFrames(3);
    // One push of the default strength 5, given as a force for one step.
    EXPECT_NEAR(body->Velocity().x, 5.0f * cStep, cClose);
    EXPECT_EQ(left.Get(), nullptr);
}

TEST_F(AreaForceTest, AControllerSwitchesItsAreasForAWhile) {
    auto root = GameObject::Create("Controller");
    auto* controller = root->AddComponent<game::FForceController>();
    auto child = GameObject::Create("Area", root.Get());
    auto* area = child->AddComponent<FForceInArea>();
    area->ApplicationType = FForceInArea::ApplicationTypes::ContinuousForce;
    area->Radius = 10.0f;
    area->FalloffMode = FForceInArea::FalloffModes::None;
    auto* emitter = child->AddComponent<engine::ParticleEmitter>();
    auto* body = Ball({2, 0, 0});
    // Nobody has activated the controller yet, so it must have switched off the area and the
    // emitter of its child by itself.
    StepFrames(2);
    EXPECT_FALSE(controller->Active());
    EXPECT_FALSE(area->Enabled());
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(body->Velocity().x, 0.0f) << "a switched-off area pushes nothing";

    // The sign is set from the size of Force, not flipped, so a repeated call keeps -5 and a later
    // call with false brings back 5.
    controller->Activate(0.1f, true);
    controller->Activate(0.1f, true);
    EXPECT_EQ(area->Force, -5.0f) << "negated twice, still negative";
    EXPECT_TRUE(emitter->IsPlaying());
    // A time of 0.1 seconds is six frames: still active after five, over after seven.
    StepFrames(5);
    EXPECT_TRUE(controller->Active());
    StepFrames(2);
    EXPECT_FALSE(controller->Active());
    EXPECT_FALSE(area->Enabled());
    controller->Activate(1.0f, false);
    EXPECT_EQ(area->Force, 5.0f);
}

/// A destructible stand-in that counts the explosions that reach it.
class CountingReceiver final : public engine::Component, public game::FExplosionReceiver {
public:
    void NearbyExplosion(Vector3 center, float radius, float force, bool skipDestruct) override {
        ++calls;
        lastCenter = center;
        lastRadius = radius;
        lastForce = force;
        lastSkip = skipDestruct;
    }
    int calls = 0;
    Vector3 lastCenter{0.0f};
    float lastRadius = 0.0f, lastForce = 0.0f;
    // Starts as true so that the later check for false proves the argument was passed on.
    bool lastSkip = true;
};

TEST_F(AreaForceTest, AnExplosionBreaksWhatIsCloseThenBlastsEachLooseBodyOnceAndLeaves) {
    auto* near = Ball({2, 0, 0}, "Near");
    // Both colliders are in reach, so counting by collider would call the receiver twice and push
    // the body twice.
    near->Go().AddComponent<engine::BoxCollider3D>();  // a second collider of the same object and body
    auto* nearReceiver = near->Go().AddComponent<CountingReceiver>();
    auto* farReceiver = Ball({5, 0, 0}, "Far")->Go().AddComponent<CountingReceiver>();
    auto* held = Ball({0, 2, 0}, "Held");
    held->SetKinematic(true);

    auto go = GameObject::Create("Explosion");
    // No field is set here, so the values the receiver records show the defaults: a radius of 10
    // and a force of 300.
    auto* explosion = go->AddComponent<game::FExplosionForceInArea>();
    engine::Weak<game::FExplosionForceInArea> left(explosion);
    StepFrames();
    EXPECT_EQ(nearReceiver->calls, 1);
    EXPECT_EQ(nearReceiver->lastCenter, Vector3(0.0f));
    EXPECT_EQ(nearReceiver->lastRadius, 10.0f);
    EXPECT_EQ(nearReceiver->lastForce, 300.0f);
    EXPECT_FALSE(nearReceiver->lastSkip);
    // This ball's near side is 4.5 away, inside the blast radius of 10, so breaking must use a
    // smaller radius than pushing.
    EXPECT_EQ(farReceiver->calls, 0) << "beyond the breaking radius";

    // Near's box reaches to 1.5: a tenth of its strength is gone; pushed from one unit below its centre.
    const Vector3 direction = glm::normalize(Vector3(2, 1, 0));
    // The near side at 1.5 of 10 leaves 0.85 of the strength: 300 * 0.85 / 60 = 4.25. Seen from
    // (0, -1, 0), the body at (2, 0, 0) lies along (2, 1, 0), which lifts it a little.
    EXPECT_NEAR(glm::length(near->Velocity() - direction * (300.0f * 0.85f * cStep)), 0.0f, 1e-3f);
    EXPECT_EQ(held->Go().Position(), Vector3(0, 2, 0));
    EXPECT_EQ(left.Get(), nullptr);
}

}  // namespace

namespace {

// The second unnamed namespace is the same one within this source, so the fixture above is visible
// here.
TEST_F(AreaForceTest, TemplatesNameTheAreaComponentsWithTheirFields) {
    FForceInArea::RegisterFactory();
    game::FForceController::RegisterFactory();
    game::FExplosionForceInArea::RegisterFactory();
    auto pointer = GameObject::Create("Pointer");
    // Enumerations are given as numbers, so reordering their values would change what existing
    // templates mean. The curve is a list of time and value pairs: 1 at 0 seconds, 5 at 2 seconds.
    const nlohmann::ordered_json fields = {{"AreaType", 1},    {"Radius", 3.0},        {"ApplicationType", 1},
                                           {"FalloffMode", 0}, {"ForceCurveType", 1},  {"ForceCurve", {{0, 1}, {2, 5}}},
                                           {"ForceShape", 0},  {"UpwardOffset", 0.25}, {"ForceDirection", "Pointer"}};
    // References to other objects are given by path, and this function stands in for the
    // template's lookup.
    const auto find = [&](std::string_view path) { return path == "Pointer" ? pointer.Get() : nullptr; };
    // Find() gives a pointer to the factory, so the types must be registered first, as done above.
    auto made = (*engine::ComponentFactories::Find("FForceInArea"))(engine::ComponentFields(fields, find));
    auto* area = dynamic_cast<FForceInArea*>(made.Get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->AreaType, FForceInArea::AreaTypes::Capsule);
    EXPECT_EQ(area->Radius, 3.0f);
    EXPECT_EQ(area->ApplicationType, FForceInArea::ApplicationTypes::ContinuousForce);
    EXPECT_EQ(area->FalloffMode, FForceInArea::FalloffModes::None);
    EXPECT_EQ(area->ForceShape, FForceInArea::ForceShapes::Linear);
    EXPECT_EQ(area->ForceCurve.Evaluate(2.0f), 5.0f);
    EXPECT_EQ(area->UpwardOffset, 0.25f);
    EXPECT_EQ(area->ForceDirection.Get(), pointer.Get());
    EXPECT_EQ(area->Force, 5.0f) << "left out, the default";

    const nlohmann::ordered_json blast = {{"Radius", 4.0}};
    auto explosion = (*engine::ComponentFactories::Find("FExplosionForceInArea"))(engine::ComponentFields(blast, find));
    EXPECT_EQ(dynamic_cast<game::FExplosionForceInArea*>(explosion.Get())->Radius, 4.0f);
    EXPECT_NE(engine::ComponentFactories::Find("FForceController"), nullptr);
}

}  // namespace
