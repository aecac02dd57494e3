// The content check's reading of the data: prototypes, weapons, loot, quests, templates, sounds, strings,
// figures, worlds and their maps.
#include "content/ContentChecker.h"

#include <filesystem>
#include <string_view>

namespace content_tests::check {

namespace {

// Objects on a map are placed and sized in pixels, and ReadMap divides by this to get tiles. The
// division is whole-numbered, so an x of 96 and one of 100 both give tile 3.
constexpr int cTilePixels = 32;
/// Room objects smaller than this are not rooms to the map reader.
constexpr int cMinRoomPixels = 64;
/// What a shot of a weapon without an ImpactFX shows where it hits.
constexpr std::string_view cDefaultImpactFX = "RockImpact";

}  // namespace

// Fills the tables that the Check methods look names and DBIDs up in, so it has to run before
// them. Most entries are keyed by name, and a later entry of the same name replaces the earlier
// one.
void ContentChecker::ReadCatalogues() {
    std::error_code error;
    for (pugi::xml_node node : Xml(cUnitsFile).children("ProtoUnit")) {
        Prototype proto;
        proto.Name = node.attribute("Name").value();
        proto.Prefab = node.attribute("Prefab").value();
        proto.Visual = node.attribute("Visual").value();
        // A prototype that names no Visual uses the figure of its own name. Filling it in here
        // lets CheckSounds look up mFigures by Visual without a second case.
        if (proto.Visual.empty()) proto.Visual = proto.Name;
        proto.AI = node.attribute("AI").value();
        proto.Weapon = node.attribute("Weapon").value();
        proto.LootTable = node.attribute("LootTable").value();
        proto.EmitUnit = node.attribute("EmitUnit").value();
        proto.KeycardUnlockable = node.attribute("KeycardUnlockable").as_bool();
        for (pugi::xml_node tag : node.children("Tag")) {
            // A tag marked Remove counts neither as the prototype's nor as a known tag in
            // mAllTags.
            if (tag.attribute("Remove").as_bool()) continue;
            proto.Tags.insert(tag.attribute("Name").value());
            mAllTags.insert(tag.attribute("Name").value());
        }
        for (pugi::xml_node alternate : node.children("AlternateWeapon"))
            proto.AlternateWeapons.push_back(alternate.attribute("Name").value());
        // This has to be asked before the insertion below, after which the name would always be
        // found. The later definition then replaces the earlier one.
        if (mPrototypes.count(proto.Name)) Problem(cUnitsFile, "the prototype '" + proto.Name + "' is defined twice");
        mPrototypeOrder.push_back(proto.Name);
        // std::move is only a cast, so the key is still read from an intact Name before the
        // assignment takes proto's contents.
        mPrototypes[proto.Name] = std::move(proto);
    }
    // The values go in by position, so their order has to follow the members of the weapon type.
    for (pugi::xml_node node : Xml(cWeaponsFile).children("ProtoWeapon"))
        mWeapons[node.attribute("Name").value()] = {
            node.attribute("Prefab").value(), node.attribute("AmmoResource").value(), node.attribute("Sound").value(),
            node.attribute("Visual").value(), node.attribute("IconOverride").value(),
            // A weapon that names no impact shows the rock's; one that names an empty impact shows none.
            node.attribute("ImpactFX") ? node.attribute("ImpactFX").value() : std::string(cDefaultImpactFX)};
    for (pugi::xml_node node : Xml(cLootFile).children()) {
        mLootTables.insert(node.attribute("Name").value());
        for (pugi::xpath_node desc : node.select_nodes(cLootResultsWithDBID))
            mLootDBIDs[node.attribute("Name").value()].insert(desc.node().attribute("DBID").as_int());
        // The leading dot keeps the search inside this table; a bare "//Include" would find those
        // of the whole file. Each pair runs from the including table to the included one, the
        // direction CheckLoot follows.
        for (pugi::xpath_node include : node.select_nodes(".//Include"))
            mLootIncludes.emplace_back(node.attribute("Name").value(), include.node().attribute("LootTable").value());
    }
    for (pugi::xml_node node : Xml(cQuestsFile).children("ProtoQuest"))
        mQuests.insert(node.attribute("DBID").as_int(-1));
    // The prefab path is kept without its extension; CheckTemplates adds ".json" when it reads the
    // file.
    for (pugi::xml_node node : Xml(cPoolFile).children("Entry"))
        mPool[node.attribute("Name").value()] = node.attribute("Prefab").value();
    for (pugi::xml_node node : Xml(cSoundSetsFile).children("SoundSet")) {
        const std::string name = node.attribute("Name").value();
        mSoundSets.insert(name);
        for (pugi::xml_node sound : node.children("Sound")) {
            // Clips are named without an extension, and either format will do: "WatchHouse/Clang"
            // is satisfied by Sounds/WatchHouse/Clang.ogg or by the .wav beside it.
            const std::string clip = "Sounds/" + std::string(sound.attribute("Name").value());
            if (!Exists(clip + ".ogg") && !Exists(clip + ".wav"))
                Problem(cSoundSetsFile, "the sound set '" + name + "' plays '" + clip + "', which is missing");
        }
    }
    // With the error code passed in, an absent folder gives an empty walk rather than an
    // exception, and the test for an empty mLanguages then reports it.
    for (const auto& folder : std::filesystem::directory_iterator(mAssets / "Languages", error)) {
        const std::string language = folder.path().filename().string();
        const std::string file = "Languages/" + language + "/StringTable.xml";
        // The entry is made even if no string is read into it, so a language with an empty table
        // is still compared and gets a line for each string another one has.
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
        // The sets are kept in the order of the file. Two figure elements of one name add to the
        // same list.
        auto& sets = mFigures[node.attribute("Name").value()];
        for (pugi::xml_node setNode : node.children()) {
            AnimSet set;
            set.Type = setNode.attribute("Type").value();
            for (pugi::xml_node entry : setNode.children("Anim")) {
                const std::string facing = entry.attribute("Facing").value();
                // An entry without a facing is filed under "NONE". Of two entries with the same
                // facing, the later sheet is kept.
                set.SheetByFacing[facing.empty() ? "NONE" : facing] = entry.attribute("SpriteSheet").value();
                // These two are for a single entry and start afresh with each; the flags on the
                // set gather them up below.
                bool tagged = false, sounds = false;
                for (pugi::xml_node tag : entry.children("Tag")) {
                    const std::string type = tag.attribute("Type").value();
                    tagged = tagged || type == "Attack";
                    sounds = sounds || type == "Sound";
                    // One such tag anywhere in the set is enough, unlike the two flags below,
                    // which need a tag in each entry.
                    set.HasMessageTag = set.HasMessageTag || type == "ProcessMessage";
                    if (type == "Sound") set.Sounds.insert(tag.attribute("Name").value());
                    if (type == "GrantQuest" || type == "CompleteQuest")
                        set.Quests.insert(tag.attribute("DBID").as_int(-1));
                }
                // Joined only after all tags of the entry are read. If the DOWN entry has a Sound
                // tag and the UP entry has none, EveryEntrySounds turns false and stays so, which
                // CheckSounds reports for a player character's Attack sets.
                set.AttackTagged = set.AttackTagged && tagged;
                set.EveryEntrySounds = set.EveryEntrySounds && sounds;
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
        // A world without a SpecialMapType reads as an empty name and so counts as walked. The
        // string_view makes this a comparison of text rather than of pointers.
        world.Walked = std::string_view(node.child("SpecialMapType").attribute("Name").value()) != "VanChase";
        world.SpecialMapType = node.child("SpecialMapType").attribute("Name").value();
        // All attributes are kept under their own names; CheckRequirements reads "MapPack" from
        // here and CheckSounds reads "Dungeon".
        for (pugi::xml_attribute value : node.child("LoadData").attributes())
            world.LoadData[value.name()] = value.value();
        mWorlds.push_back(std::move(world));
    }
    // Taken by reference, since ReadMap writes the level into the world in the list.
    for (World& world : mWorlds) ReadMap(world);
}

// Reads a world's map and tile set into world.Level. If either file is not there it reports that
// and returns before Read is set, leaving the level unfilled.
void ContentChecker::ReadMap(World& world) {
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
    // Index 0 is the empty cell and stays passable, as does a tile the set does not list. Three
    // listed tiles give four entries, 0 to 3.
    map.Passable.assign(properties.size() + 1, true);
    for (const auto& [key, flags] : properties.items()) {
        // The tile set counts its tiles from 0, while a map's cells count from 1 to keep 0 for
        // empty: key "2" fills entry 3. A listed tile without the Passable flag blocks.
        const std::size_t gid = std::stoul(key) + 1;
        if (gid < map.Passable.size()) map.Passable[gid] = flags.value("Passable", false);
    }
    for (const Json& layer : (*level)["layers"]) {
        if (layer.value("type", "") == "tilelayer") {
            // The cells lie row after row, so tile (x, y) is at y * Width + x, with y counted from
            // the top.
            map.TileLayers.push_back(layer["data"].get<std::vector<int>>());
            continue;
        }
        const bool rooms = layer.value("name", "") == "Rooms";
        for (const Json& object : layer["objects"]) {
            const int x = object.value("x", 0) / cTilePixels;
            const int y = object.value("y", 0) / cTilePixels;
            // An empty object, not null, is the default, because value() on anything but an object
            // throws.
            const Json props = object.value("properties", Json::object());
            if (rooms) {
                // Measured in pixels before the division: a width of 63 is passed over, while 64
                // makes a room two tiles wide.
                if (object.value("width", 0) < cMinRoomPixels || object.value("height", 0) < cMinRoomPixels) continue;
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
                // Objects without a type are left out. The values go in by position, and x and y
                // are tiles by now.
                map.Objects.push_back({object.value("type", ""), object.value("name", ""), x, y, props});
            }
        }
    }
}

}  // namespace content_tests::check
