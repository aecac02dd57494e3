#include "content/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace content_tests {
namespace {

using Json = nlohmann::json;

constexpr int cTilePixels = 32;
/// Room objects smaller than this are not rooms to the map reader.
constexpr int cMinRoomPixels = 64;
constexpr double cUnitRadius = 0.45;
constexpr double cRadiusTolerance = 1e-6;

const std::array<const char*, 4> cFacings{"LEFT", "UP", "RIGHT", "DOWN"};
const std::array<const char*, 5> cLeadingTypes{"Idle", "Walk", "Attack", "Hit", "Death"};
const std::array<const char*, 4> cFontStyles{"DefaultStyle", "DefaultStyleStroke", "FixedWidthStroke", "Plain"};
/// Tags the game itself reads; no prototype may be named after one, as its name becomes a tag too.
const std::set<std::string> cGameTags{"Door",
                                      "Boss",
                                      "NoKill",
                                      "EnemyCharacter",
                                      "PlayerCharacter",
                                      "Attackable",
                                      "Pushable",
                                      "Openable",
                                      "Interactable",
                                      "Stationary",
                                      "IgnoreInPather",
                                      "NoShadow",
                                      "DoFanfare",
                                      "Entry_Front",
                                      "KeepAliveAfterOpen",
                                      "SpawnPersists",
                                      "DontSpawnOnPlayer",
                                      "All"};
/// The effects and cutscene figures that a boss's behaviour shows by name, whatever its own figure.
const std::map<std::string, std::vector<const char*>> cBossEffects{
    {"BossGuardBrain", {"BossGuardReveal", "BossGuardHelicopter", "BossGuardRope"}},
    {"BossGuard", {"PoofEffect", "Emotes"}},
    {"BossScientist", {"ForcefieldHit", "PoofEffect", "DeathPoofEffect", "BossScientist"}},
    {"BossGunman", {"SmallExplosion", "DeathPoofEffect"}},
    {"BossEgg", {"PoofEffect"}}};
/// The first database ID of each kind of collectible; IDs of a kind run on from it without gaps.
const std::map<std::string, int> cFirstDBID{{"Figurine", 0}, {"HeartPiece", 100}, {"Crispel", 200}, {"Outfit", 300}};
const std::set<int> cFixedUpgrades{420, 421, 425, 428, 699};

const std::string cUnitsFile = "Data/ProtoUnits.xml";
const std::string cWeaponsFile = "Data/ProtoWeapons.xml";
const std::string cCollectiblesFile = "Data/ProtoCollectibles.xml";
const std::string cQuestsFile = "Data/ProtoQuests.xml";
const std::string cAnimDefsFile = "Data/AnimDefs.xml";
const std::string cPoolFile = "Data/PrefabPool.xml";
const std::string cWorldsFile = "Data/Worlds.xml";
const std::string cDialogueFile = "Data/Dialogue.xml";
const std::string cFontsFile = "Data/Fonts.xml";
const std::string cSceneFile = "Scenes/Start.json";
const std::string cSoundSetsFile = "Data/SoundSets.xml";
const std::string cColorsFile = "Data/ColorNames.xml";
const std::string cTextNuggetsFile = "Data/TextNuggets.xml";
/// The data files whose requirements (Require, UnlockRequire, InteractRequire) name collectibles, quests,
/// characters, map packs and resources.
const std::array<const char*, 4> cRequiringFiles{"Data/ProtoUnits.xml", "Data/ProtoWeapons.xml", "Data/ProtoQuests.xml",
                                                 "Data/Dialogue.xml"};
/// What a loot table may give besides collectibles and pickup prototypes.
const std::set<std::string> cLootResources{"Coin", "KeyCard", "Health", "Rocks", "Honey"};
/// The player's counts that a requirement may compare (the integer properties of the player's progress).
const std::set<std::string> cCountedResources{
    "Health",   "MaxHealth", "Coins",    "MaxCoins",       "KeyCards",          "MaxKeyCards",    "Rocks",
    "MaxRocks", "Honey",     "MaxHoney", "CurrentChapter", "NumberOfFigurines", "CurrentSaveSlot"};
/// Map properties that name another unit of the same map.
const std::array<const char*, 2> cUnitReferences{"BottomLeft_Tentacle", "BottomRight_Tentacle"};

struct Prototype {
    std::string Name, Prefab, Visual, AI, Weapon, LootTable, EmitUnit;
    std::set<std::string> Tags;
    std::vector<std::string> AlternateWeapons;
    bool KeycardUnlockable = false;
    /// A thing the player works on by tapping it: a tap reaches only units tagged "Interactable".
    bool IsWorkedByTap() const {
        return Tags.count("Pushable") || KeycardUnlockable ||
               (Tags.count("Attackable") && !Tags.count("PlayerCharacter") && AI != "Player");
    }
    bool IsSwitch() const { return AI == "Trigger" || AI == "PressurePlate"; }
    /// A boss's own behaviour, whose stages its animations' tags drive. The boss door is a door, the library's
    /// encounter has no body, and the eggs a boss drops are not bosses themselves.
    bool HasBossAI() const {
        return AI.rfind("Boss", 0) == 0 && AI != "BossDoor" && AI != "BossLibrary" && AI != "BossEgg";
    }
};

struct Weapon {
    std::string Prefab, Ammo, Sound, Visual, IconOverride, ImpactFX;
};

struct AnimSet {
    std::string Type;
    std::map<std::string, std::string> SheetByFacing;
    bool AttackTagged = true;
    bool HasMessageTag = false;
    std::set<std::string> Sounds;
    std::set<int> Quests;  // given or finished by its tags
};

/// A placed object of a map, in whole tiles from the map's top left.
struct MapObject {
    std::string Type, Name;
    int X = 0, Y = 0;
    Json Properties;
    std::string Property(const std::string& key) const {
        if (!Properties.is_object() || !Properties.contains(key)) return "";
        const Json& value = Properties[key];
        if (value.is_string()) return value.get<std::string>();
        return value.dump();
    }
};

struct Room {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Encounter = false;
    std::string DoorOverride, AreaName;
    bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
};

struct Map {
    bool Read = false;
    int Width = 0, Height = 0;
    std::vector<std::vector<int>> TileLayers;
    std::vector<MapObject> Objects;
    std::vector<Room> Rooms;
    std::vector<bool> Passable;  // by gid, 0 is empty
};

struct World {
    std::string Name, MapFile, Tileset, Music, SpecialMapType;
    std::map<std::string, std::string> LoadData;
    bool Hollowmere = false;
    /// The lane chase is ridden, not walked: the riders move with the view, so its room's ends stay open.
    bool Walked = true;
    Map Level;
    std::string MapPath() const { return "Data/Maps/" + MapFile + ".json"; }
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

class Checker {
public:
    explicit Checker(std::filesystem::path assets) : mAssets(std::move(assets)) {}

    std::vector<std::string> Run() {
        ReadCatalogues();
        CheckWorlds();
        CheckPrototypes();
        CheckAnimations();
        CheckTemplates();
        CheckCollectiblesAndQuests();
        CheckRequirements();
        CheckLoot();
        CheckTextNuggets();
        CheckColours();
        CheckDialogue();
        CheckFonts();
        CheckPictures();
        return mProblems;
    }

private:
    void Problem(const std::string& file, const std::string& text) { mProblems.push_back(file + ": " + text); }

