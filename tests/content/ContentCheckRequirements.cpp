// The content check's rules for requirements, loot tables, text nuggets and colours.
#include "content/ContentChecker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "support/StdRegex.h"

namespace content_tests::check {

namespace {

/// What a loot table may give besides collectibles and pickup prototypes.
const std::set<std::string> cLootResources{"Coin", "KeyCard", "Health", "Rocks", "Honey"};
/// The player's counts that a requirement may compare (the integer properties of the player's progress).
const std::set<std::string> cCountedResources{
    "Health",   "MaxHealth", "Coins",    "MaxCoins",       "KeyCards",          "MaxKeyCards",    "Rocks",
    "MaxRocks", "Honey",     "MaxHoney", "CurrentChapter", "NumberOfFigurines", "CurrentSaveSlot"};

}  // namespace

// The user is a phrase that opens the message, such as "the dialogue of 'Pellow'", so callers pass
// it ready to be followed by "names".
void ContentChecker::NeedQuest(const std::string& file, const std::string& user, int dbid) {
    if (!mQuests.count(dbid))
        Problem(file, user + " names the quest DBID " + std::to_string(dbid) + ", which " + cQuestsFile + " lacks");
}

// The DBID is the value and not the key of an entry in mCollectibles, hence the search through all
// of them.
bool ContentChecker::IsCollectibleDBID(int dbid) const {
    return std::any_of(mCollectibles.begin(), mCollectibles.end(),
                       [dbid](const auto& entry) { return entry.second == dbid; });
}

// Looks up what each requirement asks for: collectibles, quests, characters, map packs and counted
// resources. It relies on the worlds, quests, prototypes and collectibles having been read.
void ContentChecker::CheckRequirements() {
    // A pack exists through the worlds that name it in their LoadData, so a pack that only a
    // requirement mentions is not in here.
    std::set<std::string> mapPacks;
    for (const World& world : mWorlds)
        if (const auto pack = world.LoadData.find("MapPack"); pack != world.LoadData.end())
            mapPacks.insert(pack->second);
    // A dialogue line's tags give and finish quests, as an animation's do.
    for (pugi::xpath_node found : Xml(cDialogueFile).select_nodes("//Tag[@Type='GrantQuest' or @Type='CompleteQuest']"))
        NeedQuest(cDialogueFile,
                  "the dialogue of '" + std::string(found.node().parent().parent().attribute("Unit").value()) + "'",
                  found.node().attribute("DBID").as_int(-1));
    for (const char* file : cRequiringFiles) {
        // Finds the three kinds of requirement at any depth, so the element around one may be of
        // any sort; its name goes into the message as it stands.
        for (pugi::xpath_node found :
             Xml(file).select_nodes("//*[self::Require or self::UnlockRequire or self::InteractRequire]")) {
            const pugi::xml_node node = found.node();
            const std::string type = node.attribute("Type").value();
            const pugi::xml_node owner = node.parent();
            // An owner with a Name is labelled by it and others by their Unit. A ProtoUnit named
            // Bram gives "ProtoUnit 'Bram'".
            const std::string user =
                std::string(owner.name()) + " '" +
                (owner.attribute("Name") ? owner.attribute("Name").value() : owner.attribute("Unit").value()) + "'";
            // A DBID that is left out reads as -1 rather than 0, since the collectibles count 0 as
            // a DBID.
            const int dbid = node.attribute("DBID").as_int(-1);
            if (type == "Collectible") {
                if (!IsCollectibleDBID(dbid))
                    Problem(file, user + " requires the collectible DBID " + std::to_string(dbid) + ", which " +
                                      cCollectiblesFile + " lacks");
            } else if (type == "HasQuest" || type == "CanStartQuest" || type == "CanCompleteQuest") {
                NeedQuest(file, user, dbid);
            } else if (type == "CurrentCharacter") {
                // The name has to be a prototype and that prototype has to carry the
                // PlayerCharacter tag. An unknown name and a prototype without the tag get the
                // same line.
                const Prototype* character = Proto(node.attribute("CharacterName").value());
                if (!character || !character->Tags.count("PlayerCharacter"))
                    Problem(file, user + " requires the character '" + node.attribute("CharacterName").value() +
                                      "', which is no playable character");
            } else if (type == "InMapPack") {
                if (!mapPacks.count(node.attribute("MapPack").value()))
                    Problem(file, user + " requires the map pack '" + node.attribute("MapPack").value() +
                                      "', which no world is in");
            } else if (type == "ResourceCount") {
                // Either attribute may name the count, and each is judged on its own; one that is
                // absent or empty is passed over. With ResourceName="Hony" the line names 'Hony'.
                for (const char* key : {"ResourceName", "Variable"})
                    if (const std::string name = node.attribute(key).value();
                        !name.empty() && !cCountedResources.count(name))
                        Problem(file, user + " counts the resource '" + name + "', which the player has not");
            } else if (type != "PlayerAttackTargetIsTag" && type != "PlayerAttackTargetStunned") {
                // The two kinds excepted here name nothing to look up. A new kind of requirement
                // needs its own branch or a place in this exception, or it is reported as unknown;
                // an absent Type is reported as ''.
                Problem(file, user + " has a requirement of the kind '" + type + "', which does not exist");
            }
        }
    }
}

// First works out which tables a collectible applies at once, directly or through includes, and
// then judges each result of each table by that. The includes and prototypes must have been read
// before.
void ContentChecker::CheckLoot() {
    // A loot result names a collectible by its Type, not by its Name, and tells which one by the
    // DBID.
    std::set<std::string> collectibleTypes;
    for (pugi::xml_node node : Xml(cCollectiblesFile).children("ProtoCollectible"))
        collectibleTypes.insert(node.attribute("Type").value());
    // A collectible on the floor applies its table's results at once, where only a dying or opened unit drops
    // a prototype as a pickup: there a prototype gives nothing.
    std::map<std::string, std::string> appliedAtOnce;  // table -> the collectible that rolls it
    // Where two collectibles roll the same table, emplace keeps the first in the order of the
    // file, and the message names that one.
    for (const std::string& name : mPrototypeOrder)
        if (const Prototype& proto = mPrototypes[name]; proto.Tags.count("Collectible") && !proto.LootTable.empty())
            appliedAtOnce.emplace(proto.LootTable, name);
    // Repeats until a pass adds nothing, as the includes may come in any order. With the pairs (B,
    // C) and (A, B) and a collectible that rolls A, the first pass adds B, the second C, and the
    // third ends it. Tables that include each other end it too, since a table is added only once.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [table, include] : mLootIncludes)
            if (const auto by = appliedAtOnce.find(table); by != appliedAtOnce.end())
                grew = appliedAtOnce.emplace(include, by->second).second || grew;
    }
    for (pugi::xml_node table : Xml(cLootFile).children()) {
        const std::string tableName = table.attribute("Name").value();
        const std::string label = "the loot table '" + tableName + "'";
        for (pugi::xpath_node found : table.select_nodes(cLootResults)) {
            const std::string name = found.node().attribute("Name").value();
            // Kept as an attribute so that "no DBID" can be told from the DBID 0.
            const pugi::xml_attribute dbid = found.node().attribute("DBID");
            // A prototype dropped with a DBID is a pickup that gives the collectible of that DBID.
            if (Proto(name)) {
                // A negative DBID is not looked up, so a prototype may be dropped with one and
                // still pass.
                if (dbid && dbid.as_int() >= 0 && !IsCollectibleDBID(dbid.as_int()))
                    Problem(cLootFile, label + " drops '" + name + "' with the collectible DBID " + dbid.value() +
                                           ", which " + cCollectiblesFile + " lacks");
                if (const auto by = appliedAtOnce.find(tableName); by != appliedAtOnce.end())
                    Problem(cLootFile, label + " gives the prototype '" + name + "', but the collectible '" +
                                           by->second + "' applies the table at once, where a prototype gives nothing");
                // A prototype has been judged in full here; going on would hold its name to the
                // rule for resources and collectibles.
                continue;
            }
            // A resource needs nothing but its name. A collectible needs a DBID as well, and both
            // its type and that DBID have to be known.
            const bool given = cLootResources.count(name) ||
                               (dbid && collectibleTypes.count(name) && IsCollectibleDBID(dbid.as_int()));
            if (!given)
                Problem(cLootFile, label + " gives '" + name +
                                       (dbid ? " " + std::string(dbid.value()) : std::string()) +
                                       "', which is no resource, collectible or prototype");
        }
    }
}

