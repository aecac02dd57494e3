#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace content_tests::check {

using Json = nlohmann::json;

inline const std::string cUnitsFile = "Data/ProtoUnits.xml";
inline const std::string cWeaponsFile = "Data/ProtoWeapons.xml";
inline const std::string cCollectiblesFile = "Data/ProtoCollectibles.xml";
inline const std::string cQuestsFile = "Data/ProtoQuests.xml";
inline const std::string cAnimDefsFile = "Data/AnimDefs.xml";
inline const std::string cPoolFile = "Data/PrefabPool.xml";
inline const std::string cWorldsFile = "Data/Worlds.xml";
inline const std::string cDialogueFile = "Data/Dialogue.xml";
inline const std::string cFontsFile = "Data/Fonts.xml";
inline const std::string cSceneFile = "Scenes/Start.json";
inline const std::string cSoundSetsFile = "Data/SoundSets.xml";
inline const std::string cColorsFile = "Data/ColorNames.xml";
inline const std::string cTextNuggetsFile = "Data/TextNuggets.xml";
inline const std::string cLootFile = "Data/Loot.xml";
/// A loot table's results, at any depth: the game reads a `Result` element as a `LootDesc`.
inline constexpr const char* cLootResults = ".//*[self::LootDesc or self::Result]";
inline constexpr const char* cLootResultsWithDBID = ".//*[self::LootDesc or self::Result][@DBID]";
/// The data files whose requirements (Require, UnlockRequire, InteractRequire) name collectibles, quests,
/// characters, map packs and resources.
inline const std::array<const char*, 4> cRequiringFiles{"Data/ProtoUnits.xml", "Data/ProtoWeapons.xml",
                                                        "Data/ProtoQuests.xml", "Data/Dialogue.xml"};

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
    /// A boss whose own unit opens its encounter and is gone (or lies beaten) once the fight is won: the squad's
    /// director, the highwayman, the alchemist and the chapel's thing.
    bool LeadsBossFight() const {
        return AI == "BossGuardBrain" || AI == "BossGunman" || AI == "BossScientist" || AI == "BossTentacles";
    }
};

struct Weapon {
    std::string Prefab, Ammo, Sound, Visual, IconOverride, ImpactFX;
};

struct AnimSet {
    std::string Type;
    std::map<std::string, std::string> SheetByFacing;
    bool AttackTagged = true;
    bool EveryEntrySounds = true;  // each entry plays a sound set
    bool HasMessageTag = false;
    std::set<std::string> Sounds;
    std::set<int> Quests;  // given or finished by its tags
};

/// A placed object of a map, in whole tiles from the map's top left.
// Tiles are counted as the map tools and docs/adding-content.md count them, and as the map file stores them:
// columns from the left, rows from the top. The game's own tile positions count rows from the bottom.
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

std::vector<std::string> Split(const std::string& text);

/// Reads a laid-out assets folder and gathers every problem of its content, one topic after another; each
/// topic's rules are in a source file of their own.
class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path assets) : mAssets(std::move(assets)) {}
    std::vector<std::string> Run();

private:
    void Problem(const std::string& file, const std::string& text) { mProblems.push_back(file + ": " + text); }
    bool Exists(const std::string& relative) const { return std::filesystem::is_regular_file(mAssets / relative); }

    // Reading files and names, shared by every topic (ContentCheck.cpp).
    pugi::xml_node Xml(const std::string& file);
    std::optional<Json> ReadJson(const std::string& file);
    void NeedString(const std::string& user, const std::string& id);
    const Prototype* Proto(const std::string& name) const;

    // Reading the data (ContentCheckReading.cpp).
    void ReadCatalogues();
    void ReadMap(World& world);

    // Worlds and maps (ContentCheckWorlds.cpp).
    bool Passable(const Map& map, int x, int y) const;
    static const Room* RoomAt(const Map& map, int x, int y);
    const World* FindWorld(const std::string& name) const;
    void CheckWorlds();
    /// The theater needs its film, and the cinematic a whole number of seconds, a dialogue and a map to go on to
    /// that exist: without them the scene never ends, or ends nowhere.
    void CheckSceneWorld(const World& world);
    /// A way to another map, "<world>.<entry>" (or the world alone where the entry may be left out): the world and
    /// its entry must exist. Returns the world when it does.
    const World* NeedWay(const std::string& file, const std::string& label, const std::string& leadsTo,
                         bool entryNeeded);
    void CheckMap(const World& world);
    /// A boss by its behaviour, or by the "Boss" tag, save the library's enemies: those fall like any other.
    bool IsBoss(const Prototype& proto) const;
    /// The prototypes placed in a room with the library's encounter: its enemies, which must fall when beaten.
    void NoteLibraryEnemies(const Map& map);
    /// Every passable border tile is an entrance: it must lead on, two passable tiles deep, into another room, or be
    /// a way out to another map.
    void CheckBorders(const World& world, const Room& room, const std::string& name);
    void CheckObject(const World& world, const MapObject& object, const std::set<std::string>& names,
                     const std::set<std::string>& points);

    // Prototypes and weapons (ContentCheckPrototypes.cpp).
    void CheckPrototypes();

    // Figures (ContentCheckAnimations.cpp).
    const AnimSet* FindSet(const std::vector<AnimSet>& sets, const std::string& type) const;
    void CheckAnimations();
    /// Why the game drops a tag of an animation or a dialogue line when it reads it, if it does.
    static std::optional<std::string> DroppedTag(const pugi::xml_node& tag);
    /// The tags of every animation and dialogue line are kept when the game reads them.
    void CheckTags();

    // Templates and the first scene (ContentCheckTemplates.cpp).
    static const Json* Child(const Json& object, const std::string& name);
    void CheckTemplates();

    // Requirements, loot, text nuggets and colours (ContentCheckRequirements.cpp).
    void NeedQuest(const std::string& file, const std::string& user, int dbid);
    bool IsCollectibleDBID(int dbid) const;
    /// A requirement that names nothing never holds, and so locks what it guards for good.
    void CheckRequirements();
    /// What a loot table gives is a resource, a collectible by its kind and DBID, or a prototype dropped as a
    /// pickup (carrying the collectible of its DBID, when it has one); anything else is given as nothing.
    void CheckLoot();
    /// The about and legal pages' nuggets name strings as well.
    void CheckTextNuggets();
    static bool IsHex(const std::string& text);
    /// Named colours are written in hexadecimal, and a text's colour markup names one of them.
    void CheckColours();

    // Collectibles, quests, dialogue, fonts and pictures (ContentCheckCollectibles.cpp).
    void CheckCollectiblesAndQuests();
    /// The collectibles that loot gives: those of the tables that something drops, rewards or scatters (a
    /// prototype, a unit of a map, a quest, a broken thing's pieces) and of the tables these include. A table that
    /// nothing gives gives nothing.
    std::set<int> GivenLootDBIDs();
    void CheckDialogue();
    void CheckFonts();
    /// Every frame name of the laid-out atlases; each atlas is a frame list beside its picture.
    std::set<std::string> AtlasFrames();
    /// The character picker, the play page's buttons and the satchel show these by the names the data gives; a
    /// missing one is drawn as a blank square.
    void CheckPictures();

    // Sounds and tunes (ContentCheckSounds.cpp).
    /// The sound sets the game plays by name, the pickups' sounds and the town's and dungeons' tunes.
    void CheckSounds();

    // What has been read, and the problems found.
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

}  // namespace content_tests::check
