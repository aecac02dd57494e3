/*
 * Drives the 3D physics through whole engine frames and compares where bodies end up, how fast
 * they move and which touches they report with values worked out by hand. Many scenes drop a ball
 * from Ball onto the static box from Ground, step frames of 1/60 s, then read the object's
 * position or the body's velocity. A TouchLog placed on an object records the callbacks it gets.
 * The tests of rays, sweeps and overlaps query their scene without stepping a frame. Gravity is
 * global to Physics3D, so a test that wants pushes alone sets it to zero before making its bodies.
 */
#include "engine/physics3d/Physics3D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider3D;
using engine::Collider3D;
using engine::Collision3D;
using engine::ForceMode3D;
using engine::GameObject;
using engine::Physics3D;
using engine::Rigidbody3D;
using engine::SphereCollider3D;
using engine::Vector3;

// Length of one fixed step in seconds. The expected speeds and falls below count on each frame of
// StepFrames advancing the physics by one such step.
constexpr float cFrame = 1.0f / 60.0f;
constexpr float cGroundTop = 0.0f;

/// Writes down every touch its object hears of; can remove its own object, or its body, when a touch begins.
class TouchLog final : public engine::Component, public engine::CollisionReceiver3D {
public:
    enum class OnEnter { Nothing, DestroyObject, DestroyBody, DisableBody };

    void OnCollisionEnter(const Collision3D& collision) override {
        // Written down before the reaction below, so the touch is on record even when it ends with
        // the object or body gone.
        Write("enter", collision);
        speed = glm::length(collision.relativeVelocity);
        if (onEnter == OnEnter::DestroyObject) Go().Destroy();
        if (onEnter == OnEnter::DestroyBody) Go().GetComponent<Rigidbody3D>()->Destroy();
        if (onEnter == OnEnter::DisableBody) Go().GetComponent<Rigidbody3D>()->SetEnabled(false);
    }
    void OnCollisionStay(const Collision3D& collision) override { Write("stay", collision); }
    void OnCollisionExit(const Collision3D& collision) override { Write("exit", collision); }

    /// The phases heard, with repeats of the same phase folded into one.
    std::vector<std::string> phases;
    // Name of the other object for each call, with no folding, so its indices do not line up with
    // those of phases.
    std::vector<std::string> others;
    OnEnter onEnter = OnEnter::Nothing;
    // Relative speed at the latest enter; stay and exit leave it alone.
    float speed = 0.0f;

private:
    void Write(const std::string& phase, const Collision3D& collision) {
        // Compares with the last phase only: enter, stay, stay, exit becomes enter, stay, exit,
        // while a second touch after an exit still shows as a new enter.
        if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        others.push_back(collision.gameObject ? collision.gameObject->Name() : "none");
    }
};

class Physics3DTest : public testing_support::EngineFixture {
protected:
    // Returns the body rather than the object; tests reach the object and its collider through
    // Go().
    Rigidbody3D* Ball(Vector3 at, float radius = 0.5f, int layer = 0, const std::string& name = "Ball") {
        auto go = GameObject::Create(name);
        go->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider3D>()->SetRadius(radius);
        return go->AddComponent<Rigidbody3D>();
    }
    // Has no Rigidbody3D, so it stays put. The box is one unit thick and centred half a unit down,
    // which puts its top face at cGroundTop.
    BoxCollider3D* Ground(int layer = 0) {
        auto go = GameObject::Create("Ground");
        go->SetPosition({0, cGroundTop - 0.5f, 0});
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider3D>();
        box->SetSize({40, 1, 40});
        return box;
    }
};

