// The content check's rules for collectibles, quests, dialogue, fonts and the atlases' pictures.
#include "content/ContentChecker.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "support/StdRegex.h"

namespace content_tests::check {

namespace {

// Each of these must be defined by name in the fonts file; further styles may stand beside them.
const std::array<const char*, 4> cFontStyles{"DefaultStyle", "DefaultStyleStroke", "FixedWidthStroke", "Plain"};
/// The first database ID of each kind of collectible; IDs of a kind run on from it without gaps.
const std::map<std::string, int> cFirstDBID{{"Figurine", 0}, {"HeartPiece", 100}, {"Crispel", 200}, {"Outfit", 300}};
// The message in CheckCollectiblesAndQuests spells these numbers out, so the two must change
// together.
const std::set<int> cFixedUpgrades{420, 421, 425, 428, 699};
/// The speaker whose text stands for the character the player is.
constexpr const char* cCurrentCharacterSpeaker = "Characters.Current";
/// The set of no world that the game shows whenever a heart piece is picked up.
constexpr const char* cHeartPieceDialogue = "4HeartPiecesCollect";

}  // namespace

// Fills mCollectibles and adds the quests' rewards to mGivenTables before it asks whether each
// collectible can be had; the last loops rely on both being complete.
void ContentChecker::CheckCollectiblesAndQuests() {
    std::map<std::string, std::vector<int>> byType;
    // The game finds a collectible by its DBID whatever its kind, so two of any kinds never share one.
    std::map<int, std::string> byDBID;
    for (pugi::xml_node node : Xml(cCollectiblesFile).children("ProtoCollectible")) {
        const std::string name = node.attribute("Name").value();
        const std::string type = node.attribute("Type").value();
        // An absent DBID becomes -1, which no kind's run contains. The sharing test below leaves
        // out negative IDs, so two entries without one are not called a clash.
        const int dbid = node.attribute("DBID").as_int(-1);
        mCollectibles[name] = dbid;
        // emplace keeps the first holder of an ID and returns it, which is how the message can
        // name both collectibles.
        if (const auto [held, fresh] = byDBID.emplace(dbid, name); !fresh && dbid >= 0)
            Problem(cCollectiblesFile, "the collectibles '" + held->second + "' and '" + name + "' share the DBID " +
                                           std::to_string(dbid));
        byType[type].push_back(dbid);
        if (type == "CharacterUpgrade" && !cFixedUpgrades.count(dbid))
            Problem(cCollectiblesFile, "the upgrade '" + name + "' has the DBID " + std::to_string(dbid) +
                                           ", which is none of the fixed 420, 421, 425, 428 and 699");
        NeedString(cCollectiblesFile, "Collectible." + name + ".Name");
        NeedString(cCollectiblesFile, "Collectible." + name + ".Details");
    }
    for (auto& [type, ids] : byType) {
        const auto first = cFirstDBID.find(type);
        // Kinds without an entry in cFirstDBID, CharacterUpgrade among them, need not run on
        // without gaps.
        if (first == cFirstDBID.end()) continue;
        // Once sorted, the ID at place i must be the first one plus i, whatever the order in the
        // file. Heart pieces 100, 101, 103 fail at i = 2, where 102 is due; 100, 100, 101 fail at
        // i = 1, where 101 is due.
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != first->second + static_cast<int>(i)) {
                Problem(cCollectiblesFile, "the " + type + " DBIDs have a gap or a repeat at " +
                                               std::to_string(first->second + static_cast<int>(i)) +
                                               " (they run on from " + std::to_string(first->second) + ")");
                // After a gap the IDs that follow are out of step as well, so only the first is
                // reported for each kind.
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
        // The reward has to be noted before GivenLootDBIDs runs below, or a collectible given only
        // by a quest would be reported as out of reach.
        if (!reward.empty()) mGivenTables.insert(reward);
        NeedString(cQuestsFile, "Quest." + name + ".Name");
        NeedString(cQuestsFile, "Quest." + name + ".Details");
    }
    for (const auto& [file, label, collectible] : mPlacedCollectibleUsers)
        if (!mCollectibles.count(collectible))
            Problem(file,
                    label + " grants the collectible '" + collectible + "', which " + cCollectiblesFile + " lacks");
    // A collectible counts as obtainable when it is placed by name or given by ID, so the names
    // from the maps and the DBIDs from the loot are looked up separately.
    const std::set<int> given = GivenLootDBIDs();
    for (const auto& [name, dbid] : mCollectibles)
        if (!mPlacedCollectibles.count(name) && !given.count(dbid))
            Problem(cCollectiblesFile, "the collectible '" + name +
                                           "' is placed in no world and given by no loot, "
                                           "so 100% never comes");
}

// Gathers the tables that something hands out (those in mGivenTables, the prototypes' own and
// those named in prefabs), follows their includes, and returns the DBIDs found in them. A table
// that nobody hands out adds nothing.
std::set<int> ContentChecker::GivenLootDBIDs() {
    std::set<std::string> tables = mGivenTables;
    for (const auto& [name, proto] : mPrototypes)
        if (!proto.LootTable.empty()) tables.insert(proto.LootTable);
    // Searches the text instead of walking the JSON, so a LootTableName is found at any depth. The
    // group needs at least one character, so an empty name does not match.
    const std::regex scattered(R"re("LootTableName"\s*:\s*"([^"]+)")re");
    std::error_code error;
    // With the error code given, a missing Prefabs folder yields an empty walk instead of an
    // exception.
    for (const auto& file : std::filesystem::recursive_directory_iterator(mAssets / "Prefabs", error)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        // The match iterators point into this string, so it must outlive the loop over them.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), scattered); match != std::sregex_iterator();
             ++match)
            tables.insert((*match)[1]);
    }
    // Repeats until a whole pass adds nothing, since an include may be listed before the table
    // that brings it in. If A includes B and B includes C, but B's entry comes first, the first
    // pass adds B and the second adds C. Tables that include each other still end the loop,
    // because inserting a known name does not count as growth.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [table, include] : mLootIncludes)
            if (tables.count(table) && tables.insert(include).second) grew = true;
    }
    std::set<int> dbids;
    // A table without an entry in mLootDBIDs, such as one that gives no collectible, is simply
    // passed over.
    for (const std::string& table : tables)
        if (const auto found = mLootDBIDs.find(table); found != mLootDBIDs.end())
            dbids.insert(found->second.begin(), found->second.end());
    return dbids;
}

void ContentChecker::CheckDialogue() {
    if (!Exists(cDialogueFile)) return;
    const auto sets = Xml(cDialogueFile).children("DialogueSet");
    // Finds the first collectible worth any heart pieces, or a null node when there is none, in
    // which case the heart piece dialogue is not asked for.
    const auto heartPiece = Xml(cCollectiblesFile).find_child([](pugi::xml_node node) {
        return node.attribute("HeartPieces").as_int() > 0;
    });
    const bool heartPieceSet = std::any_of(sets.begin(), sets.end(), [](pugi::xml_node set) {
        // The string views make these comparisons by text; a bare == between two char pointers
        // would compare addresses.
        return std::string_view(set.attribute("World").value()).empty() &&
               std::string_view(set.attribute("Unit").value()) == cHeartPieceDialogue;
    });
    if (heartPiece && !heartPieceSet)
        Problem(cDialogueFile, "no dialogue '" + std::string(cHeartPieceDialogue) +
                                   "' of no world, which the heart piece '" + heartPiece.attribute("Name").value() +
                                   "' shows when picked up");
    for (pugi::xml_node set : sets) {
        const std::string worldName = set.attribute("World").value();
        const std::string unit = set.attribute("Unit").value();
        const World* world = FindWorld(worldName);
        // A set with no world is allowed, so only a name that was given and matches nothing is a
        // problem. The next test needs a world that was found.
        if (!worldName.empty() && !world)
            Problem(cDialogueFile,
                    "the dialogue of '" + unit + "' is for the world '" + worldName + "', which does not exist");
        // A tap on a unit asks for the set of its prototype's name, not of its own name on the map.
        if (world && std::none_of(world->Level.Objects.begin(), world->Level.Objects.end(),
                                  [&](const MapObject& object) { return object.Property("Proto") == unit; }))
            Problem(cDialogueFile, "the dialogue of '" + unit + "' is for a prototype that no unit of " +
                                       world->MapPath() + " is made from");
        for (pugi::xml_node line : set.children("Dialogue")) {
            // The Text attribute is not the words themselves but the ID of a string, which each
            // language's table must have.
            NeedString(cDialogueFile, line.attribute("Text").value());
            // The box shows the speaker's text over the line; without one it shows no name.
            if (const std::string speaker = line.attribute("Speaker").value(); !speaker.empty())
                NeedString(cDialogueFile, speaker);
        }
    }
}

void ContentChecker::CheckFonts() {
    std::set<std::string> styles;
    for (pugi::xml_node style : Xml(cFontsFile).children("Style")) {
        styles.insert(style.attribute("Name").value());
        for (pugi::xml_node font : style.children("DynamicFont")) {
            const std::string file = font.attribute("FontFile").value();
            // FontFile is written without its extension, and either kind of font file will do.
            if (!Exists(file + ".ttf") && !Exists(file + ".otf"))
                Problem(cFontsFile, "the style '" + std::string(style.attribute("Name").value()) +
                                        "' draws with the font '" + file + "', which is missing");
        }
    }
    for (const char* needed : cFontStyles)
        if (!styles.count(needed)) Problem(cFontsFile, std::string("no style '") + needed + "'");
}

// Collects the picture names from all atlases into one set, so a picture may sit in any of them.
// Without the folder, or with no readable atlas, the set is empty.
std::set<std::string> ContentChecker::AtlasFrames() {
    std::set<std::string> frames;
    const std::filesystem::path folder = mAssets / "Atlases";
    if (!std::filesystem::is_directory(folder)) return frames;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // JSON files whose names end in Info.json are passed over, so their contents never count
        // as pictures.
        if (entry.path().extension() != ".json" || file.ends_with("Info.json")) continue;
        const std::optional<Json> atlas = ReadJson("Atlases/" + file);
        // The key must be known to exist before it is read: indexing a const JSON object with an
        // absent key is undefined.
        if (!atlas || !atlas->contains("frames")) continue;
        for (const auto& [name, frame] : (*atlas)["frames"].items()) frames.insert(name);
    }
    return frames;
}

