/*
 * Checks how units turn directions into facings and back, and the geometry built on facing and
 * tile position. The facing tests call static functions only; the placement tests make bare units,
 * with no world or prototype, and so need the engine fixture.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "units/FUnit.h"

namespace {

using game::AnimFacing;
using game::FUnit;

TEST(FUnitFacingTest, DirectionsTurnIntoFacingsWithHorizontalWinningAtDiagonals) {
    struct Case {
        engine::Vector2 dir;
        AnimFacing facing;
    };
    // The longer axis decides: {0.3, 1} is UP because 1 exceeds 0.3, {1, 1} is a tie and goes to
    // RIGHT, and a zero direction falls back to DOWN.
    const Case cases[] = {
        {{1, 1}, AnimFacing::RIGHT},    {{-1, 1}, AnimFacing::LEFT}, {{0.3f, 1}, AnimFacing::UP},
        {{0.3f, -1}, AnimFacing::DOWN}, {{0, 0}, AnimFacing::DOWN},  {{-5, 0.1f}, AnimFacing::LEFT},
    };
    for (const Case& c : cases) EXPECT_EQ(FUnit::GetFacingFromDir(c.dir), c.facing) << c.dir.x << ", " << c.dir.y;
}

TEST(FUnitFacingTest, EachFacingHasItsVectorAndNoneHasNone) {
    EXPECT_EQ(FUnit::GetDirFromFacing(AnimFacing::LEFT), engine::Vector2(-1, 0));
    EXPECT_EQ(FUnit::GetDirFromFacing(AnimFacing::UP), engine::Vector2(0, 1));
    EXPECT_EQ(FUnit::GetDirFromFacing(AnimFacing::RIGHT), engine::Vector2(1, 0));
    EXPECT_EQ(FUnit::GetDirFromFacing(AnimFacing::DOWN), engine::Vector2(0, -1));
    EXPECT_EQ(FUnit::GetDirFromFacing(AnimFacing::NONE), engine::Vector2(0, 0));
    EXPECT_EQ(FUnit::GetFPDirFromFacing(AnimFacing::DOWN), (math::FPoint2{0, -1}));
}

class FUnitPlacementTest : public testing_support::EngineFixture {};

TEST_F(FUnitPlacementTest, LeftIsAQuarterTurnCounterClockwiseFromForward) {
    auto unit = engine::Make<FUnit>();
    unit->SetFacing(AnimFacing::UP, false);
    // A quarter turn takes (x, y) to (-y, x), so UP, (0, 1), gives (-1, 0).
    EXPECT_EQ(unit->Left(), engine::Vector2(-1, 0));
    EXPECT_EQ(unit->Right(), engine::Vector2(1, 0));
    EXPECT_EQ(unit->BackFP2(), (math::FPoint2{0, -1}));
}

TEST_F(FUnitPlacementTest, SingleAxisEdgeDistanceRefusesPointsOffBothAxes) {
    auto unit = engine::Make<FUnit>();
    unit->SetTilePosition({0, 0}, false);
    constexpr float radius = 0.5f;
    // The point is off by 3 in x and 2 in y, so no single axis reaches it and 1000 stands for "too
    // far". The next two give 3 - 1 = 2 and, by the 3-4-5 triangle, 5 - 1 = 4.
    EXPECT_EQ(unit->DistanceToUnitEdge({3, 2, 0}, true, radius), 1000.0f);
    EXPECT_FLOAT_EQ(unit->DistanceToUnitEdge({3, 0, 0}, true, radius), 3.0f - 2 * radius);
    EXPECT_FLOAT_EQ(unit->DistanceToUnitEdge({3, 4, 0}, false, radius), 5.0f - 2 * radius);
}

TEST_F(FUnitPlacementTest, AWeaponlessPushTestNeedsAPushableTarget) {
    auto unit = engine::Make<FUnit>();
    auto target = engine::Make<FUnit>();
    math::FPoint2 end;
    // A target of no prototype is neither pushable nor attackable: no push, and the end stays on its tile.
    target->SetTilePosition({2, 2}, false);
    EXPECT_FALSE(unit->CanPush(target.Get(), {1, 0}, 3, end));
    EXPECT_EQ(end, (math::FPoint2{2, 2}));
}

}  // namespace
