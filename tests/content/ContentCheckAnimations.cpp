// The content check's rules for figures: their facings, sheets, tags and the sets that units need.
#include "content/ContentChecker.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content_tests::check {

namespace {

// These are the exact keys looked up in a set's SheetByFacing; their order carries no meaning,
// unlike that of the types below.
const std::array<const char*, 4> cFacings{"LEFT", "UP", "RIGHT", "DOWN"};
// The order is the rule itself: CheckAnimations filters this list by what a figure has and
// compares the result with the start of the figure's own list.
const std::array<const char*, 5> cLeadingTypes{"Idle", "Walk", "Attack", "Hit", "Death"};
/// The effects and cutscene figures that a boss's behaviour shows by name, whatever its own figure.
const std::map<std::string, std::vector<const char*>> cBossEffects{
    {"BossGuardBrain", {"BossGuardReveal", "BossGuardHelicopter", "BossGuardRope"}},
    {"BossGuard", {"PoofEffect", "Emotes"}},
    {"BossScientist", {"ForcefieldHit", "PoofEffect", "DeathPoofEffect", "BossScientist"}},
    {"BossGunman", {"SmallExplosion", "DeathPoofEffect"}},
    {"BossEgg", {"PoofEffect"}}};

/// The kinds of tag the game knows; a tag of any other kind is dropped when its animation or line is read.
const std::set<std::string> cTagKinds{"Work",
                                      "Attack",
                                      "FakeAttack",
                                      "Heal",
                                      "Sound",
                                      "Spawn",
                                      "Data",
                                      "CallMethod",
                                      "ImpactEffect",
                                      "PowerChargeEffect",
                                      "PowerStartEffect",
                                      "PowerEndEffect",
                                      "React",
                                      "Footstep",
                                      "DetachSkinnedAttachment",
                                      "DetachSkinnedAttachmentsByTag",
                                      "DetachSkinnedAttachments",
                                      "TargetAnimation",
                                      "LaunchProjectile",
                                      "Sequence",
                                      "Block",
                                      "RemoveUnit",
                                      "DropLoot",
                                      "SetAlive",
                                      "MoveToPatrolPoint",
                                      "GrantQuest",
                                      "ProcessMessage",
                                      "CompleteQuest",
                                      "PlayAnimation",
                                      "TriggerUnit",
                                      "SpawnEffect",
                                      "FillPlayerHealth"};
/// The kinds that are kept without a Frame (they fire on the first); every other kind needs a whole number.
const std::set<std::string> cFramelessTagKinds{"Spawn",         "DropLoot",    "GrantQuest",  "CompleteQuest",
                                               "PlayAnimation", "TriggerUnit", "SpawnEffect", "FillPlayerHealth"};
/// The attributes a kind is dropped without: any one of them will do.
const std::map<std::string, std::vector<const char*>> cTagNeeds{{"Sound", {"Name", "VOName"}},
                                                                {"CallMethod", {"Name"}},
                                                                {"Data", {"Name"}},
                                                                {"ImpactEffect", {"ImpactEffectName"}},
                                                                {"Spawn", {"Prefab", "GOTree"}}};

// Takes an optional leading minus and then at least one digit, so "12" and "-3" pass while "",
// "-", "+3" and "1.5" do not. An absent attribute reads as "" and therefore fails too.
bool IsWholeNumber(const std::string& text) {
    const std::size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

// Returns the first set of exactly this type, or null. The pointer leads into the caller's vector,
// so it holds only as long as that vector is left unchanged.
const AnimSet* ContentChecker::FindSet(const std::vector<AnimSet>& sets, const std::string& type) const {
    for (const AnimSet& set : sets)
        if (set.Type == type) return &set;
    return nullptr;
}

// Works in three passes: over the figures by themselves, then over prototypes for the sets their
// role needs, then over prototypes again for the extra figures their behaviour shows.
void ContentChecker::CheckAnimations() {
    const bool hollowmere = std::any_of(mWorlds.begin(), mWorlds.end(), [](const World& w) { return w.Hollowmere; });
    for (const auto& [figure, sets] : mFigures) {
        const std::string label = "the figure '" + figure + "'";
        std::vector<std::string> types;
        for (const AnimSet& set : sets) types.push_back(set.Type);
        // Holds the leading types this figure really has, in the required order. A figure may lack
        // some of them: Idle, Attack, Open gives Idle, Attack here and passes, while Walk, Idle
        // gives Idle, Walk and fails at the first place.
        std::vector<std::string> leading;
        for (const char* type : cLeadingTypes)
            if (std::find(types.begin(), types.end(), type) != types.end()) leading.push_back(type);
        // The three-iterator form reads as many types as leading holds. That stays within bounds
        // because leading has distinct entries, each of them found in types.
        if (!std::equal(leading.begin(), leading.end(), types.begin()))
            Problem(cAnimDefsFile, label + " must list Idle, Walk, Attack, Hit and Death first, in that order");
        for (const AnimSet& set : sets) {
            for (const char* facing : cFacings)
                if (!set.SheetByFacing.count(facing))
                    Problem(cAnimDefsFile, label + " plays " + set.Type + " without an entry for " + facing);
            // A sheet is a pair of files with one stem, the picture and its JSON, and the problem
            // is reported when either is absent. The facing plays no part in the path.
            for (const auto& [facing, sheet] : set.SheetByFacing) {
                const std::string stem = "SpriteSheets/" + figure + "/" + sheet;
                if (!Exists(stem + ".png") || !Exists(stem + ".json"))
                    Problem(cAnimDefsFile, label + " names the sprite sheet '" + stem + "', which is missing");
            }
            for (const std::string& sound : set.Sounds)
                if (!mSoundSets.count(sound))
                    Problem(cAnimDefsFile, label + " plays the sound set '" + sound + "' in " + set.Type + ", which " +
                                               cSoundSetsFile + " lacks");
            for (int quest : set.Quests) NeedQuest(cAnimDefsFile, label + " in " + set.Type, quest);
            // The name must match in full, so variants such as Attack_Suited are not held to this
            // rule.
            if (set.Type == "Attack" && !set.AttackTagged)
                Problem(cAnimDefsFile, label + " attacks without an Attack tag in every entry");
        }
        // Only the leading types the figure has need a suited twin: with Idle and Walk alone,
        // Idle_Suited and Walk_Suited are enough. Without a Hollowmere world nothing is asked.
        if (hollowmere && figure == "Garrick")
            for (const std::string& type : leading)
                if (!FindSet(sets, type + "_Suited"))
                    Problem(cAnimDefsFile, label + " lacks " + type + "_Suited for the Hollowmere worlds");
    }
    for (const std::string& name : mPrototypeOrder) {
        const Prototype& proto = mPrototypes[name];
        const auto found = mFigures.find(proto.Visual);
        // A prototype whose figure does not exist is already reported by CheckPrototypes, so it is
        // passed over here rather than reported again for each set.
        if (found == mFigures.end()) continue;
        std::vector<std::string> needed;
        if (proto.Tags.count("Door")) needed = {"Open", "Close"};
        // Assigns rather than appends, so a prototype that is both a door and a switch needs the
        // switch's pair only.
        if (proto.IsSwitch()) needed = {"TurnOn", "TurnOff"};
        for (const std::string& type : needed)
            if (!FindSet(found->second, type))
                Problem(cAnimDefsFile, "the figure '" + proto.Visual + "' of '" + name + "' lacks " + type);
        // One message tag in any set of the figure is enough to satisfy this.
        if (IsBoss(proto) && std::none_of(found->second.begin(), found->second.end(),
                                          [](const AnimSet& set) { return set.HasMessageTag; }))
            Problem(cAnimDefsFile, "the figure '" + proto.Visual + "' of the boss '" + name +
                                       "' has no message tags to drive its stages");
    }
    // A pass of its own, because the one above leaves early when a prototype's figure is missing,
    // and the effects depend on the behaviour in AI, not on that figure.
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

// Returns the reason a tag would be dropped, or nullopt when it is kept. The tests run from kind
// to Frame to attributes, so a tag with several faults gives only the first one.
std::optional<std::string> ContentChecker::DroppedTag(const pugi::xml_node& tag) {
    // Comments and text between the tags are nodes as well; they carry no kind and must not be
    // reported as unknown.
    if (tag.type() != pugi::node_element) return std::nullopt;
    const std::string kind = tag.attribute("Type").value();
    if (!cTagKinds.count(kind)) return "the kind '" + kind + "' is unknown";
    if (!cFramelessTagKinds.count(kind) && !IsWholeNumber(tag.attribute("Frame").value()))
        return "a " + kind + " without a whole-numbered Frame";
    // The attribute's empty() asks whether it is absent, not whether its text is blank. A Sound
    // with only VOName passes; with neither, the message names the first choice, Name.
    if (const auto needs = cTagNeeds.find(kind);
        needs != cTagNeeds.end() && std::none_of(needs->second.begin(), needs->second.end(),
                                                 [&](const char* key) { return !tag.attribute(key).empty(); }))
        return "a " + kind + " without " + needs->second.front();
    return std::nullopt;
}

// Applies the same test to the tags of animation entries and to those of dialogue lines, so a kind
// added to the tables above counts for both.
void ContentChecker::CheckTags() {
    for (pugi::xml_node figure : Xml(cAnimDefsFile).children())
        for (pugi::xml_node set : figure.children())
            for (pugi::xml_node entry : set.children("Anim"))
                for (pugi::xml_node tag : entry.children())
                    if (const auto dropped = DroppedTag(tag))
                        Problem(cAnimDefsFile, "the figure '" + std::string(figure.attribute("Name").value()) +
                                                   "' in " + set.attribute("Type").value() +
                                                   " has a tag the game drops: " + *dropped);
    // Dialogue is optional: asking first keeps Xml from reporting an absent file as a problem.
    if (!Exists(cDialogueFile)) return;
    for (pugi::xml_node dialogue : Xml(cDialogueFile).children("DialogueSet"))
        for (pugi::xml_node line : dialogue.children("Dialogue"))
            for (pugi::xml_node tag : line.children())
                if (const auto dropped = DroppedTag(tag))
                    Problem(cDialogueFile, "the line '" + std::string(line.attribute("Text").value()) + "' of '" +
                                               dialogue.attribute("Unit").value() +
                                               "' has a tag the game drops: " + *dropped);
}

}  // namespace content_tests::check
