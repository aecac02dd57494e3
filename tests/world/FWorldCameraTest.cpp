/*
 * Checks where the world camera may go and what it shows, in a room smaller than the view and in
 * one much wider. The tests compare the camera's limits with the rooms' edges, look at its layer
 * mask and cover, and carry the player from one room to the other to see when input returns. A
 * second fixture repeats the limit check for several window sizes, with the interface set up at
 * the same size. Tiles are centred on whole coordinates, so a room's edges lie half a tile outside
 * its outer tiles.
 */
#include <gtest/gtest.h>

#include "anim/fx/FRefractHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "support/TesseraFixture.h"
#include "support/WorldFixture.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "world/FChapterTitleCamera.h"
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
        // The Boss tag on a living unit is what makes its room a boss room; the prototype is
        // loaded in every test, but only one places an Ogre.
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
    // The extents hold the lowest and highest x, then the lowest and highest y. The small room's
    // tiles run from 0 to 4 and from 0 to 2, so its centre is (2, 1), and each pair collapses to
    // one value because the view is larger than the room.
    EXPECT_FLOAT_EQ(extents.x, 2.0f) << "the room's centre, less half a tile";
    EXPECT_FLOAT_EQ(extents.y, 2.0f);
    EXPECT_FLOAT_EQ(extents.z, 1.0f);
    EXPECT_FLOAT_EQ(extents.w, 1.0f);
    const engine::Vector3 held = world->GetClampedCameraPos({10.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(held.x, 2.0f);

    // The clamp loosens as the view grows beyond its default size. At 7 the result lies half way
    // between the held 2 and the requested 10, that is 2 + 0.5 * 8 = 6, and at the largest size
    // the request passes unchanged.
    world->SetCameraOrthographicSize(7.0f);
    const engine::Vector3 half = world->GetClampedCameraPos({10.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(half.x, 6.0f) << "half way to the largest size, half way out of the room";
    world->SetCameraOrthographicSize(FWorld::cMaxCameraOrthographicSize);
    EXPECT_FLOAT_EQ(world->GetClampedCameraPos({10.0f, 1.0f, 0.0f}).x, 10.0f);
    world->ResetCameraSize();
    EXPECT_TRUE(world->InputEnabled());

    // The limits apply to the target at once, but the camera itself needs time to get there, so
    // its position is checked after a second and with a tolerance.
    StepGameSeconds(1.0f);
    EXPECT_NEAR(world->Camera()->Go().Position().x, 2.0f, 0.01f) << "the camera glides to its target";
}

// Refracting objects are drawn by their own pass, the chapter title and the interface by their cameras.
TEST_F(FWorldCameraTest, TheWorldCameraDrawsNeitherTheInterfaceNorTheChapterTitleNorRefractingObjects) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    // Bit n of the mask stands for layer n, so each layer is tested by shifting 1 to its place.
    const std::uint32_t mask = world->Camera()->CullingMask();
    for (const int layer : {FChapterTitleCamera::cLayer, FRefractHelper::cRefractLayer,
                            ui2d::Tessera::cActiveCameraLayer, ui2d::Tessera::cInactiveCameraLayer})
        EXPECT_EQ(mask & (1u << layer), 0u) << layer;
    // Without this check an empty mask, which draws nothing at all, would also pass.
    EXPECT_NE(mask & 1u, 0u) << "the default layer";
}

TEST_F(FWorldCameraTest, TheCoverHidesTheWorldAndDimmingHalvesIt) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    engine::GameObject* cover = world->CoverObject();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->ActiveSelf());
    world->DimWorld(true);
    EXPECT_TRUE(cover->ActiveSelf());
    // A cover with no opacity is switched off altogether, not just drawn transparent.
    world->SetCoverAlpha(0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(FWorldCameraTest, InputStaysOffAfterGlidingIntoTheRoomOfALivingBoss) {
    FWorld* world = LoadRooms({{"Unit", "Ogre", "Ogre", {20, 1}, {}}});
    ASSERT_NE(world, nullptr);
    // (4, 1) is the last column of the small room, next to the wide one. Placing the player there
    // does not change rooms; reporting the move as complete does.
    Player()->SetTilePosition({4, 1}, true);
    world->PlayerMoveComplete(true);
    // The extra 0.1 seconds lets the glide finish, so input that is still off can only be down to
    // the boss and not to the transition.
    StepGameSeconds(FWorld::cRoomTransitionTime + 0.1f);
    EXPECT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    EXPECT_TRUE(world->CurrentRoom()->IsBossRoom());
    EXPECT_FALSE(world->InputEnabled()) << "the boss gives input back when its intro ends";
    EXPECT_FALSE(world->CameraTweening());

    Player()->SetTilePosition({6, 1}, true);
    // The room is 20 tiles wide, so the view near its left end takes in the player at x 6 but not
    // the Ogre at x 20.
    EXPECT_TRUE(world->IsUnitOnScreen(*Player()));
    EXPECT_FALSE(world->IsUnitOnScreen(*UnitNamed("Ogre")));
}

/// The same rooms on a screen of the given pixels, with the interface's driver on it as in the game.
class FWorldCameraScreenTest : public FWorldCameraTest, public testing::WithParamInterface<engine::Vector2Int> {
protected:
    void SetUp() override {
        FWorldCameraTest::SetUp();
        // The size is saved before the window is changed, because TearDown has to put it back.
        mDisplaySize = engine::Display::Size();
        const engine::Vector2Int pixels = GetParam();
        engine::Display::SetWindowSize(pixels.x, pixels.y);
        auto platform = std::make_unique<testing_support::FakeTesseraPlatform>();
        // The interface's platform must report the same pixels as the display, or the two would
        // work with different screens.
        platform->pixelSize = engine::Vector2(pixels);
        ui2d::Tessera::Create(std::move(platform))->Init(testing_support::GameTesseraParams());
    }
    void TearDown() override {
        FWorldCameraTest::TearDown();
        // The display size is shared by the whole test program; left changed, it would alter the
        // view in later tests.
        engine::Display::SetWindowSize(mDisplaySize.x, mDisplaySize.y);
    }

    /// The world's x at the left and the right edge of what the camera draws, with the camera at x.
    static engine::Vector2 DrawnEdgesAt(engine::Camera& camera, float x) {
        // Only x changes, so the camera keeps its height and depth. It stays at the new x after
        // the call.
        camera.Go().SetPosition({x, camera.Go().Position().y, camera.Go().Position().z});
        // Measures the rectangle the camera really draws into, which need not fill the window. The
        // result holds the left edge in x and the right edge in y.
        const engine::Rect drawn = camera.PixelRect();
        const float middle = drawn.y + drawn.height / 2.0f;
        return {camera.ScreenToWorldPoint({drawn.x, middle, 1.0f}).x,
                camera.ScreenToWorldPoint({drawn.XMax(), middle, 1.0f}).x};
    }

    // The window size from before the test, restored in TearDown.
    engine::Vector2Int mDisplaySize{0, 0};
};

// At the camera's limits in the wide room (tiles 5 to 24, so edges at 4.5 and 24.5), its left edge is the view's
// and its last column shows, and nothing beyond the room does, whatever the window's shape.
TEST_P(FWorldCameraScreenTest, AtItsLimitsTheViewReachesTheRoomsEdgesAndShowsNothingBeyond) {
    FWorld* world = LoadRooms();
    ASSERT_NE(world, nullptr);
    // From the small room's edge into the wide one.
    Player()->SetTilePosition({4, 1}, true);
    world->PlayerMoveComplete(true);
    StepGameSeconds(FWorld::cRoomTransitionTime + 0.1f);
    ASSERT_EQ(world->CurrentRoom(), world->Rooms()[1].Get());
    engine::Camera& camera = *world->Camera();
    const engine::Vector4 extents = world->CameraExtents();
    // Tile 24 spans 23.5 to 24.5, so a right edge beyond 23.5 shows at least part of the last
    // column.
    constexpr float cLeftEdge = 4.5f, cRightEdge = 24.5f, cLastColumn = 23.5f, cTolerance = 1e-3f;

    const engine::Vector2 atLeft = DrawnEdgesAt(camera, extents.x);
    // The left side must meet the room's edge exactly, within the tolerance. The right side may
    // stop short of 24.5, as long as it reaches into the last column and does not pass the edge.
    EXPECT_NEAR(atLeft.x, cLeftEdge, cTolerance) << "the room's left edge";
    const engine::Vector2 atRight = DrawnEdgesAt(camera, extents.y);
    EXPECT_GT(atRight.y, cLastColumn) << "the room's last column";
    EXPECT_LE(atRight.y, cRightEdge + cTolerance) << "nothing beyond the room";
}

// The shapes run from 1280 x 1024, a ratio of 1.25, to 2400 x 1080, about 2.22. Three sizes share
// the ratio 4:3 and differ only in resolution, which shows whether the limits depend on pixels.
INSTANTIATE_TEST_SUITE_P(Screens, FWorldCameraScreenTest,
                         testing::Values(engine::Vector2Int{1334, 750}, engine::Vector2Int{1024, 768},
                                         engine::Vector2Int{800, 600}, engine::Vector2Int{2048, 1536},
                                         engine::Vector2Int{1280, 800}, engine::Vector2Int{1200, 800},
                                         engine::Vector2Int{2400, 1080}, engine::Vector2Int{1280, 1024}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is written as in 1334x750.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace game