void ContentChecker::CheckPictures() {
    const std::set<std::string> frames = AtlasFrames();
    // Assets laid out without atlases would otherwise yield a problem for every picture. Leaving
    // here also passes over the string checks further down this method.
    if (frames.empty()) return;
    const auto need = [&](const std::string& file, const std::string& user, const std::string& picture) {
        if (!frames.count(picture)) Problem(file, user + " shows the picture '" + picture + "', which no atlas holds");
    };
    std::map<std::string, std::string> iconOverrides;
    // A weapon without an IconOverride attribute is entered with empty text, which below means the
    // same as no override.
    for (pugi::xml_node node : Xml(cWeaponsFile).children("ProtoWeapon"))
        iconOverrides[node.attribute("Name").value()] = node.attribute("IconOverride").value();
    for (const std::string& name : mPrototypeOrder) {
        const Prototype& proto = mPrototypes[name];
        const std::string label = "the character '" + name + "'";
        // The play page's character button shows the head of whoever the player is, riders included.
        if (proto.AI == "Player") need(cUnitsFile, label, name + "_Icon_Head.png");
        if (!proto.Tags.count("PlayerCharacter")) continue;
        for (const char* picture : {"_Icon_Full.png", "_Icon_White.png"}) need(cUnitsFile, label, name + picture);
        // The weapon's picture is named after the character, not the weapon, and is needed only if
        // the weapon has no icon of its own. Looking up an unknown weapon adds an empty entry, so
        // it too asks for the character's picture.
        if (!proto.Weapon.empty() && iconOverrides[proto.Weapon].empty())
            need(cUnitsFile, label, name + "_Icon_Weapon.png");
        for (const char* text : {".Name", ".Class", ".Weapon", ".Upgrade", ".Locked.Details"})
            NeedString(cUnitsFile, name + text);
    }
    // The satchel lists the upgrades and tools the player holds, each by its icon and with its text.
    for (pugi::xml_node node : Xml(cCollectiblesFile).children("ProtoCollectible")) {
        const std::string name = node.attribute("Name").value();
        const std::string type = node.attribute("Type").value();
        // Every kind but Tool is labelled an upgrade here, but the label is used only in the two
        // branches below, so other kinds never show it.
        const std::string label = "the " + std::string(type == "Tool" ? "tool" : "upgrade") + " '" + name + "'";
        if (type == "CharacterUpgrade") {
            need(cCollectiblesFile, label, name + "_Icon.png");
            NeedString(cCollectiblesFile, "Upgrade." + name + ".Details");
        } else if (type == "Tool") {
            need(cCollectiblesFile, label, name + "_ToolIcon.png");
            NeedString(cCollectiblesFile, "Tool." + name + ".Label");
            NeedString(cCollectiblesFile, "Tool." + name + ".Details");
        }
    }
    // A dialogue line shows its speaker's head; a speaker without one would be shown with the generic head. The
    // speaker who stands for whoever the player is shows that character's head, held above.
    for (pugi::xml_node set :
         Exists(cDialogueFile) ? Xml(cDialogueFile).children("DialogueSet") : pugi::xml_node().children("DialogueSet"))
        for (pugi::xml_node line : set.children("Dialogue")) {
            const std::string speaker = line.attribute("Speaker").value();
            if (speaker.empty() || speaker == cCurrentCharacterSpeaker) continue;
            // Keeps what follows the last dot: in "Characters.Garrick" the dot is at 10, so the
            // name starts at 11 and the picture is Garrick_Icon_Head.png. Without a dot, npos + 1
            // wraps to 0 and the whole text is the name.
            const std::string name = speaker.substr(speaker.rfind('.') + 1);
            need(cDialogueFile, "the speaker '" + name + "' of the dialogue of '" + set.attribute("Unit").value() + "'",
                 name + "_Icon_Head.png");
        }
    for (pugi::xml_node node : Xml(cQuestsFile).children("ProtoQuest")) {
        const std::string icon = node.attribute("Icon").value();
        // A quest gives its picture's full name, so no suffix is added as for characters and
        // collectibles; a quest without an icon is allowed.
        if (!icon.empty()) need(cQuestsFile, "the quest '" + std::string(node.attribute("Name").value()) + "'", icon);
    }
}

}  // namespace content_tests::check
