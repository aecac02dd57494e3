/*
 * Builds tile maps as JSON, loads them through a World element and FProtoWorld::Init, and checks
 * the tiles, rooms, units, doors, entrances and messages that come out. Small JSON helpers
 * assemble layers and objects; the fixture writes the map as an asset, clears the resource cache
 * and gives the world its element, and the tests then call Init themselves. Unit prototypes have
 * to be in FApp before that call, because map objects refer to them by name. Input positions are
 * pixels from the top left, while results are tiles with row 0 at the bottom: at 32 pixels a tile,
 * y lands on row height - 1 - floor(y / 32). The last test loads a complete map and tile set in
 * the map editor's format.
 */
#include "data/FProtoWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "support/GameDataFixture.h"

using game::AnimFacing;
using game::FApp;
using game::FProtoRoom;
using game::FProtoWorld;
using game::TileLayer;
using math::FPoint2;
using Json = nlohmann::ordered_json;

namespace {

// Positions and sizes are in pixels. With properties left at its default of null, the member is
// omitted altogether, which is a different input from an empty object; "Bare" below depends on it.
Json Object(std::string type, std::string name, int x, int y, Json properties = nullptr, int width = 0,
            int height = 0) {
    // In nlohmann a braced list whose items are all pairs starting with a string becomes a JSON
    // object, not an array. The layer helpers below rely on the same rule.
    Json object = {{"name", name}, {"type", type}, {"x", x}, {"y", y}, {"width", width}, {"height", height}};
    if (!properties.is_null()) object["properties"] = std::move(properties);
    return object;
}

// Rooms need neither type nor name: they are recognised by the layer called "Rooms", and the
// loader numbers them itself.
Json Room(int x, int y, int width, int height, Json properties = nullptr) {
    return Object("", "", x, y, std::move(properties), width, height);
}

Json ObjectLayer(std::string name, Json objects) {
    return {{"name", name}, {"type", "objectgroup"}, {"objects", std::move(objects)}};
}

// The layer's name decides its use: "Tiles" becomes the world's tile map, while tile layers of
// other names become cosmetic ones. The data runs from the top row down, with 0 for an empty cell.
Json TileLayerOf(std::string name, std::vector<int> data) {
    return {{"name", name}, {"type", "tilelayer"}, {"data", std::move(data)}};
}

class FProtoWorldTest : public testing_support::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        WriteData("ProtoUnits", R"(
            <ProtoUnit Name="Rat" Prefab="P"/>
            <ProtoUnit Name="Door" Prefab="P"/>
            <ProtoUnit Name="Ogre" Prefab="P"><Tag Name="Boss"/></ProtoUnit>)");
        // Set before a test calls Init, so that "Rat", "Door" and "Ogre" can be resolved; door
        // objects name a prototype from this table too. Ogre's Boss tag is what turns the room it
        // stands in into a boss room.
        FApp::ProtoUnitManager = game::FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    }

    /// A world "Forest" whose map is "Data/Maps/Forest" of that size and layers, loaded but not initialised.
    FProtoWorld& World(int width, int height, Json layers, std::string_view extra = "") {
        // The map says 16 here, yet the expected positions in these tests come from dividing by
        // 32, so the pixel scale does not follow this member.
        const Json map = {{"width", width}, {"height", height}, {"tilewidth", 16}, {"layers", std::move(layers)}};
        WriteAsset("Data/Maps/Forest.json", map.dump());
        // Tests rewrite the same path, the error cases once per case, so a cached copy of an
        // earlier map must not be served.
        engine::Resources::ClearCache();
        mWorldXml = WorldElement("Forest", std::string(extra));
        mWorld.LoadXml(mWorldXml, 0);
        return mWorld;
    }

    /// A "World" element with a map file of the world's name and the extra children.
    static core::FXmlElement WorldElement(const std::string& name, const std::string& extra = "") {
        std::optional<core::FBytes> digest;
        // The extra children come after the map file, so a MapFile among them is the world's
        // second one.
        return core::FCoreUtil::LoadXmlString(
            "<World Name=\"" + name + "\"><MapFile Name=\"" + name + "\"/>" + extra + "</World>", digest, false);
    }

    // Declared before the world and therefore destroyed after it: at tear-down the element
    // outlives the world that was loaded from it.
    core::FXmlElement mWorldXml;
    FProtoWorld mWorld;
};