    bool Exists(const std::string& relative) const { return std::filesystem::is_regular_file(mAssets / relative); }

    pugi::xml_node Xml(const std::string& file) {
        auto& doc = mDocuments[file];
        if (!doc) {
            doc = std::make_unique<pugi::xml_document>();
            if (!doc->load_file((mAssets / file).c_str())) Problem(file, "missing or not XML");
        }
        return doc->document_element();
    }

    std::optional<Json> ReadJson(const std::string& file) {
        std::ifstream in(mAssets / file);
        if (!in) return std::nullopt;
        Json json = Json::parse(in, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        return json;
    }

    void NeedString(const std::string& user, const std::string& id) {
        if (mLanguages.empty()) return;
        for (const auto& [language, ids] : mLanguages)
            if (!ids.count(id))
                Problem("Languages/" + language + "/StringTable.xml", "no string '" + id + "' (for " + user + ")");
    }

    const Prototype* Proto(const std::string& name) const {
        const auto found = mPrototypes.find(name);
        return found == mPrototypes.end() ? nullptr : &found->second;
    }

    // ------------------------------------------------------------------ reading

    void ReadCatalogues() {
        std::error_code error;
        for (pugi::xml_node node : Xml(cUnitsFile).children("ProtoUnit")) {
            Prototype proto;
            proto.Name = node.attribute("Name").value();
            proto.Prefab = node.attribute("Prefab").value();
            proto.Visual = node.attribute("Visual").value();
            if (proto.Visual.empty()) proto.Visual = proto.Name;
            proto.AI = node.attribute("AI").value();
            proto.Weapon = node.attribute("Weapon").value();
            proto.LootTable = node.attribute("LootTable").value();
            proto.EmitUnit = node.attribute("EmitUnit").value();
            proto.KeycardUnlockable = node.attribute("KeycardUnlockable").as_bool();
            for (pugi::xml_node tag : node.children("Tag")) {
                if (tag.attribute("Remove").as_bool()) continue;
                proto.Tags.insert(tag.attribute("Name").value());
                mAllTags.insert(tag.attribute("Name").value());
            }
            for (pugi::xml_node alternate : node.children("AlternateWeapon"))
                proto.AlternateWeapons.push_back(alternate.attribute("Name").value());
            if (mPrototypes.count(proto.Name))
                Problem(cUnitsFile, "the prototype '" + proto.Name + "' is defined twice");
            mPrototypeOrder.push_back(proto.Name);
            mPrototypes[proto.Name] = std::move(proto);
        }
        for (pugi::xml_node node : Xml(cWeaponsFile).children("ProtoWeapon"))
            mWeapons[node.attribute("Name").value()] = {
                node.attribute("Prefab").value(),       node.attribute("AmmoResource").value(),
                node.attribute("Sound").value(),        node.attribute("Visual").value(),
                node.attribute("IconOverride").value(), node.attribute("ImpactFX").value()};
        for (pugi::xml_node node : Xml("Data/Loot.xml").children()) {
            mLootTables.insert(node.attribute("Name").value());
            for (pugi::xpath_node desc : node.select_nodes(".//LootDesc[@DBID]"))
                mLootDBIDs[node.attribute("Name").value()].insert(desc.node().attribute("DBID").as_int());
            for (pugi::xpath_node include : node.select_nodes(".//Include"))
                mLootIncludes.emplace_back(node.attribute("Name").value(),
                                           include.node().attribute("LootTable").value());
        }
        for (pugi::xml_node node : Xml(cQuestsFile).children("ProtoQuest"))
            mQuests.insert(node.attribute("DBID").as_int(-1));
        for (pugi::xml_node node : Xml(cPoolFile).children("Entry"))
            mPool[node.attribute("Name").value()] = node.attribute("Prefab").value();
        for (pugi::xml_node node : Xml(cSoundSetsFile).children("SoundSet")) {
            const std::string name = node.attribute("Name").value();
            mSoundSets.insert(name);
            for (pugi::xml_node sound : node.children("Sound")) {
                const std::string clip = "Sounds/" + std::string(sound.attribute("Name").value());
                if (!Exists(clip + ".ogg") && !Exists(clip + ".wav"))
                    Problem(cSoundSetsFile, "the sound set '" + name + "' plays '" + clip + "', which is missing");
            }
        }
        for (const auto& folder : std::filesystem::directory_iterator(mAssets / "Languages", error)) {
            const std::string language = folder.path().filename().string();
            const std::string file = "Languages/" + language + "/StringTable.xml";
            auto& ids = mLanguages[language];
            for (pugi::xml_node node : Xml(file).children("string")) ids.insert(node.attribute("name").value());
        }
        if (mLanguages.empty()) Problem("Languages", "no language has a string table");
        // No id falls back to another language: what one table holds, each must.
        for (const auto& [language, ids] : mLanguages)
            for (const auto& [other, otherIds] : mLanguages)
                for (const std::string& id : otherIds)
                    if (!ids.count(id))
                        Problem("Languages/" + language + "/StringTable.xml",
                                "no string '" + id + "', which Languages/" + other + " has");
        for (pugi::xml_node node : Xml(cAnimDefsFile).children()) {
            auto& sets = mFigures[node.attribute("Name").value()];
            for (pugi::xml_node setNode : node.children()) {
                AnimSet set;
                set.Type = setNode.attribute("Type").value();
                for (pugi::xml_node entry : setNode.children("Anim")) {
                    const std::string facing = entry.attribute("Facing").value();
                    set.SheetByFacing[facing.empty() ? "NONE" : facing] = entry.attribute("SpriteSheet").value();
                    bool tagged = false;
                    for (pugi::xml_node tag : entry.children("Tag")) {
                        const std::string type = tag.attribute("Type").value();
                        tagged = tagged || type == "Attack";
                        set.HasMessageTag = set.HasMessageTag || type == "ProcessMessage";
                        if (type == "Sound") set.Sounds.insert(tag.attribute("Name").value());
                        if (type == "GrantQuest" || type == "CompleteQuest")
                            set.Quests.insert(tag.attribute("DBID").as_int(-1));
                    }
                    set.AttackTagged = set.AttackTagged && tagged;
                }
                sets.push_back(std::move(set));
            }
        }
        const pugi::xml_node worlds = Xml(cWorldsFile);
        if (pugi::xml_node fallback = worlds.child("Default")) mDefaultWorld = fallback.attribute("Name").value();
        for (pugi::xml_node node : worlds.children("World")) {
            World world;
            world.Name = node.attribute("Name").value();
            world.Hollowmere = node.attribute("Hollowmere").as_bool();
            world.MapFile = node.child("MapFile").attribute("Name").value();
            world.Tileset = node.child("TileSet").attribute("Name").value();
            world.Music = node.child("ThemeMusic").attribute("Name").value();
            world.Walked = std::string_view(node.child("SpecialMapType").attribute("Name").value()) != "VanChase";
            world.SpecialMapType = node.child("SpecialMapType").attribute("Name").value();
            for (pugi::xml_attribute value : node.child("LoadData").attributes())
                world.LoadData[value.name()] = value.value();
            mWorlds.push_back(std::move(world));
        }
        for (World& world : mWorlds) ReadMap(world);
    }

    void ReadMap(World& world) {
        const std::optional<Json> level = ReadJson(world.MapPath());
        if (!level) {
            Problem(cWorldsFile,
                    "the world '" + world.Name + "' names the map '" + world.MapPath() + "', which is missing");
            return;
        }
        const std::string tilesetFile = "Data/Tilesets/" + world.Tileset + ".json";
        const std::optional<Json> tileset = ReadJson(tilesetFile);
        if (!tileset) {
            Problem(cWorldsFile,
                    "the world '" + world.Name + "' names the tile set '" + tilesetFile + "', which is missing");
            return;
        }
        Map& map = world.Level;
        map.Read = true;
        map.Width = level->value("width", 0);
        map.Height = level->value("height", 0);
        const Json& properties = (*tileset)["tileproperties"];
        map.Passable.assign(properties.size() + 1, true);
        for (const auto& [key, flags] : properties.items()) {
            const std::size_t gid = std::stoul(key) + 1;
            if (gid < map.Passable.size()) map.Passable[gid] = flags.value("Passable", false);
        }
        for (const Json& layer : (*level)["layers"]) {
            if (layer.value("type", "") == "tilelayer") {
                map.TileLayers.push_back(layer["data"].get<std::vector<int>>());
                continue;
            }
            const bool rooms = layer.value("name", "") == "Rooms";
            for (const Json& object : layer["objects"]) {
                const int x = object.value("x", 0) / cTilePixels;
                const int y = object.value("y", 0) / cTilePixels;
                const Json props = object.value("properties", Json::object());
                if (rooms) {
                    if (object.value("width", 0) < cMinRoomPixels || object.value("height", 0) < cMinRoomPixels)
                        continue;
                    Room room;
                    room.X = x;
                    room.Y = y;
                    room.Width = object.value("width", 0) / cTilePixels;
                    room.Height = object.value("height", 0) / cTilePixels;
                    room.Encounter = props.value("EnemyEncounterRoom", false);
                    room.DoorOverride = props.value("EnemyEncounterDoorOverride", "");
                    room.AreaName = props.value("AreaName", "");
                    map.Rooms.push_back(room);
                } else if (!object.value("type", "").empty()) {
                    map.Objects.push_back({object.value("type", ""), object.value("name", ""), x, y, props});
                }
            }
        }
    }

    // ------------------------------------------------------------------ worlds and maps

    bool Passable(const Map& map, int x, int y) const {
        if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
        for (const auto& layer : map.TileLayers) {
            const std::size_t index = static_cast<std::size_t>(y * map.Width + x);
            const int gid = index < layer.size() ? layer[index] : 0;
            if (gid > 0 && (static_cast<std::size_t>(gid) >= map.Passable.size() || !map.Passable[gid])) return false;
        }
        return true;
    }

    static const Room* RoomAt(const Map& map, int x, int y) {
        for (const Room& room : map.Rooms)
            if (room.Contains(x, y)) return &room;
        return nullptr;
    }

    const World* FindWorld(const std::string& name) const {
        for (const World& world : mWorlds)
            if (world.Name == name) return &world;
        return nullptr;
    }

    void CheckWorlds() {
        if (mWorlds.empty()) Problem(cWorldsFile, "no world");
        if (mDefaultWorld.empty())
            Problem(cWorldsFile,
                    "no default world: a new game, and a player who dies before saving, have nowhere to go");
        else if (!FindWorld(mDefaultWorld))
            Problem(cWorldsFile, "the default world '" + mDefaultWorld + "' does not exist");
        for (World& world : mWorlds) {
            if (world.Name.find_first_of("_ ") != std::string::npos)
                Problem(cWorldsFile, "the world name '" + world.Name + "' has an underscore or a blank");
            NeedString(cWorldsFile, "World." + world.Name);
            if (!world.Music.empty() && !mSoundSets.count(world.Music))
                Problem(cWorldsFile, "the world '" + world.Name + "' plays the sound set '" + world.Music +
                                         "', which does not exist");
            if (world.LoadData.count("Dungeon") && world.LoadData["Dungeon"] == "true")
                NeedString(cWorldsFile, "Dungeon." + world.Name);
            const std::string label = "the world '" + world.Name + "'";
            if (world.SpecialMapType != "Cinematic" && world.LoadData.count("LeadsTo"))
                NeedWay(cWorldsFile, label, world.LoadData["LeadsTo"], false);
            for (const char* key : {"PlayerCharacter", "OpponentProtoUnit"})
                if (world.LoadData.count(key) && !Proto(world.LoadData[key]))
                    Problem(cWorldsFile, label + " names the prototype '" + world.LoadData[key] + "' as its " + key +
                                             ", which does not exist");
            if (world.Level.Read) CheckMap(world);
            CheckSceneWorld(world);
        }
    }

    /// The theater needs its film, and the cinematic a whole number of seconds, a dialogue and a map to go on to
    /// that exist: without them the scene never ends, or ends nowhere.
    void CheckSceneWorld(const World& world) {
        auto value = [&world](const std::string& key) -> std::optional<std::string> {
            const auto found = world.LoadData.find(key);
            if (found == world.LoadData.end()) return std::nullopt;
            return found->second;
        };
        const std::string label = "the world '" + world.Name + "'";
        if (world.SpecialMapType == "Theater") {
            const std::string film = value("VideoName").value_or("");
            if (film.empty())
                Problem(cWorldsFile, label + " is a theater without a VideoName");
            else if (!Exists("Video/" + film + ".ogv"))
                Problem(cWorldsFile, label + " shows the film 'Video/" + film + ".ogv', which is missing");
        }
        if (world.SpecialMapType != "Cinematic") return;
        if (const auto time = value("Time");
            time && (time->empty() || time->find_first_not_of("0123456789") != std::string::npos))
            Problem(cWorldsFile, label + " lasts '" + *time + "', which is no whole number of seconds");
        if (const auto next = value("LeadsTo"); next && !FindWorld(*next))
            Problem(cWorldsFile, label + " leads to '" + *next + "', which is no world");
        if (const auto dialogue = value("Dialogue")) {
            bool found = false;
            for (pugi::xml_node set : Xml(cDialogueFile).children("DialogueSet"))
                found = found || (std::string(set.attribute("World").value()).empty() &&
                                  set.attribute("Unit").value() == *dialogue);
            if (!found)
                Problem(cWorldsFile, label + " shows the dialogue '" + *dialogue + "', which no set of no world has");
        }
    }

    /// A way to another map, "<world>.<entry>" (or the world alone where the entry may be left out): the world and
    /// its entry must exist. Returns the world when it does.
    const World* NeedWay(const std::string& file, const std::string& label, const std::string& leadsTo,
                         bool entryNeeded) {
        const std::size_t dot = leadsTo.find('.');
        const World* target = FindWorld(leadsTo.substr(0, dot));
        if ((dot == std::string::npos && entryNeeded) || !target) {
            Problem(file, label + " leads to '" + leadsTo + "', which names no world");
            return nullptr;
        }
        if (dot == std::string::npos) return target;
        const std::string entry = leadsTo.substr(dot + 1);
        const auto& objects = target->Level.Objects;
        if (target->Level.Read && !std::any_of(objects.begin(), objects.end(), [&](const MapObject& other) {
                return other.Type == "Entry" && other.Name == entry;
            }))
            Problem(file, label + " leads to the entry '" + entry + "', which " + target->MapPath() + " lacks");
        return target;
    }

    void CheckMap(const World& world) {
        const Map& map = world.Level;
        const std::string file = world.MapPath();
        if (map.Rooms.empty()) Problem(file, "no room");
        if (std::none_of(map.Objects.begin(), map.Objects.end(), [](const MapObject& o) { return o.Type == "Start"; }))
            Problem(file, "no Start: a world loaded without an entry has nowhere to put the player");
        std::set<std::string> names, points, entries;
        for (const MapObject& object : map.Objects) {
            if (object.Type == "Point") points.insert(object.Name);
            if (object.Type == "Entry") entries.insert(object.Name);
            if (object.Type == "Unit" || object.Type == "Door") names.insert(object.Name);
        }
        for (std::size_t index = 0; index < map.Rooms.size(); ++index) {
            const Room& room = map.Rooms[index];
            const std::string name = "Room_" + std::to_string(index);
            for (const std::string& picture :
                 {"Worlds/" + world.Name + "/" + name + ".png", "WorldMaps/" + world.Name + "," + name + ".png"})
                if (!Exists(picture)) Problem(file, name + " has no picture '" + picture + "'");
            if (!room.AreaName.empty()) NeedString(file, room.AreaName);
            if (!room.DoorOverride.empty() && !Proto(room.DoorOverride))
                Problem(file, name + " shuts with the prototype '" + room.DoorOverride + "', which does not exist");
            if (world.Walked) CheckBorders(world, room, name);
        }
        for (const MapObject& object : map.Objects) CheckObject(world, object, names, points);
        NoteLibraryEnemies(map);
    }

    /// A boss by its behaviour, or by the "Boss" tag, save the library's enemies: those fall like any other.
    bool IsBoss(const Prototype& proto) const {
        return proto.HasBossAI() || (proto.Tags.count("Boss") && !mLibraryEnemies.count(proto.Name));
    }

    /// The prototypes placed in a room with the library's encounter: its enemies, which must fall when beaten.
    void NoteLibraryEnemies(const Map& map) {
        for (const MapObject& keeper : map.Objects) {
            const Prototype* proto = keeper.Type == "Unit" ? Proto(keeper.Property("Proto")) : nullptr;
            const Room* room = proto && proto->AI == "BossLibrary" ? RoomAt(map, keeper.X, keeper.Y) : nullptr;
            if (!room) continue;
            for (const MapObject& object : map.Objects) {
                const Prototype* enemy = object.Type == "Unit" ? Proto(object.Property("Proto")) : nullptr;
                if (enemy && enemy->Tags.count("EnemyCharacter") && RoomAt(map, object.X, object.Y) == room)
                    mLibraryEnemies.insert(enemy->Name);
            }
        }
    }

    /// Every passable border tile is an entrance: it must lead on, two passable tiles deep, into another room, or be
    /// a way out to another map.
    void CheckBorders(const World& world, const Room& room, const std::string& name) {
        const Map& map = world.Level;
        for (int y = room.Y; y < room.Y + room.Height; ++y) {
            for (int x = room.X; x < room.X + room.Width; ++x) {
                const bool border =
                    x == room.X || y == room.Y || x == room.X + room.Width - 1 || y == room.Y + room.Height - 1;
                if (!border || !Passable(map, x, y)) continue;
                const bool wayOut = std::any_of(map.Objects.begin(), map.Objects.end(), [&](const MapObject& object) {
                    return object.Type == "Entry" && object.X == x && object.Y == y &&
                           !object.Property("LeadsTo").empty();
                });
                bool leads = wayOut;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    if (room.Contains(x + dx, y + dy)) continue;
                    const Room* next = RoomAt(map, x + dx, y + dy);
                    leads = leads || (next && next != &room && Passable(map, x + dx, y + dy) &&
                                      Passable(map, x + 2 * dx, y + 2 * dy) && RoomAt(map, x + 2 * dx, y + 2 * dy));
                }
                if (!leads)
                    Problem(world.MapPath(), name + " has a passable border tile at (" + std::to_string(x) + ", " +
                                                 std::to_string(map.Height - 1 - y) +
                                                 ") that leads nowhere: wall it or open two tiles beyond it");
            }
        }
    }

