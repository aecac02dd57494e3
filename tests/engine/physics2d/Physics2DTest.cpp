/*
 * Pins down the geometry and filtering of 2D overlap, ray and circle-cast queries. Each test
 * places circles and boxes through the fixture's helpers, runs static queries and checks the
 * colliders found, their order or the contact values. Multi-hit queries fill a caller's buffer
 * nearest first, and the returned count says how many entries to read. Touching does not count as
 * a hit in these cases, so several shapes are placed exactly on a boundary to be left out of the
 * results.
 */
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

constexpr float cExact = 1e-5f;

class Physics2DTest : public testing_support::EngineFixture {
protected:
    CircleCollider2D* Circle(Vector2 at, float radius, int layer = 0) {
        auto go = GameObject::Create("Circle");
        go->SetPosition(Vector3(at, 0.0f));
        go->SetLayer(layer);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    BoxCollider2D* Box(Vector2 at, Vector2 size, int layer = 0) {
        auto go = GameObject::Create("Box");
        // Boxes sit at depth 0.1 and circles at 0, so a query that finds both also shows that z
        // plays no part.
        go->SetPosition(Vector3(at, 0.1f));
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    std::array<RaycastHit2D, 8> hits{};
    std::array<Collider2D*, 8> found{};
};

TEST_F(Physics2DTest, PointsInsideHitAndPointsOnTheOutlineDoNot) {
    auto* circle = Circle({0, 0}, 1.0f);
    auto* box = Box({5, 0}, {2, 2});
    struct Case {
        Vector2 point;
        Collider2D* expected;
    };
    // The circle reaches 1 from the origin and the box spans x 4 to 6, y -1 to 1. So (0.5, 0.5),
    // about 0.707 out, is inside, while (1, 0) and the corner (6, 1) lie on an outline and give
    // null.
    const Case cases[] = {
        {{0.5f, 0.5f}, circle},  {{1.0f, 0.0f}, nullptr}, {{0.0f, -0.999f}, circle}, {{5.9f, 0.9f}, box},
        {{4.0f, 0.0f}, nullptr}, {{6.0f, 1.0f}, nullptr}, {{5.0f, 1.01f}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.expected);
    }
}

TEST_F(Physics2DTest, CircleOverlapsComeNearestFirstAndTouchingIsNotOverlapping) {
    // Distances from the query centre to the nearest edge are 0.1 for inside, 1.4 - 0.5 = 0.9 for
    // near and 1.95 - 1 = 0.95 for far, all below the radius of 1. The touching circle and the
    // lower box lie at exactly 1 and are left out.
    auto* far = Circle({1.95f, 0}, 1.0f);
    auto* touching = Circle({0, 2.0f}, 1.0f);
    auto* near = Box({-1.4f, 0}, {1, 1});
    Box({0, -1.5f}, {1, 1});  // its top edge touches the query circle
    auto* inside = Circle({0.2f, 0}, 0.1f);

    const int count = Physics2D::OverlapCircle({0, 0}, 1.0f, found);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(found[0], inside);
    EXPECT_EQ(found[1], near);
    EXPECT_EQ(found[2], far);
    (void)touching;

    std::array<Collider2D*, 1> one{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, one), 1) << "never more than the buffer holds";
    EXPECT_EQ(one[0], inside);
}

TEST_F(Physics2DTest, CircleCastsMeetCirclesBoxesAndRoundedCornersExactly) {
    auto* circle = Circle({5, 0}, 0.5f);
    auto* box = Box({10, 0}, {1, 1});
    auto* corner = Box({15, 0.9f}, {1, 1});
    Circle({20, 1.0f}, 0.5f);  // the cast's edge only grazes it
    Box({25, 1.0f}, {1, 1});   // the cast slides along its bottom face

    const int count = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 30.0f, hits);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider, circle);
    // Contact comes when the centres are 0.5 + 0.5 = 1 apart, so at x 4; distance is the travel of
    // the cast's centre, while point lies on the collider's outline at 4.5.
    EXPECT_NEAR(hits[0].distance, 4.0f, cExact);
    EXPECT_NEAR(hits[0].point.x, 4.5f, cExact);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, cExact);
    EXPECT_NEAR(hits[0].fraction, 4.0f / 30.0f, cExact);
    EXPECT_EQ(hits[1].collider, box);
    EXPECT_NEAR(hits[1].distance, 9.0f, cExact);
    EXPECT_NEAR(hits[1].point.x, 9.5f, cExact);
    // The circle's centre at 14.2 puts its rim on the box's lower-left corner (14.5, 0.4).
    EXPECT_EQ(hits[2].collider, corner);
    // The corner is 0.4 above the path, so the centre stops sqrt(0.25 - 0.16) = 0.3 before x 14.5.
    // The normal runs from the corner to the centre: (-0.3, -0.4) / 0.5 = (-0.6, -0.8).
    EXPECT_NEAR(hits[2].distance, 14.2f, 1e-4f);
    EXPECT_NEAR(hits[2].point.x, 14.5f, 1e-4f);
    EXPECT_NEAR(hits[2].point.y, 0.4f, 1e-4f);
    EXPECT_NEAR(hits[2].normal.x, -0.6f, 1e-4f);
    EXPECT_NEAR(hits[2].normal.y, -0.8f, 1e-4f);

    // Starting beside a corner, within the radius of both of its faces' lines but clear of the corner itself.
    auto* beside = Box({40, 0}, {1, 1});
    // The centre is 0.4 from both face lines but 0.4 * sqrt(2), about 0.566, from the corner, so
    // the cast does not start as an overlap. It travels 0.066 along the diagonal, which also
    // requires the direction (-1, -1) to be normalized.
    ASSERT_EQ(Physics2D::CircleCast({40.9f, 0.9f}, 0.5f, {-1, -1}, 1.0f, hits), 1);
    EXPECT_EQ(hits[0].collider, beside);
    EXPECT_NEAR(hits[0].distance, 0.4f * std::sqrt(2.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 40.5f, 1e-4f);
}

