/*
 * Turns maps described in a test into the JSON and XML the game reads, then runs a game world on
 * them frame by frame. SetUp registers the component and behaviour factories and writes the shared
 * template, animations and tile set. A test then sets its prototypes and calls WriteMap, and
 * LoadWorld builds the managers from those files and steps until the world runs. Prototypes are
 * written once, at the first LoadWorld, so later changes to them have no effect. Much of the state
 * is static in the game's classes, so TearDown empties it before the shell fixture's own teardown.
 */
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include "anim/defs/FAnimDefManager.h"
#include "anim/fx/ChapterTitleAlphaSetter.h"
#include "anim/sprites/FAnimationManager.h"
#include "app/FGameUtil.h"
#include "data/FProtoUnitManager.h"
#include "data/FWorldManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "hud/FHUD.h"
#include "text/FFontMesh.h"
#include "text/FFontShaders.h"
#include "ui2d/FShader.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/FUnitMessage.h"
#include "world/FChapterTitleCamera.h"
#include "world/FChapterTitlePicture.h"
#include "world/FLazyPrefabPool.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace testing_support {

namespace {

using Json = nlohmann::ordered_json;

// Scales tile points to the pixels of a map file; the map's "tilewidth" is written from the same
// constant, so the two agree.
constexpr int cPixelsPerTile = 32;
// These ids are also the keys of the tile set JSON written in SetUp; a new kind of tile needs an
// entry in both places and a character in CellOf.
constexpr int cFloorTile = 0;
constexpr int cWallTile = 1;
constexpr int cHoleTile = 2;
constexpr std::string_view cTilesetName = "WorldFixtureTiles";
constexpr float cUnitRadius = 0.4f;

// A cell holds the tile id plus one, which leaves 0 free for "no tile": '.' gives 1, '#' gives 2,
// '~' gives 3. Any other character, not just a space, becomes an empty cell.
int CellOf(char c) {
    switch (c) {
        case '.': return cFloorTile + 1;
        case '#': return cWallTile + 1;
        case '~': return cHoleTile + 1;
        default: return 0;
    }
}

// Flips y, since tests count rows up from the bottom and the file counts pixels down from the top.
// In a map 3 rows high, tile (2, 0) lands at x 64, y 64, and a tile of the top row (y 2) at y 0.
// Null properties leave the key out, while an empty object is still written.
Json MapObject(const std::string& type, const std::string& name, math::FPoint2 tile, int mapHeight,
               Json properties = nullptr) {
    Json object = {{"name", name},
                   {"type", type},
                   {"x", tile.x * cPixelsPerTile},
                   {"y", (mapHeight - 1 - tile.y) * cPixelsPerTile},
                   {"width", 0},
                   {"height", 0}};
    if (!properties.is_null()) object["properties"] = std::move(properties);
    return object;
}

}  // namespace

// Sender IDs are looked up in the owner's world; one that is not found there is noted as its
// number, as in "Hero<-7:Open". The list is shared by all recorders, so it shows the order of
// messages across units.
bool FRecordingAI::ProcessMessage(game::FUnitMessage& m) {
    game::FUnit* owner = Owner();
    game::FWorld* world = owner ? owner->World() : nullptr;
    game::FUnit* sender = world ? world->GetUnitByID(m.SenderID) : nullptr;
    Heard.push_back((owner ? owner->Name : std::string("?")) + "<-" +
                    (sender ? sender->Name : std::to_string(m.SenderID)) + ":" + m.Message);
    return false;
}

game::FUnitAIBase::InputResult FRecordingAI::HandleWorldTap(engine::Vector3 screenPos, bool /*considerUnits*/,
                                                            bool /*force*/) {
    Taps.push_back(screenPos);
    return InputResult::Handled;
}