    void CheckObject(const World& world, const MapObject& object, const std::set<std::string>& names,
                     const std::set<std::string>& points) {
        const Map& map = world.Level;
        const std::string file = world.MapPath();
        const std::string label = object.Type + " '" + object.Name + "'";
        if (object.X == 0 && object.Y == map.Height - 1)
            Problem(file, label + " stands on (0, 0), which the game reads as left out");
        if (object.Type != "Point" && !Passable(map, object.X, object.Y))
            Problem(file, label + " stands on a tile nobody can walk onto");
        if (object.Type == "Entry" && !object.Property("LeadsTo").empty()) {
            const World* target = NeedWay(file, label, object.Property("LeadsTo"), true);
            if (target && object.Property("ShowChapterTitle") != "" && object.Property("ShowChapterTitle") != "0")
                NeedString(file, "Dungeon." + target->Name);
        }
        if (object.Type != "Unit" && object.Type != "Door") return;
        // A pool or pipe takes the player to another map; a bike ramp lands beside another unit of its own map.
        const Prototype* leader = Proto(object.Property("Proto"));
        const std::string leadsTo = object.Property("LeadsTo");
        if (!leadsTo.empty() && leader && leader->AI == "BikeRamp") {
            if (!names.count(leadsTo))
                Problem(file, label + " leads to the unit '" + leadsTo + "', which the map lacks");
        } else if (!leadsTo.empty()) {
            NeedWay(file, label, leadsTo, false);
        }
        for (const char* key : cUnitReferences)
            if (const std::string unit = object.Property(key); !unit.empty() && !names.count(unit))
                Problem(file, label + " names the unit '" + unit + "' as its " + key + ", which the map lacks");
        const Prototype* proto = Proto(object.Property("Proto"));
        if (!proto) {
            Problem(file, label + " is of the prototype '" + object.Property("Proto") + "', which does not exist");
            return;
        }
        if (const std::string collectible = object.Property("Collectible"); !collectible.empty()) {
            mPlacedCollectibles.insert(collectible);
            mPlacedCollectibleUsers.emplace_back(file, label, collectible);
        }
        if (const std::string loot = object.Property("LootTableOverride"); !loot.empty()) mGivenTables.insert(loot);
        if (const std::string loot = object.Property("LootTableOverride"); !loot.empty() && !mLootTables.count(loot))
            Problem(file, label + " drops the loot table '" + loot + "', which does not exist");
        for (int index = -1; index < 10; ++index) {
            const std::string point =
                object.Property(index < 0 ? "PatrolPoint" : "PatrolPoint" + std::to_string(index));
            if (!point.empty() && !points.count(point))
                Problem(file, label + " patrols to the point '" + point + "', which the map lacks");
        }
        const Room* room = RoomAt(map, object.X, object.Y);
        if (object.Type == "Door" && room && room->Encounter && object.Property("Locked") == "true")
            Problem(file, label + " is a locked door of an encounter room, which opens only its own doors");
        if (!proto->IsSwitch()) return;
        if (proto->AI == "PressurePlate" && object.Property("TriggerMessage").empty())
            Problem(file, label + " is a plate without a TriggerMessage");
        for (const std::string& target : Split(object.Property("TriggerUnit"))) {
            const auto found = std::find_if(map.Objects.begin(), map.Objects.end(), [&](const MapObject& other) {
                return (other.Type == "Unit" || other.Type == "Door") && other.Name == target;
            });
            if (!names.count(target) || found == map.Objects.end()) {
                Problem(file, label + " triggers the unit '" + target + "', which the map lacks");
                continue;
            }
            const Prototype* targetProto = Proto(found->Property("Proto"));
            if (targetProto && targetProto->Tags.count("Door") && found->Property("Locked") != "true")
                Problem(file, "Door '" + target + "' is worked by " + label + " and so must be Locked");
            if (room && room->Encounter && RoomAt(map, found->X, found->Y) != room)
                Problem(file, label + " in an encounter room reveals '" + target + "' in another room");
        }
    }

