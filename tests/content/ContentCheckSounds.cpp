// The content check's rules for what is heard: the sound sets the game asks for by name, the pickups' own sounds
// and the places' tunes. A sound set that is not there plays nothing, without a word in the log.
#include "content/ContentChecker.h"
#include "content/SoundSetsPlayedByName.h"

namespace content_tests::check {

namespace {

/// What a world without a tune of its own plays.
constexpr const char* cDefaultTune = "InsideTheme";

}  // namespace

void ContentChecker::CheckSounds() {
    for (const char* name : cSoundSetsPlayedByName)
        if (!mSoundSets.count(name))
            Problem(cSoundSetsFile, std::string("no sound set '") + name + "', which the game plays by that name");
    // A pickup plays "<prototype>Pickup" as it is taken; one that the fanfare does not announce is heard by that
    // alone.
    for (const std::string& name : mPrototypeOrder) {
        const Prototype& proto = mPrototypes[name];
        const bool pickup = proto.AI == "Collectible" || proto.AI == "ChillbarCollectible";
        if (pickup && !proto.Tags.count("DoFanfare") && !mSoundSets.count(name + "Pickup"))
            Problem(cSoundSetsFile,
                    "no sound set '" + name + "Pickup', so the pickup '" + name + "' is taken without a sound");
    }
    // A weapon's own Sound is never played: a character's blow is heard through its figure's Attack sets.
    for (const std::string& name : mPrototypeOrder) {
        const Prototype& proto = mPrototypes[name];
        const auto figure = mFigures.find(proto.Visual);
        if (!proto.Tags.count("PlayerCharacter") || figure == mFigures.end()) continue;
        for (const AnimSet& set : figure->second)
            if (set.Type.rfind("Attack", 0) == 0 && !set.EveryEntrySounds)
                Problem(cAnimDefsFile, "the figure '" + proto.Visual + "' of the character '" + name + "' strikes in " +
                                           set.Type + " without a Sound tag in every entry, so the blow is silent");
    }
    // The town and each dungeon have a tune: the town the default world's, a dungeon one of its own.
    const World* town = FindWorld(mDefaultWorld);
    if (town && town->Music.empty()) Problem(cWorldsFile, "the town '" + town->Name + "' names no ThemeMusic");
    for (const World& world : mWorlds) {
        const auto dungeon = world.LoadData.find("Dungeon");
        if (dungeon == world.LoadData.end() || dungeon->second != "true") continue;
        if (world.Music.empty() || world.Music == cDefaultTune || (town && world.Music == town->Music))
            Problem(cWorldsFile, "the dungeon '" + world.Name + "' has no tune of its own (it plays '" +
                                     (world.Music.empty() ? cDefaultTune : world.Music) + "')");
    }
}

}  // namespace content_tests::check
