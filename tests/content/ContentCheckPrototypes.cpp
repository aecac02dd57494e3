// The content check's rules for prototypes and weapons.
#include "content/ContentChecker.h"

namespace content_tests::check {

namespace {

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

}  // namespace

void ContentChecker::CheckPrototypes() {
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
            Problem(cUnitsFile, label + " shows the figure '" + proto.Visual + "', which " + cAnimDefsFile + " lacks");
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
        // The room of a boss that lives keeps the boss room's rules (the walk out ends the fight, the camera's glide
        // leaves the input to the boss, no unit there keeps saved info); the game finds that boss by its tag.
        if (proto.LeadsBossFight() && !proto.Tags.count("Boss"))
            Problem(cUnitsFile, label + " leads a boss fight and is not tagged Boss");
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
            Problem(cWeaponsFile,
                    "the weapon '" + name + "' is made from 'Prefabs/Weapons/" + weapon.Prefab + "', which is missing");
        if (!weapon.Visual.empty() && !mFigures.count(weapon.Visual))
            Problem(cWeaponsFile, "the weapon '" + name + "' shows the figure '" + weapon.Visual + "', which " +
                                      cAnimDefsFile + " lacks");
        // A shot lands as a unit (a treat left on the floor) or shows an effect, the rock's when the weapon names
        // none; a unit that finds no open tile shows the weapon's own "<weapon>_Impact" instead.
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
            Problem(cLootFile, "the loot table '" + table + "' includes '" + include + "', which does not exist");
}

}  // namespace content_tests::check
