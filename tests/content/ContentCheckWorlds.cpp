// The content check's rules for worlds and their maps: rooms, borders, ways between maps and placed units.
#include "content/ContentChecker.h"

#include <algorithm>
#include <array>

namespace content_tests::check {

namespace {

/// Map properties that name another unit of the same map.
const std::array<const char*, 2> cUnitReferences{"BottomLeft_Tentacle", "BottomRight_Tentacle"};

/// A tile as an author finds it in the map tools: column from the left, row from the top.
std::string TileText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

// A tile is passable only when no layer blocks it. Anything outside the map counts as blocked, so
// callers may ask about neighbours beyond the edge without testing the range first. A tile that is
// empty in all layers is passable.
bool ContentChecker::Passable(const Map& map, int x, int y) const {
    if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
    for (const auto& layer : map.TileLayers) {
        // Layers are stored row by row: on a map 20 wide, the tile (3, 2) has the index 2 * 20 + 3
        // = 43. A layer too short to hold the index reads as 0, an empty cell.
        const std::size_t index = static_cast<std::size_t>(y * map.Width + x);
        const int gid = index < layer.size() ? layer[index] : 0;
        // The size test must come before the lookup, and it makes a tile number beyond the
        // passability table block the way.
        if (gid > 0 && (static_cast<std::size_t>(gid) >= map.Passable.size() || !map.Passable[gid])) return false;
    }
    return true;
}

// The first room in map order wins if rooms overlap. The pointer goes into map.Rooms, and callers
// compare it by address to tell whether two tiles share a room, so pass the map itself and not a
// copy. Null means the tile lies in no room.
const Room* ContentChecker::RoomAt(const Map& map, int x, int y) {
    for (const Room& room : map.Rooms)
        if (room.Contains(x, y)) return &room;
    return nullptr;
}

const World* ContentChecker::FindWorld(const std::string& name) const {
    for (const World& world : mWorlds)
        if (world.Name == name) return &world;
    return nullptr;
}

// Runs the checks world by world. CheckMap also collects the library enemies that IsBoss reads, so
// IsBoss gives its final answer only after this loop has ended.
void ContentChecker::CheckWorlds() {
    if (mWorlds.empty()) Problem(cWorldsFile, "no world");
    if (mDefaultWorld.empty())
        Problem(cWorldsFile, "no default world: a new game, and a player who dies before saving, have nowhere to go");
    else if (!FindWorld(mDefaultWorld))
        Problem(cWorldsFile, "the default world '" + mDefaultWorld + "' does not exist");
    for (World& world : mWorlds) {
        if (world.Name.find_first_of("_ ") != std::string::npos)
            Problem(cWorldsFile, "the world name '" + world.Name + "' has an underscore or a blank");
        NeedString(cWorldsFile, "World." + world.Name);
        if (!world.Music.empty() && !mSoundSets.count(world.Music))
            Problem(cWorldsFile,
                    "the world '" + world.Name + "' plays the sound set '" + world.Music + "', which does not exist");
        // The count test comes first because operator[] would otherwise add an empty entry to
        // LoadData, and later checks would take the key as given.
        if (world.LoadData.count("Dungeon") && world.LoadData["Dungeon"] == "true")
            NeedString(cWorldsFile, "Dungeon." + world.Name);
        const std::string label = "the world '" + world.Name + "'";
        // A cinematic's LeadsTo is left to CheckSceneWorld, which accepts a bare world name only.
        // Other worlds may name an entry as well, which NeedWay takes apart.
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

void ContentChecker::CheckSceneWorld(const World& world) {
    // Keeps a missing key (nullopt) apart from a key with an empty value. An empty Time is a
    // problem below, while no Time at all is accepted.
    auto value = [&world](const std::string& key) -> std::optional<std::string> {
        const auto found = world.LoadData.find(key);
        if (found == world.LoadData.end()) return std::nullopt;
        return found->second;
    };
    const std::string label = "the world '" + world.Name + "'";
    if (world.SpecialMapType == "Theater") {
        // Here a missing and an empty VideoName mean the same, so both become the empty string.
        const std::string film = value("VideoName").value_or("");
        if (film.empty())
            Problem(cWorldsFile, label + " is a theater without a VideoName");
        else if (!Exists("Video/" + film + ".ogv"))
            Problem(cWorldsFile, label + " shows the film 'Video/" + film + ".ogv', which is missing");
    }
    if (world.SpecialMapType != "Cinematic") return;
    // "90" passes, while "12.5", "-3" and "" are reported. The separate test for empty is needed
    // because the search finds no wrong character in an empty string.
    if (const auto time = value("Time");
        time && (time->empty() || time->find_first_not_of("0123456789") != std::string::npos))
        Problem(cWorldsFile, label + " lasts '" + *time + "', which is no whole number of seconds");
    // The whole value is looked up without splitting at a dot, so a target in the form
    // "World.Entry" has to match a world's full name to pass.
    if (const auto next = value("LeadsTo"); next && !FindWorld(*next))
        Problem(cWorldsFile, label + " leads to '" + *next + "', which is no world");
    if (const auto dialogue = value("Dialogue")) {
        bool found = false;
        // Only sets without a world of their own count. pugixml gives an empty value for a missing
        // attribute, so leaving World out and leaving it empty are the same.
        for (pugi::xml_node set : Xml(cDialogueFile).children("DialogueSet"))
            found = found ||
                    (std::string(set.attribute("World").value()).empty() && set.attribute("Unit").value() == *dialogue);
        if (!found)
            Problem(cWorldsFile, label + " shows the dialogue '" + *dialogue + "', which no set of no world has");
    }
}

// Checks a target written as "World" or "World.Entry"; entryNeeded refuses the short form. The
// result is null only when the target is refused outright. If just the entry is missing, that is
// reported and the world is still returned, so the caller can go on checking it.
const World* ContentChecker::NeedWay(const std::string& file, const std::string& label, const std::string& leadsTo,
                                     bool entryNeeded) {
    // "Cave.East" splits into the world "Cave" and the entry "East". Without a dot the position is
    // npos, and substr then yields the whole text as the world name.
    const std::size_t dot = leadsTo.find('.');
    const World* target = FindWorld(leadsTo.substr(0, dot));
    if ((dot == std::string::npos && entryNeeded) || !target) {
        Problem(file, label + " leads to '" + leadsTo + "', which names no world");
        return nullptr;
    }
    if (dot == std::string::npos) return target;
    const std::string entry = leadsTo.substr(dot + 1);
    const auto& objects = target->Level.Objects;
    // The entry can be looked up only in a map that has been read; for a world without one,
    // nothing is reported about the entry.
    if (target->Level.Read && !std::any_of(objects.begin(), objects.end(), [&](const MapObject& other) {
            return other.Type == "Entry" && other.Name == entry;
        }))
        Problem(file, label + " leads to the entry '" + entry + "', which " + target->MapPath() + " lacks");
    return target;
}

void ContentChecker::CheckMap(const World& world) {
    const Map& map = world.Level;
    const std::string file = world.MapPath();
    if (map.Rooms.empty()) Problem(file, "no room");
    if (std::none_of(map.Objects.begin(), map.Objects.end(), [](const MapObject& o) { return o.Type == "Start"; }))
        Problem(file, "no Start: a world loaded without an entry has nowhere to put the player");
    std::set<std::string> names, points, entries;
    // The names are gathered before any object is checked, because an object may refer to one that
    // comes later in the map.
    for (const MapObject& object : map.Objects) {
        if (object.Type == "Point") points.insert(object.Name);
        if (object.Type == "Entry") entries.insert(object.Name);
        if (object.Type == "Unit" || object.Type == "Door") names.insert(object.Name);
    }
    // Rooms are numbered from 0 by their position in the map, so reordering them changes which
    // pictures they need. The first room of "Cave" needs Worlds/Cave/Room_0.png and
    // WorldMaps/Cave,Room_0.png.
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

// A boss AI always makes a boss. The tag "Boss" alone does not if the prototype was noted by
// NoteLibraryEnemies, so the maps must be checked before this is asked.
bool ContentChecker::IsBoss(const Prototype& proto) const {
    return proto.HasBossAI() || (proto.Tags.count("Boss") && !mLibraryEnemies.count(proto.Name));
}

// Finds each unit with the AI "BossLibrary" and notes the enemy prototypes placed in its room.
// They are kept by prototype name, so the exception holds for that prototype wherever it is
// placed.
void ContentChecker::NoteLibraryEnemies(const Map& map) {
    for (const MapObject& keeper : map.Objects) {
        const Prototype* proto = keeper.Type == "Unit" ? Proto(keeper.Property("Proto")) : nullptr;
        const Room* room = proto && proto->AI == "BossLibrary" ? RoomAt(map, keeper.X, keeper.Y) : nullptr;
        // Without this, a keeper outside all rooms would have a null room, which would match each
        // enemy that also stands outside the rooms.
        if (!room) continue;
        for (const MapObject& object : map.Objects) {
            const Prototype* enemy = object.Type == "Unit" ? Proto(object.Property("Proto")) : nullptr;
            if (enemy && enemy->Tags.count("EnemyCharacter") && RoomAt(map, object.X, object.Y) == room)
                mLibraryEnemies.insert(enemy->Name);
        }
    }
}

void ContentChecker::CheckBorders(const World& world, const Room& room, const std::string& name) {
    const Map& map = world.Level;
    for (int y = room.Y; y < room.Y + room.Height; ++y) {
        for (int x = room.X; x < room.X + room.Width; ++x) {
            // A room with X 10 and Width 5 covers the columns 10 to 14, so its border columns are
            // 10 and 14, hence the - 1.
            const bool border =
                x == room.X || y == room.Y || x == room.X + room.Width - 1 || y == room.Y + room.Height - 1;
            if (!border || !Passable(map, x, y)) continue;
            // An Entry on this very tile that leads somewhere justifies the opening by itself,
            // with no neighbouring room needed.
            const bool wayOut = std::any_of(map.Objects.begin(), map.Objects.end(), [&](const MapObject& object) {
                return object.Type == "Entry" && object.X == x && object.Y == y && !object.Property("LeadsTo").empty();
            });
            bool leads = wayOut;
            // Looks straight out in the four directions, never diagonally. A corner tile has two
            // ways outward, and one good way is enough.
            for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                if (room.Contains(x + dx, y + dy)) continue;
                const Room* next = RoomAt(map, x + dx, y + dy);
                // For a right border at x = 14, the tile at 15 must be passable and in another
                // room, and the tile at 16 must be passable and in some room too. One open tile
                // followed by a wall is therefore not enough.
                leads = leads || (next && next != &room && Passable(map, x + dx, y + dy) &&
                                  Passable(map, x + 2 * dx, y + 2 * dy) && RoomAt(map, x + 2 * dx, y + 2 * dy));
            }
            if (!leads)
                Problem(world.MapPath(), name + " has a passable border tile at " + TileText(x, y) +
                                             " that leads nowhere: wall it or open two tiles beyond it");
        }
    }
}

void ContentChecker::CheckObject(const World& world, const MapObject& object, const std::set<std::string>& names,
                                 const std::set<std::string>& points) {
    const Map& map = world.Level;
    const std::string file = world.MapPath();
    const std::string label = object.Type + " '" + object.Name + "'";
    // Rows count from the top here, so on a map 40 high this is the tile (0, 39). The test stands
    // before the tests by type, so it holds for Points too.
    if (object.X == 0 && object.Y == map.Height - 1)
        Problem(file, label + " stands on the bottom left tile " + TileText(object.X, object.Y) +
                          ", the game's (0, 0), which it reads as left out");
    // Points are exempt. An object placed outside the map is caught here as well, since Passable
    // refuses such tiles.
    if (object.Type != "Point" && !Passable(map, object.X, object.Y))
        Problem(file, label + " stands on a tile nobody can walk onto");
    if (object.Type == "Entry" && !object.Property("LeadsTo").empty()) {
        const World* target = NeedWay(file, label, object.Property("LeadsTo"), true);
        // The title belongs to the world being entered, so the string is looked up under the
        // target's name and not under this world's.
        if (target && object.Property("ShowChapterTitle") != "" && object.Property("ShowChapterTitle") != "0")
            NeedString(file, "Dungeon." + target->Name);
    }
    // From here on only units and doors are checked.
    if (object.Type != "Unit" && object.Type != "Door") return;
    // A pool or pipe takes the player to another map; a bike ramp lands beside another unit of its own map.
    const Prototype* leader = Proto(object.Property("Proto"));
    const std::string leadsTo = object.Property("LeadsTo");
    // An unknown prototype leaves leader null, so its LeadsTo is checked as a way to a world; the
    // prototype itself is reported further down.
    if (!leadsTo.empty() && leader && leader->AI == "BikeRamp") {
        if (!names.count(leadsTo)) Problem(file, label + " leads to the unit '" + leadsTo + "', which the map lacks");
    } else if (!leadsTo.empty()) {
        NeedWay(file, label, leadsTo, false);
    }
    for (const char* key : cUnitReferences)
        if (const std::string unit = object.Property(key); !unit.empty() && !names.count(unit))
            Problem(file, label + " names the unit '" + unit + "' as its " + key + ", which the map lacks");
    const Prototype* proto = Proto(object.Property("Proto"));
    if (!proto) {
        Problem(file, label + " is of the prototype '" + object.Property("Proto") + "', which does not exist");
        // The checks below are skipped for an unknown prototype, so its collectible and loot table
        // are not noted either.
        return;
    }
    if (const std::string collectible = object.Property("Collectible"); !collectible.empty()) {
        // The collectible is only recorded here, not looked up. The set tells which ones are
        // placed, and the list keeps each placement with its file and label.
        mPlacedCollectibles.insert(collectible);
        mPlacedCollectibleUsers.emplace_back(file, label, collectible);
    }
    // A passage may play sounds of its own going in and coming out.
    for (const char* key : {"EnterSound", "ArrivalSound"})
        if (const std::string sound = object.Property(key); !sound.empty() && !mSoundSets.count(sound))
            Problem(file, label + " plays the sound set '" + sound + "' as its " + key + ", which does not exist");
    if (const std::string loot = object.Property("LootTableOverride"); !loot.empty()) mGivenTables.insert(loot);
    if (const std::string loot = object.Property("LootTableOverride"); !loot.empty() && !mLootTables.count(loot))
        Problem(file, label + " drops the loot table '" + loot + "', which does not exist");
    // Index -1 stands for the plain key "PatrolPoint", and 0 to 9 for "PatrolPoint0" to
    // "PatrolPoint9". Gaps between the numbers are allowed, as empty values are passed over.
    for (int index = -1; index < 10; ++index) {
        const std::string point = object.Property(index < 0 ? "PatrolPoint" : "PatrolPoint" + std::to_string(index));
        if (!point.empty() && !points.count(point))
            Problem(file, label + " patrols to the point '" + point + "', which the map lacks");
    }
    // Null for an object outside all rooms, in which case the encounter rules below do not apply.
    const Room* room = RoomAt(map, object.X, object.Y);
    if (object.Type == "Door" && room && room->Encounter && object.Property("Locked") == "true")
        Problem(file, label + " is a locked door of an encounter room, which opens only its own doors");
    if (!proto->IsSwitch()) return;
    if (proto->AI == "PressurePlate" && object.Property("TriggerMessage").empty())
        Problem(file, label + " is a plate without a TriggerMessage");
    // One switch may name several targets, and each is checked on its own. If several units or
    // doors share a name, the first in the map is the one examined.
    for (const std::string& target : Split(object.Property("TriggerUnit"))) {
        const auto found = std::find_if(map.Objects.begin(), map.Objects.end(), [&](const MapObject& other) {
            return (other.Type == "Unit" || other.Type == "Door") && other.Name == target;
        });
        if (!names.count(target) || found == map.Objects.end()) {
            Problem(file, label + " triggers the unit '" + target + "', which the map lacks");
            continue;
        }
        // The prototype's tag decides what a door is here, not the object's type, so a Unit with a
        // door prototype must be Locked too. A target with an unknown prototype is passed over, as
        // its own CheckObject call reports it.
        const Prototype* targetProto = Proto(found->Property("Proto"));
        if (targetProto && targetProto->Tags.count("Door") && found->Property("Locked") != "true")
            Problem(file, "Door '" + target + "' is worked by " + label + " and so must be Locked");
        // A target outside all rooms has a null room, which differs from the switch's room and is
        // reported as well.
        if (room && room->Encounter && RoomAt(map, found->X, found->Y) != room)
            Problem(file, label + " in an encounter room reveals '" + target + "' in another room");
    }
}

}  // namespace content_tests::check