TEST_F(Physics2DTest, CastsReportWhatTheyStartInsideAndStopShortOfATouchAtTheirEnd) {
    auto* start = Circle({0.2f, 0}, 0.5f);
    auto* ahead = Circle({5, 0}, 0.5f);

    ASSERT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 4.0f, hits), 1) << "meeting at 4 is only a touch";
    EXPECT_EQ(hits[0].collider, start);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // A cast that starts overlapping reports its own origin as the point, not a spot on the
    // outline.
    EXPECT_EQ(hits[0].point, Vector2(0, 0));

    ASSERT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 4.01f, hits), 2);
    EXPECT_EQ(hits[1].collider, ahead);

    // A cast of no length, as melee attacks make, is the circle's overlaps.
    ASSERT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {0, 0}, 1.0f, hits), 1);
    EXPECT_EQ(hits[0].collider, start);
}

TEST_F(Physics2DTest, RaysFindEveryHitNearestFirstWithItsTriggerFlag) {
    auto* wall = Box({6, 0}, {2, 2});
    auto* plate = Circle({3, 0}, 0.5f);
    plate->SetTrigger(true);
    Circle({-3, 0}, 0.5f);                     // behind the ray
    Box({3, 1.0f}, {1, 2});                    // its bottom edge lies on the ray
    auto* holder = Box({0, 0}, {0.5f, 0.5f});  // the ray starts inside it

    // The direction has length 2, yet distances are in world units: the plate is met at 3 - 0.5 =
    // 2.5, and the wall at its left face, 6 - 1 = 5.
    const int count = Physics2D::RaycastAll({0, 0}, {2, 0}, 10.0f, hits);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider, holder);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, plate);
    EXPECT_TRUE(hits[1].IsTrigger());
    EXPECT_NEAR(hits[1].distance, 2.5f, cExact);
    EXPECT_EQ(hits[2].collider, wall);
    EXPECT_FALSE(hits[2].IsTrigger());
    EXPECT_NEAR(hits[2].point.x, 5.0f, cExact);
    EXPECT_EQ(hits[2].normal, Vector2(-1, 0));

    EXPECT_EQ(Physics2D::Raycast({0, 5}, {1, 0}).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({10, 0}, {-1, 0}, 5.0f).collider, wall);
}

TEST_F(Physics2DTest, QueriesSeeTheSceneAsItIsNow) {
    auto* circle = Circle({0, 0}, 0.5f);
    GameObject& go = circle->Go();
    go.SetPosition(Vector3(10, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), circle) << "a move is seen at once";

    go.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    go.SetActive(true);
    circle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    circle->SetEnabled(true);

    // Offsets and scales follow the object and its parent.
    auto parent = GameObject::Create("Room");
    parent->SetPosition(Vector3(0, 20, 0));
    parent->SetLocalScale(Vector3(2, 2, 1));
    go.SetParent(parent.Get());
    go.SetLocalPosition(Vector3(0));
    circle->SetOffset({1, 0});
    // The parent's scale doubles the offset to 2 and the radius to 1, so the circle spans x 1 to 3
    // at y 20, and 2.9 and 3.1 fall on either side of its edge.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 20}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({3.1f, 20}), nullptr);

    go.Destroy();
    StepFrames(1);
    EXPECT_EQ(Physics2D::ActiveColliderCount(), 0u);
}

TEST_F(Physics2DTest, LayerMasksAndTheCollisionMatrix) {
    constexpr int cUnitLayer = 8;
    constexpr int cTileLayer = 12;
    auto* unit = Circle({0, 0}, 1.0f, cUnitLayer);
    Box({0, 0}, {1, 1}, cTileLayer);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, found), 2);
    // A mask holds one bit per layer, so 1u << 8 admits only the unit, and its complement below
    // leaves only the tile.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, found, 1u << cUnitLayer), 1);
    EXPECT_EQ(found[0], unit);
    EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}, 10.0f, hits, ~(1u << cUnitLayer)), 1);

    // Relies on the pair starting out not ignored; clearing it again below returns the mask to all
    // layers.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(cUnitLayer, cTileLayer));
    Physics2D::IgnoreLayerCollision(cUnitLayer, cTileLayer);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(cTileLayer, cUnitLayer)) << "the matrix is symmetric";
    EXPECT_EQ(Physics2D::CollisionMask(cUnitLayer), ~(1u << cTileLayer));
    Physics2D::IgnoreLayerCollision(cUnitLayer, cTileLayer, false);
    EXPECT_EQ(Physics2D::CollisionMask(cUnitLayer), Physics2D::cAllLayers);
}

}  // namespace