    // ------------------------------------------------------------------ prototypes

    void CheckPrototypes() {
        std::set<std::string> libraryOnly;
        for (const std::string& name : mPrototypeOrder) {
            const Prototype& proto = mPrototypes[name];
            const std::string label = "the prototype '" + name + "'";
            if (cGameTags.count(name) || mAllTags.count(name))
                Problem(cUnitsFile, label + " is named after a tag; its name becomes a tag too");
            if (!mPool.count(proto.Prefab))
                Problem(cUnitsFile,
                        label + " is made from the template '" + proto.Prefab + "', which " + cPoolFile + " lacks");
            if (!mFigures.count(proto.Visual))
                Problem(cUnitsFile,
                        label + " shows the figure '" + proto.Visual + "', which " + cAnimDefsFile + " lacks");
            if (!proto.Weapon.empty() && !mWeapons.count(proto.Weapon))
                Problem(cUnitsFile, label + " carries the weapon '" + proto.Weapon + "', which does not exist");
            if (!proto.LootTable.empty() && !mLootTables.count(proto.LootTable))
                Problem(cUnitsFile, label + " drops the loot table '" + proto.LootTable + "', which does not exist");
            for (const std::string& alternate : proto.AlternateWeapons)
                if (!mWeapons.count(alternate))
                    Problem(cUnitsFile, label + " switches to the weapon '" + alternate + "', which does not exist");
            if (!proto.EmitUnit.empty() && !Proto(proto.EmitUnit))
                Problem(cUnitsFile, label + " emits the prototype '" + proto.EmitUnit + "', which does not exist");
            // Foes, bosses and their eggs alike: only the player has stocks to draw on.
            const bool playable = proto.Tags.count("PlayerCharacter") || proto.AI == "Player";
            if (!playable && mWeapons.count(proto.Weapon) && !mWeapons[proto.Weapon].Ammo.empty())
                Problem(cWeaponsFile, "the weapon '" + proto.Weapon + "' of the enemy '" + name + "' uses ammunition");
            const bool library = proto.AI == "BossLibrary" || mLibraryEnemies.count(name);
            if (IsBoss(proto) && !proto.Tags.count("NoKill"))
                Problem(cUnitsFile, label + " is a boss and is not tagged NoKill");
            if (library && proto.Tags.count("NoKill"))
                Problem(cUnitsFile, label + " is of the library and must not be tagged NoKill");
            if (proto.IsWorkedByTap() && !proto.Tags.count("Interactable"))
                Problem(cUnitsFile,
                        label + " is worked on by the player but not tagged Interactable, so no tap reaches it");
            if (proto.Tags.count("PlayerCharacter") && name.find_first_of("_ ") != std::string::npos)
                Problem(cUnitsFile, "the character name '" + name + "' has an underscore or a blank");
            NeedString(cUnitsFile, "Unit." + name + ".Name");
            // The boss bar is titled with the name of the unit that opens the encounter, without the "Unit." of
            // the unit's own name; a squad's constables are fought under their director's, and the chase's
            // opening scene is no encounter.
            const bool onTheBar = IsBoss(proto) && proto.AI != "BossGuard" && proto.AI != "BossVanIntro";
            if (onTheBar || proto.AI == "BossLibrary") NeedString(cUnitsFile, name + ".Name");
        }
        for (const auto& [name, weapon] : mWeapons) {
            if (!Exists("Prefabs/Weapons/" + weapon.Prefab + ".json"))
                Problem(cWeaponsFile, "the weapon '" + name + "' is made from 'Prefabs/Weapons/" + weapon.Prefab +
                                          "', which is missing");
            if (!weapon.Visual.empty() && !mFigures.count(weapon.Visual))
                Problem(cWeaponsFile, "the weapon '" + name + "' shows the figure '" + weapon.Visual + "', which " +
                                          cAnimDefsFile + " lacks");
            // A shot lands as a unit (a treat left on the floor) or shows an effect; a unit that finds no open tile
            // shows the weapon's own "<weapon>_Impact" instead.
            if (!weapon.ImpactFX.empty() && !Proto(weapon.ImpactFX) && !mFigures.count(weapon.ImpactFX))
                Problem(cWeaponsFile, "the weapon '" + name + "' lands as '" + weapon.ImpactFX +
                                          "', which is no prototype and no figure");
            if (Proto(weapon.ImpactFX) && !mFigures.count(name + "_Impact"))
                Problem(cWeaponsFile, "the weapon '" + name + "' lands as a unit without the figure '" + name +
                                          "_Impact' for where it cannot");
            if (!weapon.Sound.empty() && !mSoundSets.count(weapon.Sound))
                Problem(cWeaponsFile,
                        "the weapon '" + name + "' plays the sound set '" + weapon.Sound + "', which does not exist");
        }
        for (const auto& [table, include] : mLootIncludes)
            if (!mLootTables.count(include))
                Problem("Data/Loot.xml",
                        "the loot table '" + table + "' includes '" + include + "', which does not exist");
    }

