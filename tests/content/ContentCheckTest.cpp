// The content check over the assets the build lays out: the shipped content keeps every rule, and taking away or
// breaking one thing in a copy of it gives a line that names the file and the thing.
#include "content/ContentCheck.h"
#include "content/LaidOutAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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
// Has to agree with the tile size ReadMap divides by: tile 25 is written as 800 and read back as
// 25.
constexpr int cTilePixels = 32;

// A file that cannot be opened gives an empty text, on which Replace fails at its assertion.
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
    // Only the first hit is changed, so a case has to pass enough of the surrounding text to make
    // that hit the one it means.
    const std::size_t at = text.find(from);
    // An ASSERT returns from this helper alone, not from the test, so the file stays as it was and
    // the caller goes on.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before
    // CheckContent reads it.
    std::ofstream(file) << text;
}

/// Takes a property off the named object of a map, or gives it another value.
void ChangeProperty(const fs::path& file, const std::string& object, const std::string& key,
                    const std::optional<std::string>& value) {
    // The map is parsed and written anew, which drops its spacing. A later Replace on the same
    // file would no longer find text such as '"name": "X"'.
    nlohmann::json map = nlohmann::json::parse(Read(file));
    bool found = false;
    for (nlohmann::json& layer : map["layers"]) {
        // Tile layers hold no objects. Without this test the index below would add an empty
        // "objects" to them, and it would be written back into the map.
        if (!layer.contains("objects")) continue;
        for (nlohmann::json& placed : layer["objects"]) {
            if (placed["name"] != object || !placed.contains("properties") || !placed["properties"].contains(key))
                continue;
            // The walk does not stop here: all objects of this name that have the property are
            // changed.
            found = true;
            // A given value is written as a JSON string; without one the key goes altogether,
            // which differs from leaving it empty.
            if (value)
                placed["properties"][key] = *value;
            else
                placed["properties"].erase(key);
        }
    }
    // Stands before the writing, so a map without the object is left alone and the case is seen to
    // fail.
    ASSERT_TRUE(found) << file << " has no " << object << " with " << key;
    std::ofstream(file) << map.dump();
}

// The nullopt is what makes ChangeProperty erase the key instead of setting it.
void DropProperty(const fs::path& file, const std::string& object, const std::string& key) {
    ChangeProperty(file, object, key, std::nullopt);
}

/// Moves the named object of a map to the tile (x, y) counted from the map's top left.
void MoveObject(const fs::path& file, const std::string& object, int x, int y) {
    nlohmann::json map = nlohmann::json::parse(Read(file));
    bool found = false;
    for (nlohmann::json& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (nlohmann::json& placed : layer["objects"])
            if (placed["name"] == object) {
                // Tiles become pixels again, as the map stores them: (25, 3) is written as 800 and
                // 96.
                placed["x"] = x * cTilePixels;
                placed["y"] = y * cTilePixels;
                found = true;
            }
    }
    ASSERT_TRUE(found) << file << " has no " << object;
    std::ofstream(file) << map.dump();
}

/// Takes a picture out of an atlas's frame list, as if it had never been packed.
void DropPicture(const fs::path& assets, const std::string& atlas, const std::string& picture) {
    // The frame is renamed rather than cut out, so the JSON stays well formed. The quotes in the
    // pattern make it match the whole name and not a part of a longer one.
    Replace(assets / ("Atlases/" + atlas + "HD.json"), "\"" + picture + "\"", "\"X.png\"");
}

/// Takes a string out of the English table.
void DropString(const fs::path& assets, const std::string& id) {
    // The string stays in the table under another id. The closing quote keeps "Mercer" from
    // matching an id that merely begins with it.
    Replace(assets / "Languages/en/StringTable.xml", "<string name=\"" + id + "\">", "<string name=\"X\">");
}

/// Takes a sound set out of the game's list under its name.
void DropSoundSet(const fs::path& assets, const std::string& name) {
    // The pattern stops at the closing quote of the name, so it matches whatever attributes
    // follow, and the set itself keeps its sounds.
    Replace(assets / "Data/SoundSets.xml", "<SoundSet Name=\"" + name + "\"", "<SoundSet Name=\"X\"");
}