TEST_F(FProtoWorldTest, TileLayersAreReadBottomRowFirstAsTileIds) {
    FProtoWorld& world = World(3, 2,
                               {TileLayerOf("Tiles", {1, 2, 3, 4, 0, 6}), TileLayerOf("Grass", {7, 0, 0, 0, 0, 9}),
                                ObjectLayer("Notes", Json::array())});
    ASSERT_TRUE(world.Init());
    // The file's rows 1 2 3 and 4 0 6 change places and each number drops by one. So 4 0 6 comes
    // first as 3 -1 5, where -1 marks the empty cell.
    const TileLayer tiles{{3, -1, 5}, {0, 1, 2}};
    EXPECT_EQ(world.TileMap(), tiles);
    // "Notes" is an object layer, so just "Grass" counts as cosmetic.
    ASSERT_EQ(world.CosmeticTileLayers.size(), 1u);
    EXPECT_EQ(world.CosmeticTileLayers[0], (TileLayer{{-1, -1, 8}, {6, -1, -1}}));

    // Without rooms one room covers the whole map.
    ASSERT_EQ(world.ProtoRooms().size(), 1u);
    const FProtoRoom& room = world.ProtoRooms()[0];
    EXPECT_EQ(room.Name(), "Room_0");
    EXPECT_EQ(room.Bounds(), (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(room.TileMap(), tiles);
    EXPECT_EQ(room.CosmeticTileLayers, world.CosmeticTileLayers);
    EXPECT_EQ(mLog->CountContaining("No Rooms defined for map: Forest. Will default to basic camera follow."), 1u);
    EXPECT_EQ(mLog->CountContaining("No Start point defined for map: Forest!"), 1u);
    EXPECT_EQ(mLog->CountContaining("No Units defined for map: Forest."), 1u);
}

TEST_F(FProtoWorldTest, RoomsTakeWhatLiesInThem) {
    std::vector<int> cells(30 * 20, 0);
    // The file counts rows from the top, so row 10 from the bottom is file row 9 and the index is
    // 9 * 30 + 1 = 271. The cell comes out as 41 at [0][0] of the first room, whose own grid
    // starts at column 1, row 10.
    cells[(20 - 1 - 10) * 30 + 1] = 42;  // tile (1, 10), the first room's bottom-left corner
    // Of the four rooms, the second is 63 pixels wide, one short of two tiles, and is dropped. The
    // third starts at column 9 and asks for 704 / 32 = 22 columns, one more than the 30 columns of
    // the map leave. The fourth covers rows 0 to 3.
    FProtoWorld& world =
        World(30, 20,
              {TileLayerOf("Tiles", cells),
               ObjectLayer("Rooms", {Room(32, 64, 320, 256, {{"EnemyEncounterRoom", true}, {"AreaName", "Area.Glade"}}),
                                     Room(0, 0, 63, 200), Room(288, 64, 704, 96), Room(0, 512, 640, 128)}),
               ObjectLayer("Units", {Object("Unit", "Lead", 64, 96, {{"Proto", "Rat"}}),
                                     Object("Unit", "", 320, 96, {{"Proto", "Rat"}}),
                                     Object("Unit", "", 320, 320, {{"Proto", "Rat"}}), Object("Start", "", 320, 128),
                                     Object("Entry", "Lost", 352, 320), Object("Point", "Post", 64, 96),
                                     Object("Door", "Gate", 96, 544, {{"Proto", "Door"}})})});
    ASSERT_TRUE(world.Init());
    ASSERT_EQ(world.ProtoRooms().size(), 3u);

    // 32, 64 at 320 x 256 pixels in a map 20 tiles high: columns 1 to 10, rows 10 to 17.
    const FProtoRoom& first = world.ProtoRooms()[0];
    EXPECT_EQ(first.Name(), "Room_0") << "the room too narrow to keep does not count";
    EXPECT_EQ(first.Bounds(), (engine::Rect{1, 10, 10, 8}));
    EXPECT_TRUE(first.EnemyEncounterRoom());
    EXPECT_EQ(first.AreaName(), "Area.Glade");
    ASSERT_EQ(first.TileMap().size(), 8u);
    EXPECT_EQ(first.TileMap()[0][0], 41);
    EXPECT_EQ(first.TileMap()[0].size(), 10u);

    const FProtoRoom& second = world.ProtoRooms()[1];
    EXPECT_EQ(second.Name(), "Room_1");
    // From y 64, 96 pixels span file rows 2 to 4, so the lowest row is 20 - 1 - 4 = 15 and the
    // height 3.
    EXPECT_EQ(second.Bounds(), (engine::Rect{9, 15, 21, 3})) << "clamped at the right edge";
    EXPECT_FALSE(second.EnemyEncounterRoom());
    EXPECT_EQ(second.AreaName(), std::nullopt);

    // The unit at 64, 96 is on tile (2, 16); the unnamed ones count the units before them.
    ASSERT_EQ(first.ProtoUnitStartDatas().size(), 2u);
    EXPECT_EQ(first.ProtoUnitStartDatas()[0]->Position, FPoint2(2, 16));
    EXPECT_EQ(first.ProtoUnitStartDatas()[0]->Room, "Room_0");
    // The rat at 320, 96 is on tile (10, 16), inside columns 1 to 10 of the first room and columns
    // 9 to 29 of the second. "Lead" is unit 0, which makes this one number 1.
    EXPECT_EQ(first.ProtoUnitStartDatas()[1]->Name, "Rat1") << "in both rooms, it goes to the first";
    EXPECT_TRUE(second.ProtoUnitStartDatas().empty());
    ASSERT_EQ(first.PointDatas().size(), 1u);
    EXPECT_NE(first.GetPointData("Post"), nullptr);
    EXPECT_EQ(first.GetPointData("Gate"), nullptr);

    // The Start object in the overlap makes the later room the start room.
    EXPECT_EQ(world.Start(), FPoint2(10, 15));
    EXPECT_EQ(world.StartRoom(), "Room_1");

    // The third rat lies in no room and is gone; the entrance outside every room stays with the world.
    ASSERT_EQ(world.EntryDatas().size(), 1u);
    EXPECT_EQ(world.EntryDatas()[0].Name, "Lost");
    // 96, 544 is tile (3, 2). This room was written fourth, but the dropped one uses up no number,
    // so it is Room_2.
    ASSERT_EQ(world.ProtoRooms()[2].ProtoDoorStartDatas().size(), 1u);
    EXPECT_EQ(world.ProtoRooms()[2].ProtoDoorStartDatas()[0]->Room, "Room_2");
    EXPECT_EQ(world.ProtoRooms()[2].GetUnitStartData("Rat2"), nullptr);
}

TEST_F(FProtoWorldTest, UnitsDoorsAndEntrancesReadTheirProperties) {
    FProtoWorld& world =
        World(10, 10,
              {ObjectLayer(
                  "Units",
                  {Object("Unit", "Guard", 0, 0,
                          {{"Proto", "Rat"},
                           {"Facing", "right"},
                           {"PatrolPoint0", "A"},
                           {"PatrolPoint2", "C"},
                           {"PatrolPoint", "Z"},
                           {"PurchasePrice", 0},
                           {"Collectible", "Gem"},
                           {"LootTableOverride", "L"}}),
                   Object("Unit", "", 32, 0, {{"Proto", "Rat"}, {"PatrolPoint", "Z"}, {"PurchasePrice", "15"}}),
                   Object("Unit", "Ghost", 64, 0, {{"Proto", "Wisp"}}), Object("Unit", "Silent", 64, 0, {{"Rank", 1}}),
                   Object("Unit", "Bare", 64, 0), Object("Door", "Front", 96, 0, {{"Proto", "Door"}, {"Locked", true}}),
                   Object("Door", "Side", 128, 0, {{"Proto", "Door"}, {"Facing", "Up"}, {"UnlockPersists", 1}}),
                   Object("Door", "Broken", 160, 0, {{"Proto", ""}}), Object("Entry", "", 0, 32),
                   Object("Entry", "North", 0, 32, {{"LeadsTo", "Town.South"}, {"ShowChapterTitle", 3}}),
                   Object("Entry", "Zero", 0, 32, {{"ShowChapterTitle", 0}}), Object("Entry", "Plain", 0, 32),
                   Object("Boss", "Odd", 0, 32)})});
    ASSERT_TRUE(world.Init());
    const FProtoRoom& room = world.ProtoRooms()[0];

    // "Guard" and the unnamed rat remain. "Ghost" names an unknown prototype, "Silent" has
    // properties but no Proto, and "Bare" has no properties at all.
    ASSERT_EQ(room.ProtoUnitStartDatas().size(), 2u);
    const auto& guard = *room.ProtoUnitStartDatas()[0];
    EXPECT_EQ(guard.Position, FPoint2(0, 9));
    EXPECT_EQ(guard.Facing, AnimFacing::RIGHT);
    // Numbered points are read from 0 up to the first gap, so the missing PatrolPoint1 hides "C".
    // The plain PatrolPoint counts when there is no numbered one, as the next rat shows.
    EXPECT_EQ(guard.PatrolPoints, std::vector<std::string>{"A"});
    EXPECT_EQ(guard.PurchasePrice, 0);
    EXPECT_EQ(guard.ProtoCollectible, "Gem");
    EXPECT_EQ(guard.LootTableOverride, "L");
    ASSERT_TRUE(guard.PropertyKeys);
    // The keys keep the order of the file. The test can count on that order because ordered_json
    // writes members as they were inserted; sorted keys would put "Collectible" first.
    EXPECT_EQ(guard.PropertyKeys->front(), "Proto");
    EXPECT_EQ(guard.PropertyKeys->size(), 8u);
    const auto& second = *room.ProtoUnitStartDatas()[1];
    EXPECT_EQ(second.Name, "Rat1");
    EXPECT_EQ(second.Facing, AnimFacing::NONE);
    EXPECT_EQ(second.PatrolPoints, std::vector<std::string>{"Z"});
    // A price may be a number or text that holds a whole number. "12.5" is refused in the error
    // cases of the next test.
    EXPECT_EQ(second.PurchasePrice, 15);
    EXPECT_EQ(mLog->CountContaining("Forest::LoadObjects: 'Wisp' is not a valid ProtoUnit."), 1u);

    ASSERT_EQ(room.ProtoDoorStartDatas().size(), 2u);
    const auto& front = *room.ProtoDoorStartDatas()[0];
    // A door without Facing looks left, whereas a unit without one gets NONE.
    EXPECT_EQ(front.Facing, AnimFacing::LEFT);
    EXPECT_TRUE(front.Locked);
    EXPECT_FALSE(front.UnlockPersists);
    const auto& side = *room.ProtoDoorStartDatas()[1];
    // Case does not matter in a facing: "Up" works here and "right" for the guard.
    EXPECT_EQ(side.Facing, AnimFacing::UP);
    EXPECT_FALSE(side.Locked);
    // The number 1 serves as true for a flag, just as the JSON value true does for the first door.
    EXPECT_TRUE(side.UnlockPersists);
    // "Broken" has an empty Proto, so it is reported and left out of the list.
    EXPECT_EQ(mLog->CountContaining("Invalid door in Forest!!"), 1u);

    // The nameless entrance is dropped, which leaves "North", "Zero" and "Plain". The object of
    // type "Boss" ends up in none of the lists of units, doors or entrances.
    ASSERT_EQ(room.EntryDatas().size(), 3u);
    EXPECT_EQ(room.EntryDatas()[0].LeadsTo, "Town.South");
    EXPECT_EQ(room.EntryDatas()[0].ShowChapterTitle, 3);
    // Chapter 0 and an absent chapter both come out as -1, so readers of the field have a single
    // value for "no title".
    EXPECT_EQ(room.EntryDatas()[1].ShowChapterTitle, -1);
    EXPECT_EQ(room.EntryDatas()[2].ShowChapterTitle, -1);
    EXPECT_EQ(room.EntryDatas()[2].LeadsTo, "");
}

TEST_F(FProtoWorldTest, UnreadableMapDataGivesOneErrorNamingTheMapAndObject) {
    // 64 x 64 pixels cover the whole 2 x 2 map, so this room is kept and the error can come from
    // the absent tile layer alone.
    const Json rooms = ObjectLayer("Rooms", {Room(0, 0, 64, 64)});
    const auto unit = [](Json properties) {
        // A unit without a known Proto is dropped, and then the property under test would not show
        // up in the log as expected.
        properties["Proto"] = "Rat";
        return ObjectLayer("Units", {Object("Unit", "Sentry", 0, 0, std::move(properties))});
    };
    struct Case {
        const char* what;
        Json layers;
        const char* error;
    };
    // The error text is the part of the message that leads to the place in the data: the map's
    // path, or the object and its world. The unit and door cases have no "Tiles" layer either, but
    // that is an error just for maps that define rooms.
    const std::vector<Case> cases = {
        {"short tile layer", {TileLayerOf("Tiles", {1, 2, 3})}, "'Data/Maps/Forest' has 3 cells instead of 4"},
        {"no tile layer with rooms", {rooms}, "'Data/Maps/Forest' has rooms but no \"Tiles\" layer"},
        {"facing", {unit({{"Facing", "Sideways"}})}, "'Sentry' of world 'Forest' faces 'Sideways'"},
        {"price", {unit({{"PurchasePrice", "12.5"}})}, "'Sentry' of world 'Forest' has the price '12.5'"},
        {"door flag",
         {ObjectLayer("Units", {Object("Door", "Gate", 0, 0, {{"Proto", "Door"}, {"Locked", "maybe"}})})},
         "'Locked' of the unit 'Gate' of world 'Forest' is not a number"},
        {"properties as records",
         {ObjectLayer("Units", {Object("Unit", "Sentry", 0, 0, Json::array({{{"name", "Proto"}, {"value", "Rat"}}}))})},
         "'Sentry' of the map 'Data/Maps/Forest.json' has its properties in another form"},
        {"entrance chapter",
         {ObjectLayer("Units", {Object("Entry", "In", 0, 0, {{"ShowChapterTitle", "one"}})})},
         "'ShowChapterTitle' of the unit 'In' of world 'Forest'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each case keeps the counts below at one, as messages would otherwise add
        // up over the loop.
        mLog.emplace();
        // A world is initialised once. Without a new one, the second case's Init would return true
        // and leave the first case's map in place.
        mWorld = FProtoWorld();
        FProtoWorld& world = World(2, 2, c.layers);
        // Bad values inside a map are reported but do not fail Init. It returns false when the map
        // itself cannot be used, as the next test shows.
        EXPECT_TRUE(world.Init());
        // The first case has no rooms, start or units, so the messages about those must have a
        // level other than Error for this count to hold.
        EXPECT_EQ(mLog->Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_EQ(mLog->CountContaining(c.error), 1u);
        ASSERT_FALSE(world.ProtoRooms().empty());
        EXPECT_EQ(world.ProtoRooms()[0].TileMap().size(), 2u) << "missing cells are empty, not absent";
    }
    // The member still holds the world of the last case, so this line needs "entrance chapter" to
    // stay at the end of the list. Its text "one" is no number and leaves the title at -1.
    EXPECT_EQ(mWorld.ProtoRooms()[0].EntryDatas()[0].ShowChapterTitle, -1);
}

TEST_F(FProtoWorldTest, AMissingMapLeavesTheWorldForALaterTry) {
    mWorldXml = WorldElement("Cave");
    mWorld.LoadXml(mWorldXml, 4);
    // No map file exists yet. A failed Init leaves the world uninitialised, so it can be called
    // again once the file is there. After each rewrite below the cache is cleared, so that the
    // next call sees the new text.
    EXPECT_FALSE(mWorld.Init());
    EXPECT_FALSE(mWorld.Initialized());
    WriteAsset("Data/Maps/Cave.json", "not json");
    engine::Resources::ClearCache();
    EXPECT_FALSE(mWorld.Init());

    // That makes 10,000,000,000 cells, more than a 32-bit int can count. The size alone is enough
    // for a refusal, as the map has no layers.
    WriteAsset("Data/Maps/Cave.json", R"({"width": 100000, "height": 100000})");
    engine::Resources::ClearCache();
    EXPECT_FALSE(mWorld.Init());
    EXPECT_EQ(mLog->CountContaining("The map 'Data/Maps/Cave.json' is 100000 x 100000 tiles"), 1u);

    WriteAsset("Data/Maps/Cave.json", R"({"width": 4, "height": 4, "layers": [{"name": "Tiles", "type": "tilelayer",
        "data": [2147483649, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.5e300]}]})");
    engine::Resources::ClearCache();
    EXPECT_TRUE(mWorld.Init());
    EXPECT_EQ(mWorld.Width(), 4);
    // Neither 2147483649 nor 1.5e300 fits an int. Both are capped at the largest int and then
    // lowered by one like other cells, giving 2147483646. The first cell of the file is the top
    // left, [3][0], and the last is the bottom right, [0][3].
    EXPECT_EQ(mWorld.TileMap()[3][0], std::numeric_limits<int>::max() - 1) << "flip bits are not read";
    EXPECT_EQ(mWorld.TileMap()[0][3], std::numeric_limits<int>::max() - 1);
    WriteAsset("Data/Maps/Cave.json", R"({"width": 8, "height": 8})");
    engine::Resources::ClearCache();
    // The file is now 8 tiles wide, but after a success Init returns true without reading it, so
    // the width stays at 4.
    EXPECT_TRUE(mWorld.Init());
    EXPECT_EQ(mWorld.Width(), 4) << "initialised once";
}

TEST_F(FProtoWorldTest, ATryThatFailsOnALaterMapFileIsReadAgainWhole) {
    // This layer has no type member, yet its objects are read, since its name is "Units".
    WriteAsset("Data/Maps/Forest.json", R"({"width": 4, "height": 4, "layers": [{"name": "Units", "objects": [
        {"name": "In", "type": "Entry", "x": 0, "y": 0}]}]})");
    mWorldXml = WorldElement("Forest", R"(<MapFile Name="Later"/>)");
    mWorld.LoadXml(mWorldXml, 0);
    // Forest can be read, but the second map file does not exist yet, so the attempt fails as a
    // whole.
    EXPECT_FALSE(mWorld.Init());
    WriteAsset("Data/Maps/Later.json", R"({"width": 4, "height": 4})");
    engine::Resources::ClearCache();
    ASSERT_TRUE(mWorld.Init());
    ASSERT_EQ(mWorld.ProtoRooms().size(), 1u);
    // One entrance, not two: what the failed attempt had gathered from Forest is dropped before
    // the map is read again.
    EXPECT_EQ(mWorld.ProtoRooms()[0].EntryDatas().size(), 1u);
    EXPECT_EQ(mWorld.ProtoRooms().size(), 1u);
}