    // ------------------------------------------------------------------ animations

    const AnimSet* FindSet(const std::vector<AnimSet>& sets, const std::string& type) const {
        for (const AnimSet& set : sets)
            if (set.Type == type) return &set;
        return nullptr;
    }

    void CheckAnimations() {
        const bool hollowmere =
            std::any_of(mWorlds.begin(), mWorlds.end(), [](const World& w) { return w.Hollowmere; });
        for (const auto& [figure, sets] : mFigures) {
            const std::string label = "the figure '" + figure + "'";
            std::vector<std::string> types;
            for (const AnimSet& set : sets) types.push_back(set.Type);
            std::vector<std::string> leading;
            for (const char* type : cLeadingTypes)
                if (std::find(types.begin(), types.end(), type) != types.end()) leading.push_back(type);
            if (!std::equal(leading.begin(), leading.end(), types.begin()))
                Problem(cAnimDefsFile, label + " must list Idle, Walk, Attack, Hit and Death first, in that order");
            for (const AnimSet& set : sets) {
                for (const char* facing : cFacings)
                    if (!set.SheetByFacing.count(facing))
                        Problem(cAnimDefsFile, label + " plays " + set.Type + " without an entry for " + facing);
                for (const auto& [facing, sheet] : set.SheetByFacing) {
                    const std::string stem = "SpriteSheets/" + figure + "/" + sheet;
                    if (!Exists(stem + ".png") || !Exists(stem + ".json"))
                        Problem(cAnimDefsFile, label + " names the sprite sheet '" + stem + "', which is missing");
                }
                for (const std::string& sound : set.Sounds)
                    if (!mSoundSets.count(sound))
                        Problem(cAnimDefsFile, label + " plays the sound set '" + sound + "' in " + set.Type +
                                                   ", which " + cSoundSetsFile + " lacks");
                for (int quest : set.Quests) NeedQuest(cAnimDefsFile, label + " in " + set.Type, quest);
                if (set.Type == "Attack" && !set.AttackTagged)
                    Problem(cAnimDefsFile, label + " attacks without an Attack tag in every entry");
            }
            if (hollowmere && figure == "Garrick")
                for (const std::string& type : leading)
                    if (!FindSet(sets, type + "_Suited"))
                        Problem(cAnimDefsFile, label + " lacks " + type + "_Suited for the Hollowmere worlds");
        }
        for (const std::string& name : mPrototypeOrder) {
            const Prototype& proto = mPrototypes[name];
            const auto found = mFigures.find(proto.Visual);
            if (found == mFigures.end()) continue;
            std::vector<std::string> needed;
            if (proto.Tags.count("Door")) needed = {"Open", "Close"};
            if (proto.IsSwitch()) needed = {"TurnOn", "TurnOff"};
            for (const std::string& type : needed)
                if (!FindSet(found->second, type))
                    Problem(cAnimDefsFile, "the figure '" + proto.Visual + "' of '" + name + "' lacks " + type);
            if (IsBoss(proto) && std::none_of(found->second.begin(), found->second.end(),
                                              [](const AnimSet& set) { return set.HasMessageTag; }))
                Problem(cAnimDefsFile, "the figure '" + proto.Visual + "' of the boss '" + name +
                                           "' has no message tags to drive its stages");
        }
        for (const std::string& name : mPrototypeOrder) {
            const Prototype& proto = mPrototypes[name];
            const auto effects = cBossEffects.find(proto.AI);
            if (effects == cBossEffects.end()) continue;
            for (const char* effect : effects->second)
                if (!mFigures.count(effect))
                    Problem(cAnimDefsFile, "no figure '" + std::string(effect) + "', which the behaviour '" + proto.AI +
                                               "' of '" + name + "' shows");
        }
    }

