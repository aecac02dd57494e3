#pragma once

#include <memory>

namespace game {

class FDialogueManager;
class FLootTableManager;
class FPlayerData;
class FPlayerStats;
class FProtoCollectibleManager;
class FProtoQuestManager;
class FProtoUnitManager;
class FProtoWeaponManager;
class FResourceManager;
class FWorldManager;
class FSoundManager;

/// The application root: the single instances that live for the whole run and that the rest of the game reaches
/// as its static members. Each is null until start-up (or the first profile load) makes it.
///
/// Nothing should keep a pointer to one of them beyond the current call: save recovery, for one, replaces the
/// player statistics.
class FApp {
public:
    /// The unit, weapon, collectible and quest tables, read at start-up.
    static std::unique_ptr<FProtoUnitManager> ProtoUnitManager;
    static std::unique_ptr<FProtoWeaponManager> ProtoWeaponManager;
    static std::unique_ptr<FProtoCollectibleManager> ProtoCollectibleManager;
    static std::unique_ptr<FProtoQuestManager> ProtoQuestManager;

    /// The state of the current save slot, against which every data condition is evaluated.
    static std::unique_ptr<FPlayerStats> PlayerStats;

    /// The current profile's player data; rebuilt at every profile change.
    static std::unique_ptr<FPlayerData> PlayerData;

    /// Made at the first profile load; set before "Data/Loot" is read, since the tables' nodes refer to it.
    static std::unique_ptr<FLootTableManager> LootTableManager;
    /// Made at the first profile load from "Data/Dialogue".
    static std::unique_ptr<FDialogueManager> DialogManager;
    /// Made anew from "Data/Resources" at every profile load.
    static std::unique_ptr<FResourceManager> ResourceManager;
    /// Every world of the game, read from "Data/Worlds" at start-up.
    static std::unique_ptr<FWorldManager> WorldManager;
    /// Made once, at the first profile load, from "Data/SoundSets"; every sound of the game goes through it.
    static std::unique_ptr<FSoundManager> SoundManager;
};

}  // namespace game
