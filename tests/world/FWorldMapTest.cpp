/*
 * Checks the world map overlay: how the maps of a pack are laid out, how it scrolls and zooms,
 * which rooms it shows and where its markers stand. Maps of plain floor are written and loaded,
 * and the overlay is then read through the static FWorld::WorldMapGO, because it can outlast the
 * world that built it. Loading builds it hidden, ShowMap displays it and clears earlier markers,
 * and HideMap puts it away. Expected positions follow from a scale of four tiles to one unit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/AtlasFiles.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

class FWorldMapTest : public testing_support::WorldFixture {
protected:
    /// A map of floor, width x height tiles, in one room unless rooms are given.
    static TestMap Map(const std::string& name, int width, int height, std::string loadData = {},
                       std::vector<TestMap::Room> rooms = {}) {
        TestMap map;
        map.Name = name;
        map.Rows.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
        // With no rooms given, one room covers the whole map, so tests that do not care about
        // rooms can leave the argument out.
        map.Rooms = rooms.empty() ? std::vector<TestMap::Room>{{{0, 0}, width, height}} : std::move(rooms);
        map.Start = FPoint2(1, 1);
        // The text goes in as the attributes of a LoadData element. Left empty, no element is
        // written and the map names no pack.
        if (!loadData.empty()) map.WorldSettings = "<LoadData " + loadData + "/>";
        return map;
    }

    // Uses EXPECT because a fatal ASSERT returns without a value, which a function returning a
    // reference cannot do.
    static engine::GameObject& Root() {
        engine::GameObject* root = FWorld::WorldMapGO();
        EXPECT_NE(root, nullptr);
        return *root;
    }
};

TEST_F(FWorldMapTest, APackLaysItsMapsOutInColumnsByNumberAndWithinThemByIndexAsText) {
    // "Upper" and "Lower" share column 1 and differ in their index, chosen so that text order
    // ("10" before "2") and number order disagree. "Away" names no pack and must stay out of the
    // overlay.
    WriteMap(Map("Upper", 8, 3, R"(MapPack="Vale" Column="1" Index="10")"));
    WriteMap(Map("Lower", 8, 3, R"(MapPack="Vale" Column="1" Index="2")"));
    WriteMap(Map("East", 6, 3, R"(MapPack="Vale" Column="2" Index="1")"));
    WriteMap(Map("Away", 6, 3));
    ASSERT_NE(LoadWorld("Lower"), nullptr);
    engine::GameObject& root = Root();
    EXPECT_FALSE(root.ActiveSelf()) << "built hidden";
    engine::GameObject* upper = root.Find("Upper");
    engine::GameObject* lower = root.Find("Lower");
    engine::GameObject* east = root.Find("East");
    ASSERT_TRUE(upper && lower && east);
    EXPECT_EQ(root.Find("Away"), nullptr);
    EXPECT_FLOAT_EQ(upper->LocalPosition().x, lower->LocalPosition().x);
    // One map of three tiles lies between the two: 3 / 4 = 0.75 units.
    EXPECT_FLOAT_EQ(upper->LocalPosition().y - lower->LocalPosition().y, 0.75f) << "\"10\" sorts before \"2\"";
    // The first column is eight tiles wide, so the second begins 8 / 4 = 2 units further right.
    // Its first map is level with the first map of column 1.
    EXPECT_FLOAT_EQ(east->LocalPosition().x - upper->LocalPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(east->LocalPosition().y, upper->LocalPosition().y);
    // The pack is 8 + 6 = 14 tiles wide, or 3.5 units, so its left side lies 1.75 units left of
    // the root.
    EXPECT_FLOAT_EQ(upper->LocalPosition().x, -14.0f / 4.0f / 2.0f) << "the overlay is centred on its root";
    ASSERT_NE(upper->Find("Room_0"), nullptr);

    const auto& params = FWorld::WorldMapParameters();
    ASSERT_TRUE(params.has_value());
    // Two maps of three tiles stand above each other in the taller column, which gives 14 by 6
    // tiles.
    EXPECT_NEAR(params->Width / params->Height, 14.0f / 6.0f, 1e-4f);
    EXPECT_GT(root.LocalScale().x, 1.0f) << "a pack smaller than the view is enlarged to fill it";

    // Another world of the pack keeps the overlay; a world of another pack builds its own.
    FApp::DestroyWorld(false);
    ASSERT_NE(LoadWorld("East"), nullptr);
    EXPECT_EQ(FWorld::WorldMapGO(), &root);
    FApp::DestroyWorld(false);
    ASSERT_NE(LoadWorld("Away"), nullptr);
    // The earlier root reference belongs to the overlay of the "Vale" pack, so the new overlay is
    // fetched again here.
    ASSERT_NE(FWorld::WorldMapGO(), nullptr);
    EXPECT_NE(FWorld::WorldMapGO()->Find("Away"), nullptr);
    EXPECT_EQ(FWorld::WorldMapGO()->Find("Upper"), nullptr);
}

TEST_F(FWorldMapTest, DraggingStopsAtTheOverlaysEdgeAndANarrowOverlayStaysCentred) {
    WriteMap(Map("Big", 80, 60));
    WriteMap(Map("Small", 4, 3));
    FWorld* world = LoadWorld("Big");
    ASSERT_NE(world, nullptr);
    engine::GameObject& root = Root();
    EXPECT_FLOAT_EQ(root.LocalScale().x, 1.0f) << "a map larger than the view is not shrunk";
    const engine::Rect bounds = FWorld::WorldMapParameters()->Bounds;
    EXPECT_GT(bounds.width, 0.0f);
    // 60 tiles are 15 units, so the overlay reaches 7.5 units above its root. At this lowest
    // position its top edge meets the top of the view, and dragging further down would uncover
    // empty space.
    EXPECT_FLOAT_EQ(bounds.y, world->CameraOrthographicSize() - 60.0f / 4.0f / 2.0f);
    world->SetWorldMapPosition({0.0f, 0.0f});
    // Far more than the map's size, so both axes run into their limits. Depth is not part of the
    // drag and stays at 5.
    world->ScrollWorldMap({100.0f, -100.0f}, true);
    EXPECT_FLOAT_EQ(root.LocalPosition().x, bounds.XMax());
    EXPECT_FLOAT_EQ(root.LocalPosition().y, bounds.y);
    EXPECT_FLOAT_EQ(root.LocalPosition().z, 5.0f);
    EXPECT_FALSE(world->WorldMapZoomIn()) << "both zoom limits are 1";

    // Shown, the overlay glides on after a drag and slows down.
    world->ShowMap();
    world->SetWorldMapPosition({0.0f, 0.0f});
    world->ScrollWorldMap({-0.5f, 0.0f}, true);
    // Noted after the drag itself, so that what follows measures the glide alone. Ten frames must
    // carry the overlay over half a unit further left, while the scroll vector shrinks towards
    // zero without changing sign.
    const float dragged = root.LocalPosition().x;
    StepFrames(10);
    EXPECT_LT(root.LocalPosition().x, dragged - 0.5f);
    EXPECT_GT(world->MapScrollVector().x, -0.5f);
    EXPECT_LT(world->MapScrollVector().x, 0.0f);
    world->HideMap();

    FApp::DestroyWorld(false);
    world = LoadWorld("Small");
    ASSERT_NE(world, nullptr);
    engine::GameObject& small = Root();
    // The height that the fit chooses is not written out here; it is noted so that a sideways drag
    // can be shown to leave it alone.
    const float y = small.LocalPosition().y;
    world->ScrollWorldMap({3.0f, 0.0f}, true);
    EXPECT_FLOAT_EQ(small.LocalPosition().x, 0.0f) << "filled to the view's width, it cannot move sideways";
    EXPECT_FLOAT_EQ(small.LocalPosition().y, y);
    EXPECT_TRUE(world->WorldMapZoomOut()) << "back to scale 1 from the fit";
    EXPECT_FLOAT_EQ(small.LocalScale().x, 1.0f);
}

TEST_F(FWorldMapTest, ShowingAPackOfOneMapHidesTheUnseenRoomsAndHidingGivesTheWorldBack) {
    WriteMap(Map("Tiny", 10, 3, {}, {{{0, 0}, 5, 3}, {{5, 0}, 5, 3}}));
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    world->ShowMap();
    engine::GameObject& root = Root();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(world->CoverObject()->ActiveSelf());
    // The player starts at (1, 1), inside "Room_0", so that room counts as seen from the start.
    // "Room_1" begins at x 5 and has not been entered.
    EXPECT_TRUE(root.Find("Tiny/Room_0")->ActiveSelf());
    EXPECT_FALSE(root.Find("Tiny/Room_1")->ActiveSelf()) << "never visited";
    ASSERT_NE(root.Find("Tiny/MapArrow"), nullptr) << "the arrow stands on the current map";
    ASSERT_NE(root.Find("MapMarkersParent"), nullptr);

    EXPECT_FALSE(world->PlaceMapmarker("Q", "Lock", "Tiny", FPoint2::invalid, true));
    EXPECT_FALSE(world->PlaceMapmarker("Q", "Lock", "Elsewhere", {2, 1}, true));
    EXPECT_FALSE(world->PlaceMapmarker("Q", "NoSuchSprite", "Tiny", {2, 1}, true));

    world->HideMap();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(world->CoverObject()->ActiveSelf());
}

TEST_F(FWorldMapTest, QuestMarkersOutsideTheViewSlideToItsEdgeInGreyAndLockMarkersStayWhereTheyAre) {
    WriteAsset("Prefabs/UI/ReadMe.txt", "marker sprites");  // makes the folder the atlas goes into
    testing_support::WriteAtlas(AssetsFolder(), "Prefabs/UI/Lock", {{"lock.png"}}, {}, "");
    // Installed before the world loads and the markers are placed, so that the atlas picture
    // written above can be read from its file when a marker needs it.
    engine::Resources::SetLoader(engine::ResourceKind::Texture, [](const std::filesystem::path& file) {
        return engine::Ref<engine::Object>(engine::Texture::LoadFile(file));
    });
    WriteMap(Map("Big", 80, 60));
    FWorld* world = LoadWorld("Big");
    ASSERT_NE(world, nullptr);
    world->ShowMap();
    engine::GameObject& root = Root();
    // "Far" and "Gate" stand on the same tile, (78, 58), well outside the view. They differ in the
    // last argument, so a difference in place or colour comes from that: true lets a marker slide
    // to the edge, false keeps it on its tile.
    ASSERT_TRUE(world->PlaceMapmarker("Near", "Lock", "Big", {10, 8}, true));
    ASSERT_TRUE(world->PlaceMapmarker("Far", "Lock", "Big", {78, 58}, true));
    ASSERT_TRUE(world->PlaceMapmarker("Gate", "Lock", "Big", {78, 58}, false));
    // Called directly, so the markers are put in place without stepping a frame.
    world->SyncMapMarkers();
    engine::GameObject* near = root.Find("MapMarkersParent/MapMarker_Near");
    engine::GameObject* far = root.Find("MapMarkersParent/MapMarker_Far");
    engine::GameObject* gate = root.Find("MapMarkersParent/MapMarker_Gate");
    ASSERT_TRUE(near && far && gate);
    // Looks through the children as well, since the sprite need not sit on the marker object
    // itself.
    auto colour = [](engine::GameObject& marker) {
        return marker.GetComponentInChildren<engine::SpriteRenderer>(true)->GetColor();
    };
    EXPECT_FLOAT_EQ(colour(*near).r, 1.0f);
    EXPECT_FLOAT_EQ(colour(*far).r, 0.6f) << "clamped to the view's edge";
    EXPECT_FLOAT_EQ(colour(*gate).r, 1.0f);
    EXPECT_EQ(gate->Tag(), "DontUpdate");
    const engine::Vector3 farShown = far->Child(0)->Position();
    const engine::Vector3 gateShown = gate->Child(0)->Position();
    EXPECT_LT(farShown.x, gateShown.x) << "the lock keeps its place off the view";
    // Viewport coordinates run from 0 to 1 across the view, so values up to 1 mean that the marker
    // has not passed the right or the top edge.
    const engine::Vector3 viewport = world->Camera()->WorldToViewportPoint(farShown);
    EXPECT_LE(viewport.x, 1.0f);
    EXPECT_LE(viewport.y, 1.0f);

    // Showing again builds the markers anew.
    world->ShowMap();
    // Markers do not survive a second ShowMap, so a caller has to place them after showing the
    // map, as done above.
    EXPECT_EQ(root.Find("MapMarkersParent")->ChildCount(), 0);
}

}  // namespace
}  // namespace game