void WorldFixture::SetUp() {
    ShellFixture::SetUp();
    engine::SpriteSheet::RegisterLoader();
    // Unit templates name their collider and sprite; the engine's own kinds have no template names.
    engine::ComponentFactories::Add("CircleCollider2D", [](const engine::ComponentFields& fields) {
        auto collider = engine::Make<engine::CircleCollider2D>();
        collider->SetRadius(fields.Float("radius", cUnitRadius));
        return engine::Ref<engine::Component>(collider);
    });
    engine::ComponentFactories::Add<engine::SpriteRenderer>("SpriteRenderer");
    // The world camera's template carries the chapter title, the first scene its camera and texts.
    game::ChapterTitleAlphaSetter::RegisterFactory();
    game::FChapterTitlePicture::RegisterFactory();
    game::FChapterTitleCamera::RegisterFactory();
    text::FFontMesh::RegisterFactory();
    game::FUnitAIRegistry::Register("FUnitAIRecorder", &game::FUnitAIRegistry::MakeKind<FRecordingAI>);
    // Both lists are static and would otherwise carry entries from one test into the next.
    FRecordingAI::Heard.clear();
    FRecordingAI::Taps.clear();
    auto stats = std::make_unique<game::FPlayerStats>();
    game::FApp::PlayerStats = std::move(stats);
    Stats = nullptr;
    game::FApp::PlayerStats->Init();
    game::FApp::PlayerStats->SwitchSaveSlot(0);
    // The name has to match the "Hero" prototype that WritePrototypes puts into the data.
    game::FApp::PlayerStats->SetCurrentCharacter(std::string(cHero));
    WriteAsset("Prefabs/Unit.json", R"({"name": "Unit",
        "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.4}}],
        "children": [{"name": "Vis", "components": [{"type": "SpriteRenderer"}]}]})");
    // Prototypes name this pool entry ("Unit"), not the path of the template file behind it.
    WriteData("PrefabPool", R"(<Entry Name="Unit" Prefab="Prefabs/Unit" Count="0"/>)");
    // The prototypes' Visual="Unit" refers to this definition; spawning and idling share one
    // sprite sheet.
    WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
        <S Type="Spawn"><Anim SpriteSheet="idle"/></S></Def>)");
    // Keys here are the plain tile ids, one less than the numbers in a map's cells. A hole counts
    // as passable and is told apart by its own property.
    WriteAsset("Data/Tilesets/" + std::string(cTilesetName) + ".json", R"({
        "tiles": {"0": {"image": "Tiles/floor.png"}, "1": {"image": "Tiles/wall.png"}, "2": {"image": "Tiles/hole.png"}},
        "tileproperties": {"0": {"Passable": true, "TileType": "Stone"}, "1": {"Passable": false},
                           "2": {"Passable": true, "Hole": true}}})");
}

// The world goes first, while the pool and the animation managers are still there. The frame
// stepped in between lets deferred destruction finish before those are dropped.
void WorldFixture::TearDown() {
    game::FApp::DestroyWorld(false);
    game::FHUD::CreateWorld = nullptr;
    game::FWorld::ResetStatics();
    game::FWorld::ClearKinds();
    game::FUnitAIRegistry::Clear();
    FRecordingAI::Heard.clear();
    StepFrames(1);
    game::FApp::PrefabPool.reset();
    game::FAnimationManager::Reset();
    game::FAnimDefManager::Clear();
    // Templates read from this test's assets folder, and the ones it lacked: the next test has other assets.
    ui2d::FUtil::ClearPrefabCache();
    // Labels over units (prices, names) take their shaders from the interface's shared caches, which the
    // interface driver empties at shut-down; a world test without a driver empties them itself.
    ui2d::FShader::ReleasePresets();
    text::FFontShaders::Release();
    ShellFixture::TearDown();
}