    // ------------------------------------------------------------------ templates and the first scene

    static const Json* Child(const Json& object, const std::string& name) {
        const auto children = object.find("children");
        if (children == object.end() || !children->is_array()) return nullptr;
        for (const Json& child : *children)
            if (child.value("name", "") == name) return &child;
        return nullptr;
    }

    void CheckTemplates() {
        for (const char* needed : {"HUD", "AudioHelper"})
            if (!mPool.count(needed)) Problem(cPoolFile, std::string("no entry '") + needed + "'");
        std::set<std::string> unitTemplates;
        for (const auto& [name, proto] : mPrototypes) unitTemplates.insert(proto.Prefab);
        for (const auto& [name, prefab] : mPool) {
            const std::optional<Json> object = ReadJson(prefab + ".json");
            if (!object) {
                Problem(cPoolFile, "the entry '" + name + "' names '" + prefab + "', which is missing");
                continue;
            }
            if (!unitTemplates.count(name)) continue;
            if (!Child(*object, "Vis"))
                Problem(prefab + ".json", "the unit template '" + name + "' has no child 'Vis'");
            bool circle = false;
            for (const Json& component : object->value("components", Json::array())) {
                if (component.value("type", "") != "CircleCollider2D") continue;
                circle = true;
                const double radius = component.value("fields", Json::object()).value("radius", 0.0);
                if (std::abs(radius - cUnitRadius) > cRadiusTolerance)
                    Problem(prefab + ".json", "the unit template '" + name + "' has a collider of radius " +
                                                  std::to_string(radius) + ", not 0.45");
            }
            if (!circle) Problem(prefab + ".json", "the unit template '" + name + "' has no CircleCollider2D");
        }
        const std::optional<Json> scene = ReadJson(cSceneFile);
        const Json* camera = nullptr;
        if (scene && scene->contains("objects"))
            for (const Json& object : (*scene)["objects"])
                if (object.value("name", "") == "TitleCamera") camera = &object;
        const Json* canvas = camera ? Child(*camera, "Canvas") : nullptr;
        if (!canvas || !Child(*canvas, "Title") || !Child(*canvas, "SubTitle"))
            Problem(cSceneFile, "no title camera 'TitleCamera' with Canvas/Title and Canvas/SubTitle");
    }

    // ------------------------------------------------------------------ requirements, loot, text nuggets, colours

    void NeedQuest(const std::string& file, const std::string& user, int dbid) {
        if (!mQuests.count(dbid))
            Problem(file, user + " names the quest DBID " + std::to_string(dbid) + ", which " + cQuestsFile + " lacks");
    }

    bool IsCollectibleDBID(int dbid) const {
        return std::any_of(mCollectibles.begin(), mCollectibles.end(),
                           [dbid](const auto& entry) { return entry.second == dbid; });
    }

    /// A requirement that names nothing never holds, and so locks what it guards for good.
    void CheckRequirements() {
        std::set<std::string> mapPacks;
        for (const World& world : mWorlds)
            if (const auto pack = world.LoadData.find("MapPack"); pack != world.LoadData.end())
                mapPacks.insert(pack->second);
        // A dialogue line's tags give and finish quests, as an animation's do.
        for (pugi::xpath_node found :
             Xml(cDialogueFile).select_nodes("//Tag[@Type='GrantQuest' or @Type='CompleteQuest']"))
            NeedQuest(cDialogueFile,
                      "the dialogue of '" + std::string(found.node().parent().parent().attribute("Unit").value()) + "'",
                      found.node().attribute("DBID").as_int(-1));
        for (const char* file : cRequiringFiles) {
            for (pugi::xpath_node found :
                 Xml(file).select_nodes("//*[self::Require or self::UnlockRequire or self::InteractRequire]")) {
                const pugi::xml_node node = found.node();
                const std::string type = node.attribute("Type").value();
                const pugi::xml_node owner = node.parent();
                const std::string user =
                    std::string(owner.name()) + " '" +
                    (owner.attribute("Name") ? owner.attribute("Name").value() : owner.attribute("Unit").value()) + "'";
                const int dbid = node.attribute("DBID").as_int(-1);
                if (type == "Collectible") {
                    if (!IsCollectibleDBID(dbid))
                        Problem(file, user + " requires the collectible DBID " + std::to_string(dbid) + ", which " +
                                          cCollectiblesFile + " lacks");
                } else if (type == "HasQuest" || type == "CanStartQuest" || type == "CanCompleteQuest") {
                    NeedQuest(file, user, dbid);
                } else if (type == "CurrentCharacter") {
                    const Prototype* character = Proto(node.attribute("CharacterName").value());
                    if (!character || !character->Tags.count("PlayerCharacter"))
                        Problem(file, user + " requires the character '" + node.attribute("CharacterName").value() +
                                          "', which is no playable character");
                } else if (type == "InMapPack") {
                    if (!mapPacks.count(node.attribute("MapPack").value()))
                        Problem(file, user + " requires the map pack '" + node.attribute("MapPack").value() +
                                          "', which no world is in");
                } else if (type == "ResourceCount") {
                    for (const char* key : {"ResourceName", "Variable"})
                        if (const std::string name = node.attribute(key).value();
                            !name.empty() && !cCountedResources.count(name))
                            Problem(file, user + " counts the resource '" + name + "', which the player has not");
                } else if (type != "PlayerAttackTargetIsTag" && type != "PlayerAttackTargetStunned") {
                    Problem(file, user + " has a requirement of the kind '" + type + "', which does not exist");
                }
            }
        }
    }

