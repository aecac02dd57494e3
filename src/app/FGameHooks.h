#pragma once

#include <functional>
#include <string>

namespace game {

class FProtoUnit;
class FProtoWorld;

/// What the player's progress and the data conditions take from the running world, the application shell and the
/// platform services.
/// The world and the services fill these in when they start and clear them when they end; while one is empty
/// its answer is the one the game gives in the menus (no world, no player, nothing to tell).
class FGameHooks {
public:
    /// The prototype of the loaded world; null in the menus.
    static inline std::function<const FProtoWorld*()> LoadedWorld;
    /// A boss encounter is running in the loaded world.
    static inline std::function<bool()> InBossEncounter;
    /// Sets the player unit's hit points, when there is a player unit.
    static inline std::function<void(int hitPoints)> SetPlayerHitPoints;
    /// Fills the player unit's health in the loaded world.
    static inline std::function<void()> FillPlayerHealth;
    /// Shows the dialogue of a unit name for a world name, when the world has one to show.
    static inline std::function<void(const std::string& unitName, const std::string& worldName)> TryShowDialogue;
    /// Runs the call after that many seconds of game time; dropped with the world.
    static inline std::function<void(float seconds, std::function<void()> call)> DelayExecute;
    /// Tells the loaded world that every collectible is held, so that it shows its completion page.
    static inline std::function<void()> SetHundredPercent;
    /// The prototype of the unit that the player attacked last; null without a world, a player unit, its
    /// behaviour or a unit of the target's ID.
    static inline std::function<const FProtoUnit*()> PlayerAttackTarget;
    /// That target has a stunned action anywhere in its behaviour's queue; false at each missing step.
    static inline std::function<bool()> PlayerAttackTargetStunned;
    /// Makes the prototype the player's character in the loaded world, forcing the change when `force`.
    static inline std::function<void(const FProtoUnit& prototype, bool force)> SetPlayerCharacter;
    /// Analytics: bring the platform's statistics up to date, and post the events whose conditions now hold.
    static inline std::function<void()> AnalyticsSync;
    static inline std::function<void()> TrySendAnalytics;
    /// Asks the platform to check the signed-in profile, forcing a new sign-in when `force`.
    static inline std::function<void(bool force)> CheckAuth;

    /// The application applies the player data's video mode, and its quality settings (shell).
    static inline std::function<void()> UpdateVideoMode;
    static inline std::function<void()> UpdateQualitySettings;
    /// The application resets what upgrades have changed in the data tables (shell).
    static inline std::function<void()> ResetUpgradeableData;

    static const FProtoWorld* World() { return LoadedWorld ? LoadedWorld() : nullptr; }

    /// Every hook empty again; for shut-down and tests.
    static void Reset() {
        LoadedWorld = nullptr;
        InBossEncounter = nullptr;
        SetPlayerHitPoints = nullptr;
        FillPlayerHealth = nullptr;
        TryShowDialogue = nullptr;
        DelayExecute = nullptr;
        SetHundredPercent = nullptr;
        PlayerAttackTarget = nullptr;
        PlayerAttackTargetStunned = nullptr;
        SetPlayerCharacter = nullptr;
        AnalyticsSync = nullptr;
        TrySendAnalytics = nullptr;
        CheckAuth = nullptr;
        UpdateVideoMode = nullptr;
        UpdateQualitySettings = nullptr;
        ResetUpgradeableData = nullptr;
    }
};

}  // namespace game