// The flag makes this a one-time step, however many worlds a test loads. The test's own prototypes
// come last, after the hero and the move indicator.
void WorldFixture::WritePrototypes() {
    if (mPrototypesWritten) return;
    mPrototypesWritten = true;
    // The hero's parts and `Prototypes` are joined in as raw XML, so quotes and special characters
    // in them must already be escaped.
    WriteData("ProtoUnits", "<ProtoUnit Name=\"Hero\" Prefab=\"Unit\" Visual=\"Unit\" AI=\"" + HeroAI +
                                "\" Speed=\"4\" " + HeroAttributes + ">" + HeroChildren +
                                R"(<Tag Name="PlayerCharacter"/></ProtoUnit>
        <ProtoUnit Name="MoveIndicator" Prefab="Unit" Visual="Unit" Obstructs="false"/>)" +
                                Prototypes);
    game::FApp::ProtoUnitManager = game::FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    game::FApp::PrefabPool = game::FLazyPrefabPool::CreateFromXmlFile("Data/PrefabPool");
    // Drops cached resources so that the animation definitions are read from the files as they
    // stand now.
    engine::Resources::ClearCache();
    game::FAnimDefManager::Init(true);
}

// Builds the tile layer, the optional rooms layer and the units layer, then adds the map to the
// catalogue.
void WorldFixture::WriteMap(const TestMap& map) {
    const int height = static_cast<int>(map.Rows.size());
    int width = 0;
    // The longest row sets the width and shorter ones are filled with empty cells on the right:
    // "###" over "#." gives width 3 and the cells 2, 2, 2, 2, 1, 0.
    for (const auto& row : map.Rows) width = std::max(width, static_cast<int>(row.size()));
    std::vector<int> cells;
    for (const auto& row : map.Rows)
        for (int x = 0; x < width; ++x) cells.push_back(x < static_cast<int>(row.size()) ? CellOf(row[x]) : 0);

    Json rooms = Json::array();
    for (const auto& room : map.Rooms) {
        // A room is given by its bottom-left tile but stored by its top-left pixel, so its own
        // height is subtracted too. In a map 6 rows high, a room at y 1 that is 3 tiles tall
        // starts at pixel row (6 - 1 - 3) * 32 = 64.
        Json object = {{"name", ""},
                       {"type", ""},
                       {"x", room.Corner.x * cPixelsPerTile},
                       {"y", (height - room.Corner.y - room.Height) * cPixelsPerTile},
                       {"width", room.Width * cPixelsPerTile},
                       {"height", room.Height * cPixelsPerTile}};
        // Assigning through "properties" creates that object on first use, so a plain room has no
        // such key.
        if (room.EnemyEncounter) object["properties"]["EnemyEncounterRoom"] = true;
        if (!room.AreaName.empty()) object["properties"]["AreaName"] = room.AreaName;
        rooms.push_back(object);
    }
    Json objects = Json::array();
    if (map.Start) objects.push_back(MapObject("Start", "", *map.Start, height));
    for (const auto& unit : map.Units) {
        Json properties = {{"Proto", unit.Proto}};
        // Runs after "Proto" is set, so a property of that name replaces the unit's Proto field.
        for (const auto& [key, value] : unit.Properties) properties[key] = value;
        objects.push_back(MapObject(unit.Type, unit.Name, unit.Tile, height, properties));
    }
    for (const auto& entry : map.Entries) {
        Json properties = Json::object();
        if (!entry.LeadsTo.empty()) properties["LeadsTo"] = entry.LeadsTo;
        // Title 0 is a real value and is written; the default of -1 means the entry has none.
        if (entry.ShowChapterTitle >= 0) properties["ShowChapterTitle"] = entry.ShowChapterTitle;
        objects.push_back(MapObject("Entry", entry.Name, entry.Tile, height, properties));
    }
    Json layers = Json::array();
    layers.push_back({{"name", "Tiles"}, {"type", "tilelayer"}, {"data", cells}});
    // Without rooms the whole layer is left out, whereas the units layer is written even when
    // empty.
    if (!rooms.empty()) layers.push_back({{"name", "Rooms"}, {"type", "objectgroup"}, {"objects", rooms}});
    layers.push_back({{"name", "Units"}, {"type", "objectgroup"}, {"objects", objects}});
    const Json json = {{"width", width}, {"height", height}, {"tilewidth", cPixelsPerTile}, {"layers", layers}};
    WriteAsset("Data/Maps/" + map.Name + ".json", json.dump());
    // Entries add up over calls, so writing two maps of one name leaves two entries in the
    // catalogue. The world settings go in as raw XML.
    mWorlds += "<World Name=\"" + map.Name + "\" " + map.WorldAttributes + "><MapFile Name=\"" + map.Name +
               "\"/><TileSet Name=\"" + std::string(cTilesetName) + "\"/>" + map.WorldSettings + "</World>";
    WriteCatalogue();
}