    /// What a loot table gives is a resource, a collectible by its kind and DBID, or a prototype dropped as a
    /// pickup; anything else is given as nothing.
    void CheckLoot() {
        std::set<std::string> collectibleTypes;
        for (pugi::xml_node node : Xml(cCollectiblesFile).children("ProtoCollectible"))
            collectibleTypes.insert(node.attribute("Type").value());
        for (pugi::xml_node table : Xml("Data/Loot.xml").children()) {
            const std::string tableName = table.attribute("Name").value();
            for (pugi::xpath_node found : table.select_nodes(".//LootDesc")) {
                const std::string name = found.node().attribute("Name").value();
                const pugi::xml_attribute dbid = found.node().attribute("DBID");
                const bool given = cLootResources.count(name) || (!dbid && Proto(name)) ||
                                   (dbid && collectibleTypes.count(name) && IsCollectibleDBID(dbid.as_int()));
                if (!given)
                    Problem("Data/Loot.xml", "the loot table '" + tableName + "' gives '" + name +
                                                 (dbid ? " " + std::string(dbid.value()) : std::string()) +
                                                 "', which is no resource, collectible or prototype");
            }
        }
    }

    /// The about and legal pages' nuggets name strings as well.
    void CheckTextNuggets() {
        if (!Exists(cTextNuggetsFile)) return;
        for (pugi::xml_node nugget : Xml(cTextNuggetsFile).children())
            for (const char* key : {"LocTitle", "LocText"})
                if (const std::string id = nugget.attribute(key).value(); !id.empty()) NeedString(cTextNuggetsFile, id);
    }

    static bool IsHex(const std::string& text) {
        return (text.size() == 6 || text.size() == 8) &&
               text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    }

