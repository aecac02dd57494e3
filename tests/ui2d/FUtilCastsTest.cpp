/*
 * Checks that a ray cast and a sphere cast which pass through triggers report the nearest solid
 * collider inside a layer mask, and wipe the hit record when there is none. Both casts sit in one
 * table of named lambdas with the same start point, direction and range, so the two tests put each
 * of them through the same scenes. A scene is a stack of slabs on the vertical axis below the
 * start point at height 50.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/physics3d/Collider3D.h"
#include "support/EngineFixture.h"
#include "ui2d/FUtil.h"

namespace {

using engine::GameObject;
using engine::Physics3D;
using engine::RaycastHit3D;
using engine::Vector3;
using ui2d::FUtil;

constexpr int cTerrain = 8;
constexpr float cDistance = 100.0f;

/// Casts downward from high above, as the game finds the height of the ground.
using Cast = std::function<bool(RaycastHit3D&, Physics3D::LayerMask)>;

class FUtilCastsTest : public testing_support::EngineFixture {
protected:
    /// A thin slab whose top is at `top`.
    engine::BoxCollider3D* Slab(const char* name, float top, int layer, bool trigger) {
        auto go = GameObject::Create(name);
        // The box is one unit high and centred on its object, so the object goes half a unit below
        // the wanted top: a top of 20 puts it at y 19.5.
        go->SetPosition({0, top - 0.5f, 0});
        go->SetLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider3D>();
        box->SetSize({10, 1, 10});
        box->SetIsTrigger(trigger);
        return box;
    }

    const std::pair<const char*, Cast> mCasts[2] = {
        {"ray",
         [](RaycastHit3D& hit, Physics3D::LayerMask mask) {
             return FUtil::RaycastWithoutTriggers({0, 50, 0}, {0, -1, 0}, hit, cDistance, mask);
         }},
        {"sphere",
         [](RaycastHit3D& hit, Physics3D::LayerMask mask) {
             return FUtil::SphereCastWithoutTriggers({0, 50, 0}, {0, -1, 0}, 0.5f, hit, cDistance, mask);
         }},
    };
};

TEST_F(FUtilCastsTest, TheNearestSolidHitWithinTheMaskIsTakenThroughTriggers) {
    Slab("Fog", 20, 0, true);
    auto* roof = Slab("Roof", 10, 0, false);
    auto* floor = Slab("Floor", 0, cTerrain, false);
    struct Case {
        Physics3D::LayerMask mask;
        engine::Collider3D* expected;
    };
    // With all layers the roof is met first, at y 10. The mask 1u << 8 leaves the floor alone,
    // although the roof still lies in the way.
    const Case cases[] = {{Physics3D::cAllLayers, roof}, {1u << cTerrain, floor}};
    for (const auto& [name, cast] : mCasts) {
        for (const auto& c : cases) {
            RaycastHit3D hit;
            ASSERT_TRUE(cast(hit, c.mask)) << name;
            EXPECT_EQ(hit.collider, c.expected) << name << " " << c.mask;
            EXPECT_FALSE(hit.isTrigger);
            EXPECT_NEAR(hit.point.y, c.expected->Go().Position().y + 0.5f, 0.05f) << name;
        }
    }
}

TEST_F(FUtilCastsTest, NoSolidHitGivesFalseAndAClearedRecord) {
    Slab("Fog", 20, 0, true);
    Slab("Floor", 0, cTerrain, false);
    // Its top is 110 units below the start, beyond the range of 100, so distance is the one thing
    // that rules it out under the layer 0 mask.
    auto* deep = Slab("Deep", -60, 0, false);
    for (const auto& [name, cast] : mCasts) {
        for (const Physics3D::LayerMask mask : {1u << 0, 1u << 3}) {
            // The record starts out filled in, so a cast that returned false without writing to it
            // would fail the checks below.
            RaycastHit3D hit{deep, {1, 2, 3}, {0, 1, 0}, 7.0f, true};
            EXPECT_FALSE(cast(hit, mask)) << name << " " << mask;
            EXPECT_EQ(hit.collider, nullptr);
            EXPECT_EQ(hit.point, Vector3(0.0f));
            EXPECT_EQ(hit.normal, Vector3(0.0f));
            EXPECT_EQ(hit.distance, 0.0f);
            EXPECT_FALSE(hit.isTrigger);
        }
    }
}

}  // namespace