void WorldFixture::SetDefaultWorld(const std::string& name) {
    mDefaultWorld = "<Default Name=\"" + name + "\"/>";
    WriteCatalogue();
}

// Rewrites the whole file from both strings, so SetDefaultWorld and WriteMap may be called in
// either order.
void WorldFixture::WriteCatalogue() {
    WriteData("Worlds", mDefaultWorld + mWorlds);
}

game::FWorld* WorldFixture::LoadWorld(const std::string& name, std::optional<game::FPlayerStartParams> startParams) {
    WritePrototypes();
    // An existing manager is kept, so a second load goes on with the catalogue the first one read;
    // write all maps before the first load.
    if (!game::FApp::WorldManager) {
        engine::Resources::ClearCache();
        game::FApp::WorldManager = game::FWorldManager::CreateFromFile("Data/Worlds");
    }
    // As in the game, a world is destroyed before the next is made; else both would run side by side.
    if (game::FApp::World) {
        game::FApp::DestroyWorld(false);
        StepFrames(1);
    }
    // Init is a coroutine and its work spreads over frames, which StepUntilStarted then supplies.
    // The result is null when the world is not running after the last of them.
    game::FGameUtil::StartCoroutine(game::FWorld::Init(name, std::move(startParams)));
    return StepUntilStarted() ? World() : nullptr;
}

// Returns early once the world runs and also takes input. When the frames run out, running alone
// is enough: a world that holds input back still counts as started, but uses up every frame first.
bool WorldFixture::StepUntilStarted(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        game::FWorld* world = World();
        if (world && world->State() == game::FWorld::GameState::RUNNING && world->InputEnabled()) return true;
        StepFrames(1);
    }
    game::FWorld* world = World();
    return world && world->State() == game::FWorld::GameState::RUNNING;
}

game::FWorld* WorldFixture::World() {
    return game::FWorld::Current();
}

game::FUnit* WorldFixture::Player() const {
    return game::FWorld::Player.Get();
}

game::FUnit* WorldFixture::UnitNamed(const std::string& name) const {
    game::FWorld* world = World();
    return world ? world->GetUnitByName(name) : nullptr;
}

game::FTile* WorldFixture::Tile(math::FPoint2 point) const {
    game::FWorld* world = World();
    return world ? world->GetTile(point) : nullptr;
}

game::FRoom* WorldFixture::Room(const std::string& name) const {
    game::FWorld* world = World();
    if (!world) return nullptr;
    for (const auto& room : world->Rooms())
        if (room && room->Name() == name) return room.Get();
    return nullptr;
}

// A tile's point is its centre in world units, so no half tile is added. Without a world or camera
// the world point itself comes back, unprojected.
engine::Vector3 WorldFixture::ScreenPointOf(math::FPoint2 tile) const {
    game::FWorld* world = World();
    engine::Camera* camera = world ? world->Camera() : nullptr;
    const engine::Vector3 point{static_cast<float>(tile.x), static_cast<float>(tile.y), 0.0f};
    if (!camera) return point;
    engine::Vector3 screen = camera->WorldToScreenPoint(point);
    // Clears the depth that the projection leaves in z, as a tap is a flat screen position.
    screen.z = 0.0f;
    return screen;
}

// False means either that the world did not take the tap or that there is no world.
bool WorldFixture::TapTile(math::FPoint2 tile, bool force) {
    game::FWorld* world = World();
    return world && world->HandleWorldTap(ScreenPointOf(tile), force);
}

void WorldFixture::StepGameSeconds(float seconds) {
    // Counts 60 frames to the second and rounds to the nearest: 0.25 s is 15 frames, 0.01 s is 1,
    // and 0.005 s is none.
    StepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

}  // namespace testing_support