TEST_F(FProtoWorldTest, TheWorldElementGivesTheSettings) {
    // The asset has to exist before Init, which loads the tile set that the TileSet element names.
    WriteAsset("Data/Tilesets/Woods.json", R"({"tiles": {"0": {"image": "../Tiles/Moss.png"}}, "tileproperties": {}})");
    FProtoWorld& world = World(2, 2, Json::array(), R"(
        <ThemeMusic Name="Calm"/><ThemeMusic Name=""/><SpecialMapType Name="Chase"/>
        <LoadData MapPack="Woods" Column="3" Empty=""/><LoadData Column="4"/><TileSet Name="Woods"/>)");
    EXPECT_EQ(world.Name(), "Forest");
    // The second ThemeMusic has an empty name and must not wipe out "Calm".
    EXPECT_EQ(world.ThemeMusic(), "Calm");
    EXPECT_EQ(world.SpecialMapType(), "Chase");
    EXPECT_TRUE(world.SaveUnitStates());
    EXPECT_FALSE(world.NoSave());
    // The attributes of both LoadData elements go into one map. Empty is left out because its
    // value is empty, and the later Column replaces 3 with 4, so MapPack and Column remain.
    EXPECT_EQ(world.LoadData.size(), 2u);
    EXPECT_EQ(world.LoadData["Column"], "4");
    EXPECT_EQ(world.MapPack(), "Woods");
    // Init has not run yet, so no map object has set a start point.
    EXPECT_TRUE(world.Start().IsInvalid());
    world.LoadData.erase("MapPack");
    // Without a MapPack entry the world's own name is used.
    EXPECT_EQ(world.MapPack(), "Forest");

    ASSERT_TRUE(world.Init());
    EXPECT_EQ(world.Tileset(), "Woods");
    ASSERT_NE(game::FTilesetManager::GetTileset("Woods"), nullptr);
}