TEST_F(Physics3DTest, StartsOnFirstUseAndFallsOnTheFixedStep) {
    EXPECT_FALSE(Physics3D::Started());
    StepFrames();
    EXPECT_FALSE(Physics3D::Started()) << "frames alone start nothing";
    auto* ball = Ball({0, 10, 0});
    EXPECT_TRUE(Physics3D::Started());
    // Speed is raised before the position moves, so step n covers n * 9.81 / 3600. The steps 1 to
    // 60 sum to 1830, a fall of about 4.99, where the continuous formula would give 4.905.
    StepFrames(60);
    // One second of free fall, stepped at 1/60 s: 9.81 * (1/60)^2 * (60 * 61 / 2).
    EXPECT_NEAR(ball->Go().Position().y, 10.0f - 9.81f * cFrame * cFrame * 1830.0f, 0.01f);
    EXPECT_NEAR(ball->Velocity().y, -9.81f, 0.01f);
}

TEST_F(Physics3DTest, BodiesRestOnTheGroundFallAsleepAndWakeWhenPushed) {
    Ground();
    auto* ball = Ball({0, 3, 0});
    StepFrames(60 * 5);
    EXPECT_NEAR(ball->Go().Position().y, cGroundTop + 0.5f, 0.05f);
    EXPECT_TRUE(ball->IsSleeping());
    const Vector3 restingAt = ball->Go().Position();
    StepFrames(10);
    EXPECT_EQ(ball->Go().Position(), restingAt) << "a sleeping body does not drift";

    // The push wakes the body at once, before any step. At 10 units a second, one frame then moves
    // it about 0.17, past the 0.1 asked for.
    ball->AddForce({0, 0, 10}, ForceMode3D::VelocityChange);
    EXPECT_FALSE(ball->IsSleeping());
    StepFrames();
    EXPECT_GT(ball->Go().Position().z, restingAt.z + 0.1f);
}

TEST_F(Physics3DTest, PushesFollowTheirModes) {
    // Without gravity the speed read after one step comes from the push alone.
    Physics3D::SetGravity({0, 0, 0});
    struct Case {
        ForceMode3D mode;
        float mass;
        float expectedSpeed;
    };
    // 6 units for one step on a mass of 2: a force gives 6 / 2 / 60, an impulse 6 / 2.
    const Case cases[] = {{ForceMode3D::Force, 2, 6.0f / 2 * cFrame},
                          {ForceMode3D::Acceleration, 2, 6.0f * cFrame},
                          {ForceMode3D::Impulse, 2, 3.0f},
                          {ForceMode3D::VelocityChange, 2, 6.0f}};
    // The expected speeds are 0.05, 0.1, 3 and 6: mass divides the force and the impulse, and step
    // time scales the force and the acceleration. Each ball starts at the origin, so the last one
    // is destroyed and a frame stepped before the next is made, or they would overlap.
    for (const auto& c : cases) {
        auto* ball = Ball({0, 0, 0});
        ball->SetMass(c.mass);
        ball->AddForce({6, 0, 0}, c.mode);
        StepFrames();
        EXPECT_NEAR(ball->Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        ball->Go().Destroy();
        StepFrames();
    }
}

TEST_F(Physics3DTest, ExplosionsFallOffOverTheirRadiusFromTheNearestPointOfTheBody) {
    Physics3D::SetGravity({0, 0, 0});
    struct Case {
        float x;  // the ball's centre; its near side is half a unit closer
        float radius;
        float expectedSpeed;
    };
    // The first ball's near side is at 2, half the radius, so half the force acts: 50 / 60, about
    // 0.83. The second's is at 4.1, just out of reach. A radius of zero means no fall-off, so the
    // third gets the full 100 / 60 at any distance. The speeds take the ball's mass as 1.
    const Case cases[] = {
        {2.5f, 4.0f, 100.0f * (1.0f - 2.0f / 4.0f) * cFrame},
        {4.6f, 4.0f, 0.0f},
        {10.0f, 0.0f, 100.0f * cFrame},
    };
    for (const auto& c : cases) {
        auto* ball = Ball({c.x, 0, 0});
        ball->AddExplosionForce(100.0f, {0, 0, 0}, c.radius);
        StepFrames();
        EXPECT_NEAR(ball->Velocity().x, c.expectedSpeed, 1e-3f) << c.x;
        EXPECT_NEAR(ball->Velocity().y, 0.0f, 1e-5f);
        ball->Go().Destroy();
        StepFrames();
    }
    auto* lifted = Ball({2, 0, 0});
    // The last argument lowers the blast's origin to (0, -2, 0). From there the ball at (2, 0, 0)
    // lies along (2, 2, 0), so x and y gain equal speed.
    lifted->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 2.0f);
    StepFrames();
    EXPECT_NEAR(lifted->Velocity().x, lifted->Velocity().y, 1e-4f) << "the blast comes from two units below";
}

