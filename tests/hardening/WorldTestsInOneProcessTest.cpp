// World tests run one after another in one process: a test's world must be made of that test's assets, not of
// what an earlier test's world read (or failed to read) from its own.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/WorldFixture.h"
#include "world/FWorld.h"

namespace hardening_tests {
namespace {

using math::FPoint2;

/// A child the second test's camera template gives the world's camera.
constexpr const char* cMarker = "Marker";

class WorldTestsInOneProcessTest : public testing_support::WorldFixture {
protected:
    game::FWorld* LoadCorridor() {
        testing_support::TestMap map;
        map.Rows = {"#####", ".....", "#####"};
        map.Rooms = {{{0, 0}, 5, 3}};
        map.Start = FPoint2(0, 1);
        WriteMap(map);
        return LoadWorld("Tiny");
    }
    static engine::GameObject* Camera() { return engine::GameObject::FindGlobal(game::FWorld::cCameraObjectName); }
};

TEST_F(WorldTestsInOneProcessTest, ASecondTestsWorldCameraComesFromItsOwnTemplate) {
    // The first test ships no camera template: its world makes a plain camera.
    ASSERT_NE(LoadCorridor(), nullptr);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_EQ(Camera()->Find(cMarker), nullptr);

    TearDown();
    SetUp();
    WriteAsset(std::string(game::FWorld::cCameraTemplate) + ".json",
               R"({"name": "WorldCamera", "children": [{"name": "Marker"}]})");
    ASSERT_NE(LoadCorridor(), nullptr);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_NE(Camera()->Find(cMarker), nullptr) << "the camera was made of what the first test left";
}

}  // namespace
}  // namespace hardening_tests