    /// Named colours are written in hexadecimal, and a text's colour markup names one of them.
    void CheckColours() {
        std::set<std::string> names;
        for (pugi::xml_node colour : Xml(cColorsFile).children()) {
            const std::string name = colour.attribute("Name").value();
            names.insert(name);
            if (!IsHex(colour.attribute("Hex").value()))
                Problem(cColorsFile, "the colour '" + name + "' is '" + colour.attribute("Hex").value() +
                                         "', which is no hexadecimal colour");
        }
        for (pugi::xml_node world : Xml(cWorldsFile).children("World"))
            if (const pugi::xml_attribute tint = world.attribute("TintColor"); tint && !IsHex(tint.value()))
                Problem(cWorldsFile, "the world '" + std::string(world.attribute("Name").value()) + "' is tinted '" +
                                         tint.value() + "', which is no hexadecimal colour");
        // Markup is written into the tables as text ("&lt;color name='UIEmphasis'&gt;") or as elements.
        const std::regex markup(R"(color name=(?:'|"|&apos;|&quot;)([^'"&]+))");
        for (const auto& [language, ids] : mLanguages) {
            const std::string file = "Languages/" + language + "/StringTable.xml";
            std::ifstream in(mAssets / file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto match = std::sregex_iterator(text.begin(), text.end(), markup); match != std::sregex_iterator();
                 ++match)
                if (!names.count((*match)[1]))
                    Problem(file, "a text is coloured '" + (*match)[1].str() + "', which " + cColorsFile + " lacks");
        }
    }

    // ------------------------------------------------------------------ collectibles, quests, dialogue, fonts

    void CheckCollectiblesAndQuests() {
        std::map<std::string, std::vector<int>> byType;
        // The game finds a collectible by its DBID whatever its kind, so two of any kinds never share one.
        std::map<int, std::string> byDBID;
        for (pugi::xml_node node : Xml(cCollectiblesFile).children("ProtoCollectible")) {
            const std::string name = node.attribute("Name").value();
            const std::string type = node.attribute("Type").value();
            const int dbid = node.attribute("DBID").as_int(-1);
            mCollectibles[name] = dbid;
            if (const auto [held, fresh] = byDBID.emplace(dbid, name); !fresh && dbid >= 0)
                Problem(cCollectiblesFile, "the collectibles '" + held->second + "' and '" + name +
                                               "' share the DBID " + std::to_string(dbid));
            byType[type].push_back(dbid);
            if (type == "CharacterUpgrade" && !cFixedUpgrades.count(dbid))
                Problem(cCollectiblesFile, "the upgrade '" + name + "' has the DBID " + std::to_string(dbid) +
                                               ", which is none of the fixed 420, 421, 425, 428 and 699");
            NeedString(cCollectiblesFile, "Collectible." + name + ".Name");
            NeedString(cCollectiblesFile, "Collectible." + name + ".Details");
        }
        for (auto& [type, ids] : byType) {
            const auto first = cFirstDBID.find(type);
            if (first == cFirstDBID.end()) continue;
            std::sort(ids.begin(), ids.end());
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (ids[i] != first->second + static_cast<int>(i)) {
                    Problem(cCollectiblesFile, "the " + type + " DBIDs have a gap or a repeat at " +
                                                   std::to_string(first->second + static_cast<int>(i)) +
                                                   " (they run on from " + std::to_string(first->second) + ")");
                    break;
                }
        }
        std::set<int> questItems;
        for (pugi::xml_node node : Xml(cQuestsFile).children("ProtoQuest")) {
            const std::string name = node.attribute("Name").value();
            const std::string reward = node.attribute("Reward").value();
            if (!reward.empty() && !mLootTables.count(reward))
                Problem(cQuestsFile,
                        "the quest '" + name + "' rewards the loot table '" + reward + "', which does not exist");
            if (!reward.empty()) mGivenTables.insert(reward);
            NeedString(cQuestsFile, "Quest." + name + ".Name");
            NeedString(cQuestsFile, "Quest." + name + ".Details");
        }
        for (const auto& [file, label, collectible] : mPlacedCollectibleUsers)
            if (!mCollectibles.count(collectible))
                Problem(file,
                        label + " grants the collectible '" + collectible + "', which " + cCollectiblesFile + " lacks");
        const std::set<int> given = GivenLootDBIDs();
        for (const auto& [name, dbid] : mCollectibles)
            if (!mPlacedCollectibles.count(name) && !given.count(dbid))
                Problem(cCollectiblesFile, "the collectible '" + name +
                                               "' is placed in no world and given by no loot, "
                                               "so 100% never comes");
    }

    /// The collectibles that loot gives: those of the tables that something drops, rewards or scatters (a
    /// prototype, a unit of a map, a quest, a broken thing's pieces) and of the tables these include. A table that
    /// nothing gives gives nothing.
    std::set<int> GivenLootDBIDs() {
        std::set<std::string> tables = mGivenTables;
        for (const auto& [name, proto] : mPrototypes)
            if (!proto.LootTable.empty()) tables.insert(proto.LootTable);
        const std::regex scattered(R"re("LootTableName"\s*:\s*"([^"]+)")re");
        std::error_code error;
        for (const auto& file : std::filesystem::recursive_directory_iterator(mAssets / "Prefabs", error)) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto match = std::sregex_iterator(text.begin(), text.end(), scattered);
                 match != std::sregex_iterator(); ++match)
                tables.insert((*match)[1]);
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [table, include] : mLootIncludes)
                if (tables.count(table) && tables.insert(include).second) grew = true;
        }
        std::set<int> dbids;
        for (const std::string& table : tables)
            if (const auto found = mLootDBIDs.find(table); found != mLootDBIDs.end())
                dbids.insert(found->second.begin(), found->second.end());
        return dbids;
    }

    void CheckDialogue() {
        if (!Exists(cDialogueFile)) return;
        for (pugi::xml_node set : Xml(cDialogueFile).children("DialogueSet")) {
            const std::string worldName = set.attribute("World").value();
            const std::string unit = set.attribute("Unit").value();
            const World* world = FindWorld(worldName);
            if (!worldName.empty() && !world)
                Problem(cDialogueFile,
                        "the dialogue of '" + unit + "' is for the world '" + worldName + "', which does not exist");
            // A tap on a unit asks for the set of its prototype's name, not of its own name on the map.
            if (world && std::none_of(world->Level.Objects.begin(), world->Level.Objects.end(),
                                      [&](const MapObject& object) { return object.Property("Proto") == unit; }))
                Problem(cDialogueFile, "the dialogue of '" + unit + "' is for a prototype that no unit of " +
                                           world->MapPath() + " is made from");
            for (pugi::xml_node line : set.children("Dialogue")) {
                NeedString(cDialogueFile, line.attribute("Text").value());
                // The box shows the speaker's text over the line; without one it shows no name.
                if (const std::string speaker = line.attribute("Speaker").value(); !speaker.empty())
                    NeedString(cDialogueFile, speaker);
            }
        }
    }

    void CheckFonts() {
        std::set<std::string> styles;
        for (pugi::xml_node style : Xml(cFontsFile).children("Style")) {
            styles.insert(style.attribute("Name").value());
            for (pugi::xml_node font : style.children("DynamicFont")) {
                const std::string file = font.attribute("FontFile").value();
                if (!Exists(file + ".ttf") && !Exists(file + ".otf"))
                    Problem(cFontsFile, "the style '" + std::string(style.attribute("Name").value()) +
                                            "' draws with the font '" + file + "', which is missing");
            }
        }
        for (const char* needed : cFontStyles)
            if (!styles.count(needed)) Problem(cFontsFile, std::string("no style '") + needed + "'");
    }

    // ------------------------------------------------------------------ pictures of the atlases

    /// Every frame name of the laid-out atlases; each atlas is a frame list beside its picture.
    std::set<std::string> AtlasFrames() {
        std::set<std::string> frames;
        const std::filesystem::path folder = mAssets / "Atlases";
        if (!std::filesystem::is_directory(folder)) return frames;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() != ".json" || file.ends_with("Info.json")) continue;
            const std::optional<Json> atlas = ReadJson("Atlases/" + file);
            if (!atlas || !atlas->contains("frames")) continue;
            for (const auto& [name, frame] : (*atlas)["frames"].items()) frames.insert(name);
        }
        return frames;
    }

    /// The character picker, the play page's buttons and the satchel show these by the names the data gives; a
    /// missing one is drawn as a blank square.
    void CheckPictures() {
        const std::set<std::string> frames = AtlasFrames();
        if (frames.empty()) return;
        const auto need = [&](const std::string& file, const std::string& user, const std::string& picture) {
            if (!frames.count(picture))
                Problem(file, user + " shows the picture '" + picture + "', which no atlas holds");
        };
        std::map<std::string, std::string> iconOverrides;
        for (pugi::xml_node node : Xml(cWeaponsFile).children("ProtoWeapon"))
            iconOverrides[node.attribute("Name").value()] = node.attribute("IconOverride").value();
        for (const std::string& name : mPrototypeOrder) {
            const Prototype& proto = mPrototypes[name];
            const std::string label = "the character '" + name + "'";
            // The play page's character button shows the head of whoever the player is, riders included.
            if (proto.AI == "Player") need(cUnitsFile, label, name + "_Icon_Head.png");
            if (!proto.Tags.count("PlayerCharacter")) continue;
            for (const char* picture : {"_Icon_Full.png", "_Icon_White.png"}) need(cUnitsFile, label, name + picture);
            if (!proto.Weapon.empty() && iconOverrides[proto.Weapon].empty())
                need(cUnitsFile, label, name + "_Icon_Weapon.png");
            for (const char* text : {".Name", ".Class", ".Weapon", ".Upgrade", ".Locked.Details"})
                NeedString(cUnitsFile, name + text);
        }
        for (pugi::xml_node node : Xml(cQuestsFile).children("ProtoQuest")) {
            const std::string icon = node.attribute("Icon").value();
            if (!icon.empty())
                need(cQuestsFile, "the quest '" + std::string(node.attribute("Name").value()) + "'", icon);
        }
    }

    std::filesystem::path mAssets;
    std::vector<std::string> mProblems;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> mDocuments;
    std::map<std::string, Prototype> mPrototypes;
    std::set<std::string> mLibraryEnemies;
    std::vector<std::string> mPrototypeOrder;
    std::set<std::string> mAllTags;
    std::map<std::string, Weapon> mWeapons;
    std::set<std::string> mLootTables;
    std::map<std::string, std::set<int>> mLootDBIDs;
    std::set<std::string> mGivenTables;
    std::vector<std::pair<std::string, std::string>> mLootIncludes;
    std::map<std::string, std::string> mPool;
    std::set<std::string> mSoundSets;
    std::map<std::string, std::set<std::string>> mLanguages;
    std::map<std::string, std::vector<AnimSet>> mFigures;
    std::vector<World> mWorlds;
    std::string mDefaultWorld;
    std::map<std::string, int> mCollectibles;
    std::set<std::string> mPlacedCollectibles;
    std::vector<std::tuple<std::string, std::string, std::string>> mPlacedCollectibleUsers;
    std::set<int> mQuests;
};

}  // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& assets) {
    return Checker(assets).Run();
}

}  // namespace content_tests