TEST_F(Physics3DTest, ImpulsesOffCentreAndTorqueSpinWithinTheLimit) {
    Physics3D::SetGravity({0, 0, 0});
    auto* ball = Ball({0, 0, 0});
    // The arm (1, 0, 0) crossed with the push (0, 0, 1) gives a torque of (0, -1, 0), hence the
    // negative spin about y. Both speeds are read before a step, since an impulse acts at once.
    ball->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode3D::Impulse);
    EXPECT_NEAR(ball->Velocity().z, 1.0f, 1e-5f);
    EXPECT_LT(ball->AngularVelocity().y, 0.0f) << "pushed forward on its right side, it turns left about y";

    ball->SetMaxAngularVelocity(25.0f);
    // Far more spin than the limit allows; after the step the length of the angular velocity is
    // cut to 25, whatever its direction.
    ball->AddRelativeTorque({0, 0, 1000}, ForceMode3D::Impulse);
    StepFrames();
    EXPECT_NEAR(glm::length(ball->AngularVelocity()), 25.0f, 1e-3f);
}

TEST_F(Physics3DTest, KinematicBodiesFollowTheirObjectAndIgnorePushes) {
    auto* ball = Ball({0, 5, 0});
    ball->SetKinematic(true);
    // Must be dropped, not stored: if the impulse came back once the body is let go below, the
    // ball would fly up instead of falling.
    ball->AddForce({0, 100, 0}, ForceMode3D::Impulse);
    StepFrames(30);
    EXPECT_EQ(ball->Go().Position(), Vector3(0, 5, 0));
    // Moving the object moves the kinematic body; the step must not write the old position back
    // over it.
    ball->Go().SetPosition({1, 5, 0});
    StepFrames();
    EXPECT_EQ(ball->Go().Position(), Vector3(1, 5, 0));

    ball->SetKinematic(false);
    StepFrames(10);
    EXPECT_LT(ball->Go().Position().y, 5.0f) << "let go, it falls";
}

TEST_F(Physics3DTest, CentreOfMassWeighsTheCollidersOfTheBody) {
    auto body = GameObject::Create("Body");
    body->SetPosition({10, 0, 0});
    auto* rigid = body->AddComponent<Rigidbody3D>();
    body->AddComponent<BoxCollider3D>()->SetCenter({-1, 0, 0});
    auto child = GameObject::Create("Heavy", body.Get());
    child->SetLocalPosition({2, 0, 0});
    // Weighted by volume, the centre is (1 * -1 + 2 * 2) / 3 = 1 in the body's space, and 11 in
    // the world with the body at x = 10.
    child->AddComponent<BoxCollider3D>()->SetSize({2, 1, 1});
    // Volumes 1 and 2 at x = -1 and 2.
    EXPECT_NEAR(rigid->CenterOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rigid->WorldCenterOfMass().x, 11.0f, 1e-5f);
    // A centre set by hand replaces the one worked out from the colliders.
    rigid->SetCenterOfMass({0, 0, 0});
    EXPECT_EQ(rigid->WorldCenterOfMass(), Vector3(10, 0, 0));
    EXPECT_EQ(Physics3D::ObjectCount(), 1) << "the child's collider is part of the body";
}