// The nuggets are optional, so without their file there is nothing to check. A title or text left
// empty is passed over too, and the rest go to NeedString.
void ContentChecker::CheckTextNuggets() {
    if (!Exists(cTextNuggetsFile)) return;
    for (pugi::xml_node nugget : Xml(cTextNuggetsFile).children())
        for (const char* key : {"LocTitle", "LocText"})
            if (const std::string id = nugget.attribute(key).value(); !id.empty()) NeedString(cTextNuggetsFile, id);
}

// Takes six or eight digits in either case, with no leading sign. "FFC75A" passes, "amber" fails
// by its length already, and an empty text fails as well.
bool ContentChecker::IsHex(const std::string& text) {
    return (text.size() == 6 || text.size() == 8) &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Checks the colour list first, then the worlds' tints, then the colours named in the texts, which
// need the names gathered from the list.
void ContentChecker::CheckColours() {
    std::set<std::string> names;
    for (pugi::xml_node colour : Xml(cColorsFile).children()) {
        const std::string name = colour.attribute("Name").value();
        // The name is taken even if its value is bad, so a text that uses the colour is not
        // reported on top of it.
        names.insert(name);
        if (!IsHex(colour.attribute("Hex").value()))
            Problem(cColorsFile, "the colour '" + name + "' is '" + colour.attribute("Hex").value() +
                                     "', which is no hexadecimal colour");
    }
    // A world without a TintColor passes, but one that gives an empty TintColor is reported.
    for (pugi::xml_node world : Xml(cWorldsFile).children("World"))
        if (const pugi::xml_attribute tint = world.attribute("TintColor"); tint && !IsHex(tint.value()))
            Problem(cWorldsFile, "the world '" + std::string(world.attribute("Name").value()) + "' is tinted '" +
                                     tint.value() + "', which is no hexadecimal colour");
    // Markup is written into the tables as text ("&lt;color name='UIEmphasis'&gt;") or as elements.
    const std::regex markup(R"(color name=(?:'|"|&apos;|&quot;)([^'"&]+))");
    for (const auto& [language, ids] : mLanguages) {
        const std::string file = "Languages/" + language + "/StringTable.xml";
        // Read as plain text rather than as XML, so that the one expression meets the markup in
        // both its forms, just as it stands in the file.
        std::ifstream in(mAssets / file);
        // The extra parentheses round the first iterator keep this from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The matches point into the text, which therefore has to outlive the loop. A default-made
        // iterator marks the end.
        for (auto match = std::sregex_iterator(text.begin(), text.end(), markup); match != std::sregex_iterator();
             ++match)
            if (!names.count((*match)[1]))
                Problem(file, "a text is coloured '" + (*match)[1].str() + "', which " + cColorsFile + " lacks");
    }
}

}  // namespace content_tests::check