TEST_F(FProtoWorldTest, TaggedStartDataAndTheBoss) {
    // Two rooms of five columns each, 0 to 4 and 5 to 9. An x of 200 falls on column 6 and so into
    // the second room.
    FProtoWorld& world = World(10, 10,
                               {ObjectLayer("Rooms", {Room(0, 0, 160, 320), Room(160, 0, 160, 320)}),
                                ObjectLayer("Units", {Object("Unit", "Big", 0, 0, {{"Proto", "Ogre"}}),
                                                      Object("Unit", "", 32, 0, {{"Proto", "Rat"}}),
                                                      Object("Door", "Lair", 200, 0, {{"Proto", "Door"}}),
                                                      Object("Unit", "", 200, 0, {{"Proto", "Rat"}})})});
    ASSERT_TRUE(world.Init());
    EXPECT_TRUE(world.ProtoRooms()[0].IsBossRoom());
    EXPECT_EQ(world.ProtoRooms()[0].GetBossStartData()->Name, "Big");
    EXPECT_FALSE(world.ProtoRooms()[1].IsBossRoom());

    // The units file gives Rat no tag, so a prototype's own name works as one. The result gathers
    // matches from both rooms, in room order.
    const auto rats = world.GetStartDatasWithTag("Rat");
    ASSERT_EQ(rats.size(), 2u);
    EXPECT_EQ(rats[0]->Name, "Rat1");
    // "Big" is unit 0 and the first rat unit 1. The door listed between the two rats does not
    // count, or this one would be Rat3.
    EXPECT_EQ(rats[1]->Name, "Rat2");
    // The same call searches doors as well as units.
    const auto doors = world.GetStartDatasWithTag("Door");
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->Name, "Lair");
}

}  // namespace