TEST_F(Physics3DTest, TouchesAreHeardInOrderByBothSides) {
    auto* ground = Ground();
    auto* groundLog = ground->Go().AddComponent<TouchLog>();
    // The ball's underside starts half a unit above the ground and lands after about 0.32 s, some
    // 19 frames. The rest of the 60 frames are spent in contact, which gives the stay calls.
    auto* ball = Ball({0, 1, 0});
    auto* ballLog = ball->Go().AddComponent<TouchLog>();
    StepFrames(60);
    // Lifts the ball clear of the ground to end the touch. The exit is heard from the steps that
    // follow, so frames have to run after the move.
    ball->Go().SetPosition({0, 5, 0});
    ball->SetVelocity({0, 0, 0});
    StepFrames(2);

    const std::vector<std::string> expected{"enter", "stay", "exit"};
    EXPECT_EQ(ballLog->phases, expected);
    EXPECT_EQ(groundLog->phases, expected);
    EXPECT_EQ(ballLog->others.front(), "Ground");
    EXPECT_EQ(groundLog->others.front(), "Ball");
    // Half a unit of fall: sqrt(2 * 9.81 * 0.5), give or take a step.
    EXPECT_NEAR(ballLog->speed, 3.13f, 0.2f);
}

TEST_F(Physics3DTest, ABodyRemovedDuringItsOwnCallbackIsSafe) {
    for (auto onEnter :
         {TouchLog::OnEnter::DestroyObject, TouchLog::OnEnter::DestroyBody, TouchLog::OnEnter::DisableBody}) {
        auto* groundLog = Ground()->Go().AddComponent<TouchLog>();
        // Starts a tenth of a unit above the ground, so it lands within the 30 frames.
        auto* ball = Ball({0, 0.6f, 0});
        ball->Go().AddComponent<TouchLog>()->onEnter = onEnter;
        StepFrames(30);
        // The ground hears an exit although the ball did not move away: losing the other body ends
        // the touch. There is no stay, because the body is gone before another step can report
        // one.
        EXPECT_EQ(groundLog->phases, (std::vector<std::string>{"enter", "exit"})) << static_cast<int>(onEnter);
        // Clears this round's ground and ball, so that the next round's log hears only its own
        // pair.
        GameObject::DestroyAll();
        StepFrames();
    }
}

TEST_F(Physics3DTest, OverlapsAndCastsFindCollidersByLayer) {
    auto* near = Ball({2, 0, 0}, 0.5f, 3, "Near")->Go().GetComponent<Collider3D>();
    auto* far = Ball({6, 0, 0}, 0.5f, 0, "Far")->Go().GetComponent<Collider3D>();
    auto box = GameObject::Create("Box");
    box->SetPosition({4, 0, 0});
    box->SetRotation(engine::Euler(0, 45, 0));
    auto* boxCollider = box->AddComponent<BoxCollider3D>();

    // Near's closest side is at x = 1.5, between the two radii tried, 1.6 and 1.4.
    EXPECT_EQ(Physics3D::OverlapSphere({0, 0, 0}, 1.6f), std::vector<Collider3D*>{near});
    EXPECT_TRUE(Physics3D::OverlapSphere({0, 0, 0}, 1.4f).empty()) << "they do not touch";
    // The sphere spans x from 2 to 6 and reaches all three. The comparison covers the order too,
    // which here is the order the colliders were made in.
    EXPECT_EQ(Physics3D::OverlapSphere({4, 0, 0}, 2.0f), (std::vector<Collider3D*>{near, far, boxCollider}));
    // The mask has one bit per layer; bit 0 alone leaves out Near, which is on layer 3.
    EXPECT_EQ(Physics3D::OverlapSphere({4, 0, 0}, 2.0f, 1u << 0), (std::vector<Collider3D*>{far, boxCollider}));

    // The sweep starts at Near's centre. Distances are how far the swept centre travels, so its
    // radius of 0.25 comes off as well: about 1.04 to the box and 3.25 to Far.
    const auto hits = Physics3D::SphereCastAll({2, 0, 0}, 0.25f, {1, 0, 0}, 10.0f);
    ASSERT_EQ(hits.size(), 2u) << "the ball it starts inside is not a hit";
    EXPECT_EQ(hits[0].collider, boxCollider);
    // The turned box reaches sqrt(0.5) toward the cast; a swept ball stops within a few hundredths.
    EXPECT_NEAR(hits[0].distance, 4.0f - 0.7071f - 0.25f - 2.0f, 0.03f);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_NEAR(hits[1].distance, 6.0f - 0.5f - 0.25f - 2.0f, 0.01f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 0.01f);
}