// Puts each problem on a line of its own for the failure messages of both tests.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The breakages below build on this: a line that the untouched content already gave would let a
// case pass without its break having done anything.
TEST(ContentCheckTest, TheShippedContentKeepsEveryRule) {
    const std::vector<std::string> problems = CheckContent(LaidOutAssets());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// One case: What labels it in a failure, and Break is handed the root of a copy made for this case
// alone.
struct Breakage {
    const char* What;
    std::function<void(const fs::path&)> Break;
    const char* File;  // the file the problem line starts with
    const char* Name;  // what the line names
};

// Runs each case on its own copy: copy the assets, break one thing, check, and look for a line
// with the right file and name. Other lines may appear beside it, as one break can offend several
// rules.
TEST(ContentCheckTest, TakingAThingAwayGivesALineNamingTheFileAndTheThing) {
    // The order of the cases does not matter, as none sees what another has broken. The file
    // expected is the one the line is reported under, which is often not the one that was changed.
    const std::vector<Breakage> cases = {
        {"a dungeon's string", [](const fs::path& a) { DropString(a, "Dungeon.Cistern"); },
         "Languages/en/StringTable.xml", "Dungeon.Cistern"},
        {"a dialogue line's string", [](const fs::path& a) { DropString(a, "Pellow.Ask2"); },
         "Languages/en/StringTable.xml", "Pellow.Ask2"},
        {"a dialogue speaker's name", [](const fs::path& a) { DropString(a, "Mercer"); },
         "Languages/en/StringTable.xml", "'Mercer'"},
        {"the heart pieces' dialogue",
         [](const fs::path& a) {
             // The expected name has its quotes and its leading 4, so a line about the changed
             // name would not satisfy the case.
             Replace(a / "Data/Dialogue.xml", R"(Unit="4HeartPiecesCollect")", R"(Unit="HeartPiecesCollect")");
         },
         "Data/Dialogue.xml", "'4HeartPiecesCollect'"},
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
             // The map is what changes, but the line is expected for the dialogue, whose prototype
             // is no longer the one placed there.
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
             // The two tags are matched as a pair because Interactable alone stands on other
             // prototypes as well, and Replace takes the first hit.
             Replace(a / "Data/ProtoUnits.xml", R"(<Tag Name="Pushable"/><Tag Name="Interactable"/>)",
                     R"(<Tag Name="Pushable"/>)");
         },
         "Data/ProtoUnits.xml", "PushBlock"},
        {"a boss's NoKill",
         [](const fs::path& a) {
             // The neighbouring Stationary tag marks the place, as NoKill alone could be found on
             // another prototype first.
             Replace(a / "Data/ProtoUnits.xml", R"(<Tag Name="NoKill"/><Tag Name="Stationary"/>)",
                     R"(<Tag Name="Stationary"/>)");
         },
         "Data/ProtoUnits.xml", "Highwayman"},
        {"the tag that makes a boss's room a boss room",
         [](const fs::path& a) {
             // Only Boss goes. The other two tags are in the pattern to find the right prototype
             // and are put back.
             Replace(a / "Data/ProtoUnits.xml",
                     R"(<Tag Name="Boss"/><Tag Name="Attackable"/><Tag Name="Interactable"/>)",
                     R"(<Tag Name="Attackable"/><Tag Name="Interactable"/>)");
         },
         "Data/ProtoUnits.xml", "Highwayman"},
        {"the fall of the library's enemy that it presents",
         [](const fs::path& a) {
             // The break here adds a tag instead of removing one: this boss is also an
             // EnemyCharacter, and NoKill is what it must not have.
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
             // The property stays on the object with an empty value, so this also shows that an
             // empty Collectible does not count as a placement.
             Replace(a / "Data/Maps/Vesper.json", R"("Collectible": "HeartPieceLane")", R"("Collectible": "")");
         },
         "Data/ProtoCollectibles.xml", "HeartPieceLane"},
        {"the placement of a collectible whose only loot table nothing gives",
         [](const fs::path& a) {
             // Two steps: the placement goes first, then a table that nothing refers to offers the
             // same collectible. Being listed in such a table must not count as a way to get it.
             Replace(a / "Data/Maps/Vesper.json", R"("Collectible": "HeartPieceLane")", R"("Collectible": "")");
             // New elements go in front of the closing tag of the root, which keeps the file well
             // formed.
             Replace(a / "Data/Loot.xml", "</LootTables>",
                     R"(<Table Name="Stray"><LootDesc Name="HeartPiece" DBID="100"/></Table></LootTables>)");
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
        {"the way to a pickup", [](const fs::path& a) { MoveObject(a / "Data/Maps/Vesper.json", "WickTin", 25, 3); },
         "Data/Maps/Vesper.json", "WickTin"},
        {"a map's start",
         [](const fs::path& a) { Replace(a / "Data/Maps/VesperQuay.json", R"("type": "Start")", R"("type": "Spot")"); },
         "Data/Maps/VesperQuay.json", "no Start"},
        {"the head of Orrin on his velocipede",
         [](const fs::path& a) { DropPicture(a, "HUDAtlas", "OrrinOnABike_Icon_Head.png"); }, "Data/ProtoUnits.xml",
         "OrrinOnABike_Icon_Head.png"},
        {"a character's weapon picture", [](const fs::path& a) { DropPicture(a, "HUDAtlas", "Bram_Icon_Weapon.png"); },
         "Data/ProtoUnits.xml", "Bram_Icon_Weapon.png"},
        {"a character's text in the picker", [](const fs::path& a) { DropString(a, "Rowenna.Locked.Details"); },
         "Languages/en/StringTable.xml", "Rowenna.Locked.Details"},
        {"a quest's icon", [](const fs::path& a) { DropPicture(a, "UIAtlas", "QuestIconWick.png"); },
         "Data/ProtoQuests.xml", "QuestIconWick.png"},
        {"the wall at a room's border",
         [](const fs::path& a) {
             // The stair hall's west wall on its sixth row from the top becomes bare floor, a way out onto nothing.
             const fs::path file = a / "Data/Maps/Cistern.json";
             nlohmann::json map = nlohmann::json::parse(Read(file));
             // Rows count from 0, so the sixth row is 5, and in column 0 the cell is 5 times the
             // width: in a map 40 wide that would be cell 200.
             const int cell = 5 * map["width"].get<int>();
             // The cell is changed in all tile layers, floor in "Tiles" and empty elsewhere, so
             // that no other layer still blocks it.
             for (nlohmann::json& layer : map["layers"])
                 if (layer["type"] == "tilelayer") layer["data"][cell] = layer["name"] == "Tiles" ? cFloorGid : 0;
             std::ofstream(file) << map.dump();
         },
         "Data/Maps/Cistern.json", "Room_0 has a passable border tile at (0, 5)"},
        {"a boss guard's NoKill",
         [](const fs::path& a) {
             // The text runs over a line break, so the file's indentation is part of the match.
             // The closing tag pins it to a prototype that ends with these three tags.
             Replace(a / "Data/ProtoUnits.xml",
                     R"(<Tag Name="Attackable"/><Tag Name="Interactable"/><Tag Name="NoKill"/>
  </ProtoUnit>)",
                     R"(<Tag Name="Attackable"/><Tag Name="Interactable"/>
  </ProtoUnit>)");
         },
         "Data/ProtoUnits.xml", "'BossGuard' is a boss"},
        {"ammunition for a boss's weapon",
         [](const fs::path& a) {
             // The new attribute is put before the name, which leaves the rest of the element
             // alone. The line is for the weapons file but names the unit that holds the weapon.
             Replace(a / "Data/ProtoWeapons.xml", R"(<ProtoWeapon Name="HighwaymanPistol")",
                     R"(<ProtoWeapon AmmoResource="Rocks" Name="HighwaymanPistol")");
         },
         "Data/ProtoWeapons.xml", "'Highwayman' uses ammunition"},
        {"a prototype named after a tag",
         [](const fs::path& a) {
             // "Pushable" is a tag of this very prototype, so its new name collides with a tag
             // that is sure to be known.
             Replace(a / "Data/ProtoUnits.xml", R"(<ProtoUnit Name="PushBlock")", R"(<ProtoUnit Name="Pushable")");
         },
         "Data/ProtoUnits.xml", "'Pushable' is named after a tag"},
        {"a switch's turning on",
         [](const fs::path& a) { Replace(a / "Data/AnimDefs.xml", R"(<Set Type="TurnOn")", R"(<Set Type="TurnUp")"); },
         "Data/AnimDefs.xml", "lacks TurnOn"},
        {"the order of the first animations",
         [](const fs::path& a) { Replace(a / "Data/AnimDefs.xml", R"(<Set Type="Walk")", R"(<Set Type="Hit")"); },
         "Data/AnimDefs.xml", "'Garrick' must list Idle, Walk, Attack, Hit and Death first"},
        {"a world's name",
         [](const fs::path& a) {
             // Covers the blank in a name; the case of 'Tam_sin' covers the underscore.
             Replace(a / "Data/Worlds.xml", R"(<World Name="Sample">)", R"(<World Name="Sam ple">)");
         },
         "Data/Worlds.xml", "'Sam ple' has an underscore or a blank"},
        {"a dungeon's title", [](const fs::path& a) { DropString(a, "Dungeon.Gearworks"); },
         "Languages/en/StringTable.xml", "'Dungeon.Gearworks' (for Data/Worlds.xml)"},
        {"the corner that reads as left out",
         [](const fs::path& a) {
             const fs::path file = a / "Data/Maps/Cistern.json";
             // The bottom row is the height less one, as maps count from the top. The expected
             // text has 32 in it, so the map is 33 high, and counted from the bottom the row is 33
             // - 1 - 32 = 0.
             MoveObject(file, "HallPlate", 0, nlohmann::json::parse(Read(file))["height"].get<int>() - 1);
         },
         "Data/Maps/Cistern.json", "'HallPlate' stands on the bottom left tile (0, 32), the game's (0, 0)"},
        {"an encounter room's own locked door",
         [](const fs::path& a) {
             // The room that holds the plate's door becomes an encounter room.
             const fs::path file = a / "Data/Maps/Cistern.json";
             nlohmann::json map = nlohmann::json::parse(Read(file));
             // If the door is not found these stay at -1, which lies left of and above a room that
             // starts at 0 or more, so no such room is marked and the assertion below fails.
             int x = -1, y = -1;
             for (const nlohmann::json& layer : map["layers"])
                 for (const nlohmann::json& placed : layer.value("objects", nlohmann::json::array()))
                     if (placed["name"] == "PlateDoor") {
                         x = placed["x"].get<int>();
                         y = placed["y"].get<int>();
                     }
             // Both stops at the first room that fits and tells the assertion below whether one
             // was found.
             bool marked = false;
             for (nlohmann::json& layer : map["layers"]) {
                 if (layer["name"] != "Rooms") continue;
                 for (nlohmann::json& room : layer["objects"]) {
                     const int left = room["x"].get<int>(), top = room["y"].get<int>();
                     // Left and top edges belong to a room, right and bottom edges to its
                     // neighbour, so a door on a shared edge falls into one room. All figures are
                     // pixels here, so nothing is divided.
                     if (marked || x < left || y < top || x >= left + room["width"].get<int>() ||
                         y >= top + room["height"].get<int>())
                         continue;
                     // Indexing makes the properties if the room has none. ReadMap takes this
                     // value as the room's Encounter flag.
                     room["properties"]["EnemyEncounterRoom"] = true;
                     marked = true;
                 }
             }
             // Leaves the lambda before the map is written, so a door outside all rooms shows as a
             // failure of its own.
             ASSERT_TRUE(marked);
             std::ofstream(file) << map.dump();
         },
         "Data/Maps/Cistern.json", "'PlateDoor' is a locked door of an encounter room"},
        {"an upgrade's fixed DBID",
         [](const fs::path& a) {
             // Adds a collectible instead of altering one, so those already listed keep their
             // DBIDs.
             Replace(a / "Data/ProtoCollectibles.xml", "</ProtoCollectibles>",
                     R"(<ProtoCollectible Name="SteadyHand" Type="CharacterUpgrade" DBID="422"/></ProtoCollectibles>)");
         },
         "Data/ProtoCollectibles.xml", "'SteadyHand' has the DBID 422"},
        {"a DBID shared by two kinds",
         [](const fs::path& a) {
             // The type is in the pattern so that a tool is what changes. It then has the 600 of a
             // collectible of another kind.
             Replace(a / "Data/ProtoCollectibles.xml", R"(Type="Tool" DBID="700")", R"(Type="Tool" DBID="600")");
         },
         "Data/ProtoCollectibles.xml", "share the DBID 600"},
        {"a ramp that lands nowhere",
         [](const fs::path& a) {
             // This LeadsTo has no map in front of the entry, unlike "VesperQuay.Gone" further
             // down, and the line is expected under the ramp's own map.
             Replace(a / "Data/Maps/WagonLane.json", R"("LeadsTo": "WestRamp")", R"("LeadsTo": "NoRamp")");
         },
         "Data/Maps/WagonLane.json", "'NoRamp'"},
        {"a character's name",
         [](const fs::path& a) {
             // The same rule as for a world's name, here for the underscore and for a prototype.
             Replace(a / "Data/ProtoUnits.xml", R"(<ProtoUnit Name="Tamsin")", R"(<ProtoUnit Name="Tam_sin")");
         },
         "Data/ProtoUnits.xml", "'Tam_sin' has an underscore or a blank"},
        {"a sound", [](const fs::path& a) { fs::remove(a / "Sounds/WatchHouse/Clang.ogg"); }, "Data/SoundSets.xml",
         "Sounds/WatchHouse/Clang"},
        {"a sound set an animation plays", [](const fs::path& a) { DropSoundSet(a, "BossGuardClang"); },
         "Data/AnimDefs.xml", "BossGuardClang"},
        {"a sound set a passage plays", [](const fs::path& a) { DropSoundSet(a, "LighthouseStair_Hatch"); },
         "Data/Maps/VesperQuay.json", "LighthouseStair_Hatch"},
        {"a text nugget's title",
         [](const fs::path& a) {
             // The nugget now asks for a string that no table has. CheckTextNuggets hands it to
             // NeedString, so the line is expected under the language and not under the nuggets.
             Replace(a / "Data/TextNuggets.xml", R"(LocTitle="About.Story.Title")", R"(LocTitle="About.Gone")");
         },
         "Languages/en/StringTable.xml", "About.Gone"},
        {"the entry a chase ends at",
         [](const fs::path& a) {
             // The pattern ends before the entry's name, so "Gone" is put in front of what
             // follows: an entry "Pier" would become "GonePier". That is why the expected name has
             // no closing quote.
             Replace(a / "Data/Worlds.xml", R"(LeadsTo="VesperQuay.)", R"(LeadsTo="VesperQuay.Gone)");
         },
         "Data/Worlds.xml", "'WagonChase' leads to the entry 'Gone"},
        {"the chase's opponent",
         [](const fs::path& a) {
             // The world keeps its opponent attribute, but the name in it is no prototype any
             // more.
             Replace(a / "Data/Worlds.xml", R"(OpponentProtoUnit="SteamWagon")", R"(OpponentProtoUnit="SteamCart")");
         },
         "Data/Worlds.xml", "SteamCart"},
        {"the entry a pool leads to",
         [](const fs::path& a) {
             // Goes by the object's name instead of by text, so the pool is changed whatever else
             // in the map leads to the same place. The map in front of the dot still exists; only
             // the entry does not.
             ChangeProperty(a / "Data/Maps/Cistern.json", "StrongroomPool", "LeadsTo", "VesperQuay.Gone");
         },
         "Data/Maps/Cistern.json", "'StrongroomPool' leads to the entry 'Gone'"},
        {"the reach of a tentacle",
         [](const fs::path& a) {
             // The key is part of the pattern, so the tentacle's reference is changed and not the
             // object it refers to.
             Replace(a / "Data/Maps/DrownedChapel.json", R"("BottomLeft_Tentacle": "WestReach")",
                     R"("BottomLeft_Tentacle": "WestGone")");
         },
         "Data/Maps/DrownedChapel.json", "WestGone"},
        {"the collectible a character is unlocked by",
         [](const fs::path& a) {
             // No collectible has the DBID 412, so IsCollectibleDBID fails for it in
             // CheckRequirements.
             Replace(a / "Data/ProtoUnits.xml", R"(<UnlockRequire Type="Collectible" DBID="402"/>)",
                     R"(<UnlockRequire Type="Collectible" DBID="412"/>)");
         },
         "Data/ProtoUnits.xml", "DBID 412"},
        {"the quest a dialogue asks after",
         [](const fs::path& a) {
             // The expected text has "quest" in it, which ties the line to NeedQuest and not to
             // the rule for collectibles.
             Replace(a / "Data/Dialogue.xml", R"(<Require Type="HasQuest" DBID="1"/>)",
                     R"(<Require Type="HasQuest" DBID="7"/>)");
         },
         "Data/Dialogue.xml", "quest DBID 7"},
        {"the character a pool asks for",
         [](const fs::path& a) {
             // The misspelt name is no prototype at all, the first of the two ways a required
             // character can fail.
             Replace(a / "Data/ProtoUnits.xml", R"(CharacterName="Tamsin")", R"(CharacterName="Tamsyn")");
         },
         "Data/ProtoUnits.xml", "Tamsyn"},
        {"the resource a weapon counts",
         [](const fs::path& a) {
             // "Hony" is not among the counts in cCountedResources, which are compared letter by
             // letter.
             Replace(a / "Data/ProtoWeapons.xml", R"(ResourceName="Honey")", R"(ResourceName="Hony")");
         },
         "Data/ProtoWeapons.xml", "Hony"},
        {"what a loot table gives",
         [](const fs::path& a) {
             // "Hunny" is neither a resource nor a collectible type nor a prototype, so it falls
             // through to the last rule of CheckLoot.
             Replace(a / "Data/Loot.xml", R"(<LootDesc Name="Honey"/>)", R"(<LootDesc Name="Hunny"/>)");
         },
         "Data/Loot.xml", "Hunny"},
        {"what a loot table's result element gives",
         [](const fs::path& a) {
             // Changes the element as well as the name, to show that a Result is judged just as a
             // LootDesc is.
             Replace(a / "Data/Loot.xml", R"(<LootDesc Name="Honey"/>)", R"(<Result Name="Hunny"/>)");
         },
         "Data/Loot.xml", "Hunny"},
        {"a character's second weapon",
         [](const fs::path& a) {
             // Only the reference is misspelt. The weapon itself stays, so the line comes from the
             // character's list of further weapons.
             Replace(a / "Data/ProtoUnits.xml", R"(<AlternateWeapon Name="Chillbar"/>)",
                     R"(<AlternateWeapon Name="Chilbar"/>)");
         },
         "Data/ProtoUnits.xml", "Chilbar"},
        {"a shot's figure",
         [](const fs::path& a) {
             // The weapon still names a Visual, but no figure goes by that name.
             Replace(a / "Data/ProtoWeapons.xml", R"(Visual="PistolShot")", R"(Visual="PistolShut")");
         },
         "Data/ProtoWeapons.xml", "PistolShut"},
        {"what a thrown treat lands as",
         [](const fs::path& a) {
             // An impact that a weapon names itself has to exist too; the default of RockImpact
             // applies only to a weapon without the attribute.
             Replace(a / "Data/ProtoWeapons.xml", R"(ImpactFX="ChillbarTreat")", R"(ImpactFX="ChillbarTrick")");
         },
         "Data/ProtoWeapons.xml", "ChillbarTrick"},
        {"the effect of a treat that cannot land",
         [](const fs::path& a) {
             // The figure goes while the weapon stays untouched, so the line is expected for the
             // weapons and not for the animations.
             Replace(a / "Data/AnimDefs.xml", R"(<Figure Name="Chillbar_Impact">)", R"(<Figure Name="X">)");
         },
         "Data/ProtoWeapons.xml", "Chillbar_Impact"},
        {"a string of a second language",
         [](const fs::path& a) {
             // A full copy of the English table gives a second language that differs in nothing
             // until the next step.
             fs::copy(a / "Languages/en", a / "Languages/fr", fs::copy_options::recursive);
             // The renaming offends both ways, as French lacks 'StartButton' and English lacks
             // 'X'. The case looks for the first of these lines.
             Replace(a / "Languages/fr/StringTable.xml", R"(<string name="StartButton">)", R"(<string name="X">)");
         },
         "Languages/fr/StringTable.xml", "'StartButton', which Languages/en has"},
        {"a font", [](const fs::path& a) { fs::remove(a / "Fonts/VesperMono.ttf"); }, "Data/Fonts.xml",
         "Fonts/VesperMono"},
        {"a colour's value",
         [](const fs::path& a) {
             // The colour keeps its name, so texts that use it still find it and the value alone
             // is at fault.
             Replace(a / "Data/ColorNames.xml", R"(<Color Name="UIEmphasis" Hex="FFC75A"/>)",
                     R"(<Color Name="UIEmphasis" Hex="amber"/>)");
         },
         "Data/ColorNames.xml", "UIEmphasis"},
        {"a colour a text names",
         [](const fs::path& a) {
             // The markup goes into the text in its escaped form, which CheckColours meets in the
             // raw file: the expression picks out Amberish, a name the colour list lacks.
             Replace(a / "Languages/en/StringTable.xml", R"(<string name="Garrick.Class">)",
                     R"(<string name="Garrick.Class">&lt;color name='Amberish'&gt;)");
         },
         "Languages/en/StringTable.xml", "Amberish"},
        {"the frame of an animation's sound",
         [](const fs::path& a) {
             // The sound's name stays valid, so the line can only be about the Frame.
             Replace(a / "Data/AnimDefs.xml", R"(<Tag Type="Sound" Frame="0" Name="BossGuardClang"/>)",
                     R"(<Tag Type="Sound" Name="BossGuardClang"/>)");
         },
         "Data/AnimDefs.xml", "a Sound without a whole-numbered Frame"},
        {"the frame of a dialogue line's call",
         [](const fs::path& a) {
             // The same rule on the dialogue's side, with another kind of tag.
             Replace(a / "Data/Dialogue.xml", R"(<Tag Type="CallMethod" Frame="0" Name="HackStartEnding"/>)",
                     R"(<Tag Type="CallMethod" Name="HackStartEnding"/>)");
         },
         "Data/Dialogue.xml", "a CallMethod without a whole-numbered Frame"},
        {"the kind of an animation's tag",
         [](const fs::path& a) {
             // Here the Frame stays and the kind is misspelt, the counterpart to the case of the
             // absent Frame on this same tag.
             Replace(a / "Data/AnimDefs.xml", R"(<Tag Type="Sound" Frame="0" Name="BossGuardClang"/>)",
                     R"(<Tag Type="Sond" Frame="0" Name="BossGuardClang"/>)");
         },
         "Data/AnimDefs.xml", "the kind 'Sond' is unknown"},
        {"a speaker's head", [](const fs::path& a) { DropPicture(a, "HUDAtlas", "Fishwife_Icon_Head.png"); },
         "Data/Dialogue.xml", "Fishwife_Icon_Head.png"},
        {"the rock's impact that a weapon without its own shows",
         [](const fs::path& a) {
             // A weapon without the ImpactFX attribute was given "RockImpact" by ReadCatalogues,
             // so the line is expected for the weapons although none of them was changed.
             Replace(a / "Data/AnimDefs.xml", R"(<Figure Name="RockImpact">)", R"(<Figure Name="X">)");
         },
         "Data/ProtoWeapons.xml", "RockImpact"},
        {"an upgrade's icon", [](const fs::path& a) { DropPicture(a, "UIAtlas", "HoneyJar_Icon.png"); },
         "Data/ProtoCollectibles.xml", "HoneyJar_Icon.png"},
        {"an upgrade's text", [](const fs::path& a) { DropString(a, "Upgrade.Lodestone.Details"); },
         "Languages/en/StringTable.xml", "Upgrade.Lodestone.Details"},
        {"a tool's icon", [](const fs::path& a) { DropPicture(a, "UIAtlas", "Spyglass_ToolIcon.png"); },
         "Data/ProtoCollectibles.xml", "Spyglass_ToolIcon.png"},
        {"a tool's text", [](const fs::path& a) { DropString(a, "Tool.Spyglass.Details"); },
         "Languages/en/StringTable.xml", "Tool.Spyglass.Details"},
        {"the collectible a dropped pickup carries",
         [](const fs::path& a) {
             // HeartPiece is a prototype, so this is judged by the pickup's rule in CheckLoot: the
             // name is good, but no collectible has the DBID 199.
             Replace(a / "Data/Loot.xml", R"(<LootDesc Name="HeartPiece" DBID="103"/>)",
                     R"(<LootDesc Name="HeartPiece" DBID="199"/>)");
         },
         "Data/Loot.xml", "'HeartPiece' with the collectible DBID 199"},
        {"a pickup in the table of a collectible, which applies it at once",
         [](const fs::path& a) {
             // Both steps are needed. The tag makes the unit a collectible, whose table is applied
             // at once; the self-closed element has to be opened to hold it.
             Replace(a / "Data/ProtoUnits.xml", R"(LootTable="OneCoin"/>)",
                     R"(LootTable="OneCoin"><Tag Name="Collectible"/></ProtoUnit>)");
             // Puts a prototype where the resource stood. In a table that is not applied at once
             // Tonic would drop as a pickup, and Coin would be good in either.
             Replace(a / "Data/Loot.xml", R"(<Table Name="OneCoin"><LootDesc Name="Coin"/>)",
                     R"(<Table Name="OneCoin"><LootDesc Name="Tonic"/>)");
         },
         "Data/Loot.xml", "'OneCoin' gives the prototype 'Tonic'"},
        {"a sound set the game plays by name", [](const fs::path& a) { DropSoundSet(a, "PistolGuard_Death"); },
         "Data/SoundSets.xml", "'PistolGuard_Death'"},
        {"a pickup's sound", [](const fs::path& a) { DropSoundSet(a, "CoinPickup"); }, "Data/SoundSets.xml",
         "the pickup 'Coin'"},
        {"the sound of a character's blow",
         [](const fs::path& a) {
             // One entry without its Sound tag is enough to turn EveryEntrySounds false for the
             // set. The expected text ends at "Attack" and so fits any set whose type begins with
             // it.
             Replace(a / "Data/AnimDefs.xml", R"(<Tag Type="Sound" Frame="2" Name="YsoldeHammer"/>)", "");
         },
         "Data/AnimDefs.xml", "'Ysolde' of the character 'Ysolde' strikes in Attack"},
        {"a dungeon's tune",
         [](const fs::path& a) { Replace(a / "Data/Worlds.xml", R"(<ThemeMusic Name="CisternTheme"/>)", ""); },
         "Data/Worlds.xml", "'Cistern' has no tune of its own"},
    };
    for (const Breakage& breakage : cases) {
        // Adds the case's label to each failure in this round, including those of the assertions
        // inside Replace and the other helpers.
        SCOPED_TRACE(breakage.What);
        const testing_support::TempFolder folder("content");
        // A new copy for each round keeps the laid out assets untouched, on which the first test
        // and the later cases depend.
        fs::copy(LaidOutAssets(), folder.Path(), fs::copy_options::recursive);
        // If a helper's assertion fails in here, the round goes on, but the test is already marked
        // as failed.
        breakage.Break(folder.Path());
        const std::vector<std::string> problems = CheckContent(folder.Path());
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
            // Searching backwards from position 0 tests whether the line begins with the file. The
            // colon and blank after it keep a longer path from matching.
            return line.rfind(std::string(breakage.File) + ": ", 0) == 0 &&
                   line.find(breakage.Name) != std::string::npos;
        });
        // An EXPECT and not an ASSERT, so that one failing case does not keep the rest from being
        // run.
        EXPECT_TRUE(named) << "expected a line in " << breakage.File << " naming " << breakage.Name << ", got:\n"
                           << Joined(problems);
    }
}

}  // namespace
}  // namespace content_tests