namespace {

/// A map and its tile set as the map editor writes them in its older JSON form: properties as objects beside their
/// types, every member the editor writes, real numbers for objects moved off the grid, slashes escaped.
constexpr const char* cEditorMap = R"({ "height":6,
 "infinite":false,
 "layers":[
        {
         "data":[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
            25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48],
         "height":6,
         "id":1,
         "name":"Tiles",
         "opacity":1,
         "type":"tilelayer",
         "visible":true,
         "width":8,
         "x":0,
         "y":0
        },
        {
         "data":[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 9],
         "height":6,
         "id":2,
         "name":"Decor",
         "opacity":0.8,
         "type":"tilelayer",
         "visible":true,
         "width":8,
         "x":0,
         "y":0
        },
        {
         "draworder":"topdown",
         "id":3,
         "name":"Rooms",
         "objects":[
                {
                 "height":192,
                 "id":1,
                 "name":"",
                 "properties":
                    {
                     "AreaName":"Area.Quay",
                     "EnemyEncounterRoom":false
                    },
                 "propertytypes":
                    {
                     "AreaName":"string",
                     "EnemyEncounterRoom":"bool"
                    },
                 "rotation":0,
                 "type":"",
                 "visible":true,
                 "width":128,
                 "x":0,
                 "y":0
                },
                {
                 "height":128,
                 "id":2,
                 "name":"",
                 "properties":
                    {
                     "EnemyEncounterDoorOverride":"Door",
                     "EnemyEncounterRoom":true
                    },
                 "propertytypes":
                    {
                     "EnemyEncounterDoorOverride":"string",
                     "EnemyEncounterRoom":"bool"
                    },
                 "rotation":0,
                 "type":"Room",
                 "visible":true,
                 "width":128,
                 "x":128,
                 "y":64
                }],
         "opacity":1,
         "type":"objectgroup",
         "visible":true,
         "x":0,
         "y":0
        },
        {
         "draworder":"topdown",
         "id":4,
         "name":"Units",
         "objects":[
                {
                 "height":0,
                 "id":3,
                 "name":"",
                 "point":true,
                 "rotation":0,
                 "type":"Start",
                 "visible":true,
                 "width":0,
                 "x":40.5,
                 "y":150.25
                },
                {
                 "height":32,
                 "id":4,
                 "name":"",
                 "properties":
                    {
                     "Proto":"Rat"
                    },
                 "propertytypes":
                    {
                     "Proto":"string"
                    },
                 "rotation":0,
                 "type":"Unit",
                 "visible":true,
                 "width":32,
                 "x":96,
                 "y":32
                },
                {
                 "height":32,
                 "id":5,
                 "name":"Watchman",
                 "properties":
                    {
                     "Facing":"left",
                     "PatrolPoint0":"Beacon",
                     "Proto":"Ogre",
                     "PurchasePrice":"25",
                     "ResetTime":1.5
                    },
                 "propertytypes":
                    {
                     "Facing":"string",
                     "PatrolPoint0":"string",
                     "Proto":"string",
                     "PurchasePrice":"string",
                     "ResetTime":"float"
                    },
                 "rotation":0,
                 "type":"Unit",
                 "visible":true,
                 "width":32,
                 "x":160,
                 "y":96
                },
                {
                 "height":32,
                 "id":6,
                 "name":"QuayGate",
                 "properties":
                    {
                     "Facing":"down",
                     "Locked":true,
                     "Proto":"Door",
                     "UnlockPersists":true
                    },
                 "propertytypes":
                    {
                     "Facing":"string",
                     "Locked":"bool",
                     "Proto":"string",
                     "UnlockPersists":"bool"
                    },
                 "rotation":0,
                 "type":"Door",
                 "visible":true,
                 "width":32,
                 "x":128,
                 "y":160
                },
                {
                 "height":32,
                 "id":7,
                 "name":"West",
                 "properties":
                    {
                     "LeadsTo":"Harbour.East",
                     "ShowChapterTitle":2
                    },
                 "propertytypes":
                    {
                     "LeadsTo":"string",
                     "ShowChapterTitle":"int"
                    },
                 "rotation":0,
                 "type":"Entry",
                 "visible":true,
                 "width":32,
                 "x":0,
                 "y":96
                },
                {
                 "height":0,
                 "id":8,
                 "name":"Beacon",
                 "point":true,
                 "rotation":0,
                 "type":"Point",
                 "visible":true,
                 "width":0,
                 "x":224.333,
                 "y":128.917
                }],
         "opacity":1,
         "type":"objectgroup",
         "visible":true,
         "x":0,
         "y":0
        },
        {
         "id":5,
         "image":"..\/Art\/Backdrop.png",
         "name":"Backdrop",
         "opacity":1,
         "type":"imagelayer",
         "visible":true,
         "x":0,
         "y":0
        }],
 "nextlayerid":6,
 "nextobjectid":9,
 "orientation":"orthogonal",
 "renderorder":"right-down",
 "tiledversion":"1.2.4",
 "tileheight":32,
 "tilesets":[
        {
         "firstgid":1,
         "source":"..\/Tilesets\/Quay.json"
        }],
 "tilewidth":32,
 "type":"map",
 "version":1.2,
 "width":8
})";