TEST_F(Physics3DTest, IgnoredPairsAndLayersPassThrough) {
    constexpr int cDebris = 11;
    auto* ground = Ground();
    auto* ignoredPair = Ball({-3, 1, 0});
    auto* ignoredLayer = Ball({0, 1, 0}, 0.5f, cDebris);
    auto* standing = Ball({3, 1, 0});
    // Three balls over one ground: the first is exempt by its pair, the second by its layer, and
    // the third shows that neither rule affects other colliders.
    Physics3D::IgnoreCollision(ignoredPair->Go().GetComponent<Collider3D>(), ground);
    Physics3D::IgnoreLayerCollision(0, cDebris);
    // The rule was set as (0, 11) and is read as (11, 0): the order of the layers does not matter.
    EXPECT_TRUE(Physics3D::GetIgnoreLayerCollision(cDebris, 0));
    EXPECT_EQ(Physics3D::CollisionMask(cDebris) & 1u, 0u);
    StepFrames(60);
    EXPECT_LT(ignoredPair->Go().Position().y, -1.0f);
    EXPECT_LT(ignoredLayer->Go().Position().y, -1.0f);
    EXPECT_NEAR(standing->Go().Position().y, 0.5f, 0.05f);

    // Passing false lifts the rule; on a pair that was not ignored it changes nothing.
    Physics3D::IgnoreCollision(standing->Go().GetComponent<Collider3D>(), ground, false);
    EXPECT_FALSE(Physics3D::GetIgnoreCollision(standing->Go().GetComponent<Collider3D>(), ground));
}

TEST_F(Physics3DTest, FixedJointsHoldUntilRemoved) {
    Physics3D::SetGravity({0, -9.81f, 0});
    auto* anchor = Ball({0, 5, 0}, 0.5f, 0, "Anchor");
    // Kinematic, so gravity does not pull the anchor down and the joint has something fixed to
    // hang from.
    anchor->SetKinematic(true);
    auto part = GameObject::Create("Part");
    part->SetPosition({2, 5, 0});
    part->AddComponent<SphereCollider3D>();
    auto* joint = part->AddComponent<engine::FixedJoint3D>();
    ASSERT_NE(part->GetComponent<Rigidbody3D>(), nullptr) << "a joint brings its own body";
    // The part keeps the offset it has when joined, two units along x, rather than being drawn to
    // the anchor.
    joint->SetConnectedBody(anchor);
    StepFrames(60);
    EXPECT_NEAR(part->Position().y, 5.0f, 0.05f);
    EXPECT_NEAR(part->Position().x, 2.0f, 0.05f);

    joint->Destroy();
    // Thirty steps of free fall cover 9.81 / 3600 * 465, about 1.27, which takes the part from 5
    // to roughly 3.7.
    StepFrames(30);
    EXPECT_LT(part->Position().y, 4.0f);
}

