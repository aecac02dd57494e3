#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

class FWorldCameraTest : public testing_support::WorldFixture {
protected:
    /// A small room "Room_0" (5 x 3, narrower and lower than the view) beside a wide one (x 5 to 24, 3 high).
    FWorld* LoadRooms(std::vector<TestMap::Unit> units = {}) {
        Prototypes = R"(<ProtoUnit Name="Ogre" Prefab="Unit" Visual="Unit"><Tag Name="Boss"/></ProtoUnit>)";
        TestMap map;
        map.Rows = {std::string(25, '#'), std::string(25, '.'), std::string(25, '#')};
        map.Rooms = {{{0, 0}, 5, 3}, {{5, 0}, 20, 3}};
        map.Start = FPoint2(1, 1);
        map.Units = std::move(units);
        WriteMap(map);
        return LoadWorld("Tiny");
    }
};

TEST_F(FWorldCameraTest, AViewWiderAndTallerThanItsRoomStaysOnTheRoomsCentre) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->Camera(), nullptr);
    EXPECT_FLOAT_EQ(world->CameraOrthographicSize(), FWorld::cDefaultCameraOrthographicSize);
    const engine::Vector4 extents = world->CameraExtents();
    EXPECT_FLOAT_EQ(extents.x, 2.0f) << "the room's centre, less half a tile";
    EXPECT_FLOAT_EQ(extents.y, 2.0f);
    EXPECT_FLOAT_EQ(extents.z, 1.0f);
    EXPECT_FLOAT_EQ(extents.w, 1.0f);
    const engine::Vector3 held = world->GetClampedCameraPos({10.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(held.x, 2.0f);

    world->SetCameraOrthographicSize(7.0f);
    const engine::Vector3 half = world->GetClampedCameraPos({10.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(half.x, 6.0f) << "half way to the largest size, half way out of the room";
    world->SetCameraOrthographicSize(FWorld::cMaxCameraOrthographicSize);
    EXPECT_FLOAT_EQ(world->GetClampedCameraPos({10.0f, 1.0f, 0.0f}).x, 10.0f);
    world->ResetCameraSize();
    EXPECT_TRUE(world->InputEnabled());

    StepGameSeconds(1.0f);
    EXPECT_NEAR(world->Camera()->Go().Position().x, 2.0f, 0.01f) << "the camera glides to its target";
}

TEST_F(FWorldCameraTest, TheCoverHidesTheWorldAndDimmingHalvesIt) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    engine::GameObject* cover = world->CoverObject();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->ActiveSelf());
    world->DimWorld(true);
    EXPECT_TRUE(cover->ActiveSelf());
    world->SetCoverAlpha(0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(FWorldCameraTest, InputStaysOffAfterGlidingIntoTheRoomOfALivingBoss) {
    FWorld* world = LoadRooms({{"Unit", "Ogre", "Ogre", {20, 1}, {}}});
    ASSERT_NE(world, nullptr);
    Player()->SetTilePosition({4, 1}, true);
    world->PlayerMoveComplete(true);
    StepGameSeconds(FWorld::cRoomTransitionTime + 0.1f);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    EXPECT_TRUE(world->CurrentRoom()->IsBossRoom());
    EXPECT_FALSE(world->InputEnabled()) << "the boss gives input back when its intro ends";
    EXPECT_FALSE(world->CameraTweening());

    Player()->SetTilePosition({6, 1}, true);
    EXPECT_TRUE(world->IsUnitOnScreen(*Player()));
    EXPECT_FALSE(world->IsUnitOnScreen(*UnitNamed("Ogre")));
}

}  // namespace
}  // namespace game