// Images and properties sit in separate objects keyed by tile id. Ids start at 0 while the map's
// cells start at firstgid 1, so cell 1 means tile 0. Tile 1 has an image but no properties, which
// tests the defaults. The raw string keeps the backslashes, and the JSON parser reads each escaped
// slash as a plain one.
constexpr const char* cEditorTileset = R"({ "columns":0,
 "grid":
    {
     "height":1,
     "orientation":"orthogonal",
     "width":1
    },
 "margin":0,
 "name":"Quay",
 "spacing":0,
 "tilecount":2,
 "tiledversion":"1.2.4",
 "tileheight":32,
 "tileproperties":
    {
     "0":
        {
         "Passable":true,
         "TileType":"Wood"
        }
    },
 "tilepropertytypes":
    {
     "0":
        {
         "Passable":"bool",
         "TileType":"string"
        }
    },
 "tiles":
    {
     "0":
        {
         "image":"..\/Art\/Tiles\/Quay\/Planks.png"
        },
     "1":
        {
         "image":"..\/Art\/Tiles\/Quay\/Water.png"
        }
    },
 "tilewidth":32,
 "type":"tileset",
 "version":1.2
})";

TEST_F(FProtoWorldTest, AMapSavedByTheEditorInItsOlderFormLoads) {
    WriteAsset("Data/Maps/Quay.json", cEditorMap);
    WriteAsset("Data/Tilesets/Quay.json", cEditorTileset);
    mWorldXml = WorldElement("Quay", R"(<TileSet Name="Quay"/>)");
    mWorld.LoadXml(mWorldXml, 0);
    ASSERT_TRUE(mWorld.Init());
    EXPECT_TRUE(mLog->Messages(engine::LogLevel::Error).empty());
    EXPECT_EQ(mWorld.Width(), 8);
    EXPECT_EQ(mWorld.Height(), 6);
    // The last row of the file starts with 41, which becomes 40. In the next check the top right
    // cell, 8, becomes 7.
    EXPECT_EQ(mWorld.TileMap()[0][0], 40) << "the bottom row is the file's last";
    EXPECT_EQ(mWorld.TileMap()[5][7], 7);
    ASSERT_EQ(mWorld.CosmeticTileLayers.size(), 1u) << "the picture layer is no tile layer";

    const auto& tiles = *game::FTilesetManager::GetTileset("Quay");
    EXPECT_TRUE(tiles.at(0).Passable());
    EXPECT_EQ(tiles.at(0).TileType(), "Wood");
    // The path in the file is "../Art/Tiles/Quay/Planks.png"; everything up to the Tiles folder is
    // taken off, and so is the extension.
    EXPECT_EQ(tiles.at(0).ImagePath(), "Quay/Planks");
    // Tile 1 has no entry under tileproperties, and a tile is not passable unless the data says
    // so.
    EXPECT_FALSE(tiles.at(1).Passable());

    // 0, 0 at 128 x 192 pixels: columns 0 to 3, every row; 128, 64 at 128 x 128: columns 4 to 7, rows 0 to 3.
    ASSERT_EQ(mWorld.ProtoRooms().size(), 2u);
    const FProtoRoom& quay = mWorld.ProtoRooms()[0];
    const FProtoRoom& yard = mWorld.ProtoRooms()[1];
    EXPECT_EQ(quay.Bounds(), (engine::Rect{0, 0, 4, 6}));
    EXPECT_EQ(quay.AreaName(), "Area.Quay");
    EXPECT_FALSE(quay.EnemyEncounterRoom());
    // One room has an empty type and the other "Room", and both are kept: the type plays no part
    // in a "Rooms" layer.
    EXPECT_EQ(yard.Name(), "Room_1");
    EXPECT_EQ(yard.Bounds(), (engine::Rect{4, 0, 4, 4}));
    EXPECT_TRUE(yard.EnemyEncounterRoom());
    EXPECT_EQ(yard.EnemyEncounterDoorOverride(), "Door");
    // Column 4 of the bottom row holds 45, hence 44. A room's grid is indexed from its own corner,
    // not from the map's.
    EXPECT_EQ(yard.TileMap()[0][0], 44);
    // The bottom row of "Decor" is 3, six empty cells and 9. The border between the rooms cuts it
    // after column 3, so the 9 is the last cell of the yard's row and the 3 the first of the
    // quay's.
    EXPECT_EQ(yard.CosmeticTileLayers[0][0], (std::vector<int>{-1, -1, -1, 8}));
    EXPECT_EQ(quay.CosmeticTileLayers[0][0], (std::vector<int>{2, -1, -1, -1}));

    // The start at 40.5, 150.25 is on tile (1, 1).
    EXPECT_EQ(mWorld.Start(), FPoint2(1, 1));
    EXPECT_EQ(mWorld.StartRoom(), "Room_0");
    ASSERT_EQ(quay.ProtoUnitStartDatas().size(), 1u);
    // The Start object listed before it is no unit, so the count is still 0.
    EXPECT_EQ(quay.ProtoUnitStartDatas()[0]->Name, "Rat0");
    // 96, 32 is column 3 and file row 1, hence row 6 - 1 - 1 = 4. The object's own height of 32
    // pixels does not shift it.
    EXPECT_EQ(quay.ProtoUnitStartDatas()[0]->Position, FPoint2(3, 4));
    ASSERT_EQ(quay.EntryDatas().size(), 1u);
    EXPECT_EQ(quay.EntryDatas()[0].Position, FPoint2(0, 2));
    EXPECT_EQ(quay.EntryDatas()[0].LeadsTo, "Harbour.East");
    EXPECT_EQ(quay.EntryDatas()[0].ShowChapterTitle, 2);

    ASSERT_EQ(yard.ProtoUnitStartDatas().size(), 1u);
    const auto& watchman = *yard.ProtoUnitStartDatas()[0];
    EXPECT_EQ(watchman.Name, "Watchman");
    EXPECT_EQ(watchman.Position, FPoint2(5, 2));
    EXPECT_EQ(watchman.Room, "Room_1");
    EXPECT_EQ(watchman.Facing, AnimFacing::LEFT);
    EXPECT_EQ(watchman.PatrolPoints, std::vector<std::string>{"Beacon"});
    EXPECT_EQ(watchman.PurchasePrice, 25);
    // A property can also be fetched by its name in the map, in the type the caller asks for.
    EXPECT_FLOAT_EQ(watchman.GetObjectProperty<float>("ResetTime"), 1.5f);
    // Watchman is an Ogre, so the Boss tag from the units file applies.
    EXPECT_TRUE(yard.IsBossRoom());
    ASSERT_NE(yard.GetPointData("Beacon"), nullptr);
    // 224.333 / 32 is about 7.01 and 128.917 / 32 about 4.03. Positions just past a tile's edge
    // belong to that tile: column 7 and file row 4, which is row 1.
    EXPECT_EQ(yard.GetPointData("Beacon")->Position, FPoint2(7, 1));
    ASSERT_EQ(yard.ProtoDoorStartDatas().size(), 1u);
    const auto& gate = *yard.ProtoDoorStartDatas()[0];
    EXPECT_EQ(gate.Name, "QuayGate");
    // An x of 128 is column 4, the yard's first, since the quay ends at column 3. A y of 160 is
    // file row 5, the last one, so row 0.
    EXPECT_EQ(gate.Position, FPoint2(4, 0));
    EXPECT_EQ(gate.Facing, AnimFacing::DOWN);
    EXPECT_TRUE(gate.Locked);
    EXPECT_TRUE(gate.UnlockPersists);
    // The map does not set this flag for the gate, and an absent flag reads as false.
    EXPECT_FALSE(gate.CloseOnSpawn);
}

}  // namespace