TEST_F(Physics3DTest, TemplatesNameTheBodyAndItsShapes) {
    // Find looks factories up by name, so they have to be registered first.
    engine::Collider3D::RegisterFactories();
    engine::Rigidbody3D::RegisterFactory();
    auto go = GameObject::Create("Made");
    const nlohmann::ordered_json bodyFields = {{"mass", 3.0}, {"isKinematic", true}, {"maxAngularVelocity", 25.0}};
    const nlohmann::ordered_json ballFields = {{"radius", 2.0}, {"center", {0, 1, 0}}, {"isTrigger", true}};
    // Stands in for the lookup of other objects by name; these fields refer to none.
    const auto none = [](std::string_view) -> GameObject* { return nullptr; };
    go->AttachComponent((*engine::ComponentFactories::Find("Rigidbody3D"))(engine::ComponentFields(bodyFields, none)));
    go->AttachComponent(
        (*engine::ComponentFactories::Find("SphereCollider3D"))(engine::ComponentFields(ballFields, none)));
    auto* body = go->GetComponent<Rigidbody3D>();
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->MaxAngularVelocity(), 25.0f);
    auto* ball = go->GetComponent<SphereCollider3D>();
    EXPECT_EQ(ball->Radius(), 2.0f);
    EXPECT_EQ(ball->Center(), Vector3(0, 1, 0));
    EXPECT_TRUE(ball->IsTrigger());
}

