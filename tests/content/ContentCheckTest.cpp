// The content check over the assets the build lays out: the shipped content keeps every rule, and taking away or
// breaking one thing in a copy of it gives a line that names the file and the thing.
#include "content/ContentCheck.h"
#include "content/LaidOutAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace content_tests {
namespace {

namespace fs = std::filesystem;

/// The first floor tile of the cistern's tile set, as a map cell.
constexpr int cFloorGid = 1;
constexpr int cTilePixels = 32;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Replaces the first `from` in the file; fails the test when the file does not hold it, so a case that no longer
/// finds what it breaks is noticed rather than passing on the untouched content.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

/// Takes a property off the named object of a map.
void DropProperty(const fs::path& file, const std::string& object, const std::string& key) {
    nlohmann::json map = nlohmann::json::parse(Read(file));
    bool found = false;
    for (nlohmann::json& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (nlohmann::json& placed : layer["objects"])
            if (placed["name"] == object && placed.contains("properties")) found = placed["properties"].erase(key) > 0;
    }
    ASSERT_TRUE(found) << file << " has no " << object << " with " << key;
    std::ofstream(file) << map.dump();
}

/// Moves the named object of a map to the tile (x, y) counted from the map's top left.
void MoveObject(const fs::path& file, const std::string& object, int x, int y) {
    nlohmann::json map = nlohmann::json::parse(Read(file));
    bool found = false;
    for (nlohmann::json& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (nlohmann::json& placed : layer["objects"])
            if (placed["name"] == object) {
                placed["x"] = x * cTilePixels;
                placed["y"] = y * cTilePixels;
                found = true;
            }
    }
    ASSERT_TRUE(found) << file << " has no " << object;
    std::ofstream(file) << map.dump();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(ContentCheckTest, TheShippedContentKeepsEveryRule) {
    const std::vector<std::string> problems = CheckContent(LaidOutAssets());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct Breakage {
    const char* What;
    std::function<void(const fs::path&)> Break;
    const char* File;  // the file the problem line starts with
    const char* Name;  // what the line names
};

TEST(ContentCheckTest, TakingAThingAwayGivesALineNamingTheFileAndTheThing) {
    const std::vector<Breakage> cases = {
        {"a dungeon's string",
         [](const fs::path& a) {
             Replace(a / "Languages/en/StringTable.xml", R"(<string name="Dungeon.Cistern">)", R"(<string name="X">)");
         },
         "Languages/en/StringTable.xml", "Dungeon.Cistern"},
        {"a dialogue line's string",
         [](const fs::path& a) {
             Replace(a / "Languages/en/StringTable.xml", R"(<string name="Pellow.Ask2">)", R"(<string name="X">)");
         },
         "Languages/en/StringTable.xml", "Pellow.Ask2"},
        {"the theater's film", [](const fs::path& a) { fs::remove(a / "Video/LanternReel.ogv"); }, "Data/Worlds.xml",
         "Video/LanternReel.ogv"},
        {"the cinematic's dialogue",
         [](const fs::path& a) { Replace(a / "Data/Dialogue.xml", R"(Unit="HarbourDusk")", R"(Unit="X")"); },
         "Data/Worlds.xml", "HarbourDusk"},
        {"the cinematic's whole seconds",
         [](const fs::path& a) { Replace(a / "Data/Worlds.xml", R"(Time="6")", R"(Time="6.5")"); }, "Data/Worlds.xml",
         "6.5"},
        {"the prototype a dialogue is for",
         [](const fs::path& a) {
             Replace(a / "Data/Maps/Vesper.json", R"("Proto": "Pellow")", R"("Proto": "Townsman")");
         },
         "Data/Dialogue.xml", "'Pellow' is for a prototype"},
        {"a room picture", [](const fs::path& a) { fs::remove(a / "Worlds/Cistern/Room_3.png"); },
         "Data/Maps/Cistern.json", "Room_3"},
        {"a map thumbnail", [](const fs::path& a) { fs::remove(a / "WorldMaps/Vesper,Room_1.png"); },
         "Data/Maps/Vesper.json", "Room_1"},
        {"a sprite sheet", [](const fs::path& a) { fs::remove(a / "SpriteSheets/Lever/LeverTurnOn.png"); },
         "Data/AnimDefs.xml", "LeverTurnOn"},
        {"a facing of an animation",
         [](const fs::path& a) { Replace(a / "Data/AnimDefs.xml", R"(<Anim SpriteSheet="WalkUp" Facing="UP"/>)", ""); },
         "Data/AnimDefs.xml", "UP"},
        {"a door's opening",
         [](const fs::path& a) { Replace(a / "Data/AnimDefs.xml", R"(Type="Open")", R"(Type="Opening")"); },
         "Data/AnimDefs.xml", "Open"},
        {"an attack's tag",
         [](const fs::path& a) { Replace(a / "Data/AnimDefs.xml", R"(<Tag Type="Attack" Frame="2"/>)", ""); },
         "Data/AnimDefs.xml", "Attack tag"},
        {"a prototype placed on a map",
         [](const fs::path& a) { Replace(a / "Data/ProtoUnits.xml", R"(Name="Gearrat")", R"(Name="Gearwolf")"); },
         "Data/Maps/Cistern.json", "Gearrat"},
        {"the tap on a block",
         [](const fs::path& a) {
             Replace(a / "Data/ProtoUnits.xml", R"(<Tag Name="Pushable"/><Tag Name="Interactable"/>)",
                     R"(<Tag Name="Pushable"/>)");
         },
         "Data/ProtoUnits.xml", "PushBlock"},
        {"a boss's NoKill",
         [](const fs::path& a) {
             Replace(a / "Data/ProtoUnits.xml", R"(<Tag Name="NoKill"/><Tag Name="Stationary"/>)",
                     R"(<Tag Name="Stationary"/>)");
         },
         "Data/ProtoUnits.xml", "Highwayman"},
        {"the fall of the library's enemy that it presents",
         [](const fs::path& a) {
             Replace(a / "Data/ProtoUnits.xml", R"(<Tag Name="EnemyCharacter"/><Tag Name="Boss"/>)",
                     R"(<Tag Name="EnemyCharacter"/><Tag Name="Boss"/><Tag Name="NoKill"/>)");
         },
         "Data/ProtoUnits.xml", "Archivist"},
        {"a loot table", [](const fs::path& a) { Replace(a / "Data/Loot.xml", R"(Name="OneKeyCard")", R"(Name="X")"); },
         "Data/ProtoUnits.xml", "OneKeyCard"},
        {"an entry another map leads to",
         [](const fs::path& a) { Replace(a / "Data/Maps/Vesper.json", R"("name": "FromQuay")", R"("name": "X")"); },
         "Data/Maps/VesperQuay.json", "FromQuay"},
        {"the lock of a door worked by a plate",
         [](const fs::path& a) { DropProperty(a / "Data/Maps/Cistern.json", "PlateDoor", "Locked"); },
         "Data/Maps/Cistern.json", "PlateDoor"},
        {"a plate's message",
         [](const fs::path& a) { DropProperty(a / "Data/Maps/Cistern.json", "HallPlate", "TriggerMessage"); },
         "Data/Maps/Cistern.json", "HallPlate"},
        {"the default world",
         [](const fs::path& a) { Replace(a / "Data/Worlds.xml", R"(<Default Name="Vesper"/>)", ""); },
         "Data/Worlds.xml", "default world"},
        {"the only placement of a collectible",
         [](const fs::path& a) {
             Replace(a / "Data/Maps/Vesper.json", R"("Collectible": "HeartPieceLane")", R"("Collectible": "")");
         },
         "Data/ProtoCollectibles.xml", "HeartPieceLane"},
        {"a figurine's place in its run of DBIDs",
         [](const fs::path& a) { Replace(a / "Data/ProtoCollectibles.xml", R"(DBID="0")", R"(DBID="1")"); },
         "Data/ProtoCollectibles.xml", "Figurine"},
        {"the unit template's sprite child",
         [](const fs::path& a) { Replace(a / "Prefabs/Unit.json", R"("name": "Vis")", R"("name": "Sprite")"); },
         "Prefabs/Unit.json", "Vis"},
        {"the unit template's collider size",
         [](const fs::path& a) { Replace(a / "Prefabs/Unit.json", R"("radius": 0.45)", R"("radius": 0.5)"); },
         "Prefabs/Unit.json", "0.45"},
        {"the sound players' template",
         [](const fs::path& a) { Replace(a / "Data/PrefabPool.xml", R"(Name="AudioHelper")", R"(Name="X")"); },
         "Data/PrefabPool.xml", "AudioHelper"},
        {"the title camera",
         [](const fs::path& a) { Replace(a / "Scenes/Start.json", R"("name": "TitleCamera")", R"("name": "X")"); },
         "Scenes/Start.json", "TitleCamera"},
        {"a font style",
         [](const fs::path& a) { Replace(a / "Data/Fonts.xml", R"(Name="FixedWidthStroke")", R"(Name="X")"); },
         "Data/Fonts.xml", "FixedWidthStroke"},
        {"the way to a pickup", [](const fs::path& a) { MoveObject(a / "Data/Maps/Vesper.json", "WickTin", 24, 3); },
         "Data/Maps/Vesper.json", "WickTin"},
        {"a map's start",
         [](const fs::path& a) { Replace(a / "Data/Maps/VesperQuay.json", R"("type": "Start")", R"("type": "Spot")"); },
         "Data/Maps/VesperQuay.json", "no Start"},
        {"the wall at a room's border",
         [](const fs::path& a) {
             // The stair hall's west wall on its sixth row becomes bare floor, a way out onto nothing.
             const fs::path file = a / "Data/Maps/Cistern.json";
             nlohmann::json map = nlohmann::json::parse(Read(file));
             const int cell = 5 * map["width"].get<int>();
             for (nlohmann::json& layer : map["layers"])
                 if (layer["type"] == "tilelayer") layer["data"][cell] = layer["name"] == "Tiles" ? cFloorGid : 0;
             std::ofstream(file) << map.dump();
         },
         "Data/Maps/Cistern.json", "Room_0 has a passable border tile at (0, 27)"},
    };
    for (const Breakage& breakage : cases) {
        SCOPED_TRACE(breakage.What);
        const testing_support::TempFolder folder("content");
        fs::copy(LaidOutAssets(), folder.Path(), fs::copy_options::recursive);
        breakage.Break(folder.Path());
        const std::vector<std::string> problems = CheckContent(folder.Path());
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            return line.rfind(std::string(breakage.File) + ": ", 0) == 0 &&
                   line.find(breakage.Name) != std::string::npos;
        });
        EXPECT_TRUE(named) << "expected a line in " << breakage.File << " naming " << breakage.Name << ", got:\n"
                           << Joined(problems);
    }
}

}  // namespace
}  // namespace content_tests
