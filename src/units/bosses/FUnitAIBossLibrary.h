#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "units/FUnitAIBase.h"

namespace game {

class FRoom;
class FWorld;

/// The stand a dungeon's last room makes without a boss of its own: when the room is entered it gathers the
/// room's enemies, shows the ones tagged "Boss" one by one, and runs the boss bar down as the enemies fall. When
/// the last has fallen the room is won; its loot drops where the stand's unit was, and the unit goes.
class FUnitAIBossLibrary : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "BossLibrary" kind.
    static void RegisterKind();

    /// Waits for its room to be the current one, then gathers the enemies and starts the presentation a second
    /// later.
    void Init() override;
    void Update(float deltaTime) override;
    /// Leaves every message to the unit.
    bool ProcessMessage(FUnitMessage& m) override;

    void Enter();
    /// Runs the presentation again; nothing in the game calls it.
    void StartEncounter();
    void StartLeave();
    void FinishLeave();

    std::vector<FUnit*> EnemyUnits() const;
    int TotalHealth() const { return mTotalHealth; }
    int CurrHealth() const { return mCurrHealth; }
    bool Leaving() const { return mLeaving; }

private:
    static constexpr float cEnterDelaySeconds = 1.0f;
    static constexpr float cShowBossSeconds = 1.5f;
    static constexpr float cAfterRevealSeconds = 1.0f;
    static constexpr float cWinDelaySeconds = 1.0f;
    static constexpr float cLootDelaySeconds = 3.0f;
    static constexpr float cZoomOutDelaySeconds = 3.0f;

    struct Enemy {
        engine::Weak<FUnit> Unit;
        /// What its fall takes off the bar: its hit points when the bar was filled (none before).
        int Share = 0;
    };

    static engine::Task DoStartEncounter(engine::Weak<FUnitAIBossLibrary> self);
    FWorld* World() const;
    /// The owner's room, when it is the current one.
    FRoom* CurrentRoomOfOwner() const;
    /// Takes the room's enemies and starts the presentation a second later, with the input off meanwhile.
    void Gather(FWorld& world, FRoom& room);
    /// A fight that has begun and is no longer on, with the stand's room current again and the stand not leaving,
    /// was walked out of: the stand gathers the enemies again and shows them anew; whether it did.
    bool RestartWalkedOutFight();
    void FillBar();

    std::vector<Enemy> mEnemyUnits;
    int mTotalHealth = 0;
    int mCurrHealth = 0;
    bool mLeaving = false;
    /// The boss bar is up: the encounter began.
    bool mFightBegun = false;
};

}  // namespace game