TEST_F(Physics3DTest, TriggersSenseTouchesButNeitherPushNorArePushed) {
    auto* ground = Ground();
    auto* groundLog = ground->Go().AddComponent<TouchLog>();
    auto* ghost = Ball({-3, 0.6f, 0}, 0.5f, 0, "Ghost");
    ghost->Go().GetComponent<Collider3D>()->SetIsTrigger(true);
    // A solid ball with a wide trigger on it rests on its solid shape alone.
    auto* sensing = Ball({3, 0.5f, 0}, 0.5f, 0, "Sensing");
    // A second sphere on the same body, set one unit off centre: if it had weight or pushed, the
    // centre of mass or the resting place would shift.
    auto* sensor = sensing->Go().AddComponent<SphereCollider3D>();
    sensor->SetRadius(2.0f);
    sensor->SetIsTrigger(true);
    sensor->SetCenter({1, 0, 0});
    EXPECT_NEAR(sensing->CenterOfMass().x, 0.0f, 1e-6f) << "a trigger weighs nothing";

    auto gate = GameObject::Create("Gate");
    // The gate fills heights 4.5 to 5.5. The diver's underside starts at 6.5 and the ball ends
    // near 2, so it passes right through within the 60 frames and hears all three phases.
    gate->SetPosition({0, 5, 0});
    auto* gateBox = gate->AddComponent<BoxCollider3D>();
    gateBox->SetSize({20, 1, 20});
    gateBox->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<TouchLog>();
    auto puddle = GameObject::Create("Puddle");
    // Overlaps the ground from the start, but neither has a body, and no ball comes near it.
    auto* puddleBox = puddle->AddComponent<BoxCollider3D>();
    puddleBox->SetSize({2, 0.2f, 2});
    puddleBox->SetIsTrigger(true);
    auto* puddleLog = puddle->AddComponent<TouchLog>();
    auto* diver = Ball({8, 7, 0}, 0.5f, 0, "Diver");
    auto* diverLog = diver->Go().AddComponent<TouchLog>();

    StepFrames(60);
    EXPECT_LT(ghost->Go().Position().y, -1.0f) << "a body of triggers falls through the floor";
    // Several balls touch the ground, so the name is searched for anywhere in the log rather than
    // expected first.
    EXPECT_NE(std::find(groundLog->others.begin(), groundLog->others.end(), "Ghost"), groundLog->others.end())
        << "but the floor heard it pass";
    EXPECT_NEAR(sensing->Go().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(sensing->Go().Position().x, 3.0f, 0.01f) << "its trigger does not push it off the ground";
    // One second of free fall, as though the gate were not there.
    EXPECT_NEAR(diver->Go().Position().y, 7.0f - 9.81f * cFrame * cFrame * 1830.0f, 0.01f);
    EXPECT_EQ(diverLog->phases, (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_EQ(gateLog->others.front(), "Diver");
    EXPECT_TRUE(puddleLog->phases.empty()) << "scenery in scenery never touches";

    // The two spheres swap roles. The wide one, of radius 2, now starts about 1.5 units deep in
    // the ground and has to be pushed out, which lifts the body to a height of about 2.
    sensor->SetIsTrigger(false);
    sensing->Go().GetComponent<SphereCollider3D>()->SetIsTrigger(true);
    StepFrames(30);
    EXPECT_GT(sensing->Go().Position().y, 1.0f) << "made solid, the wide ball stands on the floor";
    // Now both spheres are triggers, so nothing is left to stand on.
    sensor->SetIsTrigger(true);
    StepFrames(60);
    EXPECT_LT(sensing->Go().Position().y, -1.0f) << "and made a trigger again, it falls through";
}

TEST_F(Physics3DTest, RaysReportEveryHitNearestFirstWithItsTriggerFlag) {
    constexpr int cWalls = 4;
    // Each wall is one unit thick in x, so a ray from the origin meets it half a unit before its
    // centre: 2.5, 5.5 and 899.5.
    auto wall = [](const char* name, float x, int layer, bool trigger) {
        auto go = GameObject::Create(name);
        go->SetPosition({x, 0, 0});
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider3D>();
        box->SetSize({1, 4, 4});
        box->SetIsTrigger(trigger);
        return box;
    };
    auto* mist = wall("Mist", 3, 0, true);
    auto* stone = wall("Stone", 6, 0, false);
    auto* far = wall("Far", 900, cWalls, false);
    auto* body = Ball({-3, 0, 0}, 1.0f, 0, "Rolling");
    body->SetKinematic(true);

    // The direction has length 2, yet distances come back in world units: Mist is at 2.5, not
    // 1.25. The ball behind the origin is not reported.
    const auto hits = Physics3D::RaycastAll({0, 0, 0}, {2, 0, 0}, 1000.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, mist);
    EXPECT_TRUE(hits[0].isTrigger);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hits[1].collider, stone);
    EXPECT_FALSE(hits[1].isTrigger);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[2].distance, 899.5f, 1e-2f);

    // Mist at 2.5 is within reach, Stone at 5.5 is not.
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {1, 0, 0}, 5.0f).size(), 1u) << "within the distance";
    EXPECT_EQ(Physics3D::RaycastAll({0, 0, 0}, {1, 0, 0}, 1000.0f, 1u << cWalls).front().collider, far);
    // An endless ray still has to give finite, exact distances.
    const auto endless = Physics3D::RaycastAll({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity());
    ASSERT_EQ(endless.size(), 3u);
    EXPECT_NEAR(endless[2].distance, 899.5f, 1e-2f);
    const auto back = Physics3D::RaycastAll({0, 0, 0}, {-1, 0, 0}, 10.0f);
    ASSERT_EQ(back.size(), 1u) << "bodies are hit too";
    EXPECT_NEAR(back[0].distance, 2.0f, 1e-3f);
    EXPECT_EQ(Physics3D::RaycastAll({6, 0, 0}, {1, 0, 0}, 1000.0f).front().collider, far)
        << "what the ray starts inside is not a hit";
    // A direction of no length or a distance of zero gives an empty result, not an error.
    EXPECT_TRUE(Physics3D::RaycastAll({0, 0, 0}, {0, 0, 0}, 10.0f).empty());
    EXPECT_TRUE(Physics3D::RaycastAll({0, 0, 0}, {1, 0, 0}, 0.0f).empty());

    // Sweeps report triggers too, marked as such. Far is beyond the distance, and the ball behind
    // ends at x = -2, clear of the starting sphere.
    const auto swept = Physics3D::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10.0f);
    ASSERT_EQ(swept.size(), 2u);
    EXPECT_TRUE(swept[0].isTrigger);
    EXPECT_FALSE(swept[1].isTrigger);
}

}  // namespace
