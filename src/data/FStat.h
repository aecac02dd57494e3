#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FStatItemCounterInt.h"
#include "engine/Signal.h"

namespace game {

/// A player's statistics: a fixed set of integer counters, and any others that are asked for by name or found
/// in a saved file, with session numbers, per-level and per-session resets, an XML form and a log dump.
/// StatChangeEvent tells when any registered member counter or either session number changes.
class FStat {
public:
    engine::Signal<> StatChangeEvent;

    FStatItemCounterInt ServerRequests;
    FStatItemCounterInt WinGame;
    FStatItemCounterInt WinCoOp;
    FStatItemCounterInt WinPvP;
    FStatItemCounterInt RabbitSummons;
    FStatItemCounterInt PirateSummons;
    FStatItemCounterInt PeasantKills;
    FStatItemCounterInt HeroKills;
    FStatItemCounterInt TotemKills;
    FStatItemCounterInt CardsPlayed;
    FStatItemCounterInt CheapCardsPlayed;
    FStatItemCounterInt ExpensiveCardsPlayed;
    FStatItemCounterInt SpellsPlayed;
    FStatItemCounterInt StepsWalked;
    FStatItemCounterInt DamageDone;
    FStatItemCounterInt DamageReceived;

    /// The counters exist but are not registered until Init.
    FStat() = default;
    FStat(const FStat&) = delete;
    FStat& operator=(const FStat&) = delete;

    std::int32_t SessionCount() const { return mSessionCount; }
    void SetSessionCount(std::int32_t value);
    std::int32_t LifetimeSessionTime() const { return mLifetimeSessionTime; }
    void SetLifetimeSessionTime(std::int32_t value);

    /// Registers every member counter under its member name and listens to it (once, however often it runs).
    void Init();
    /// Forgets every registered counter and zeroes the session numbers quietly, then Init.
    void PreInit();

    FStatItem* GetStat(std::string_view name) const;
    /// The registered counter when it is a C (null when it is another kind); otherwise a new C registered under
    /// the name, which the collection does not listen to.
    template <class C>
    C* GetOrCreateStat(std::string_view name) {
        if (FStatItem* known = GetStat(name)) return dynamic_cast<C*>(known);
        auto made = std::make_unique<C>();
        C* item = made.get();
        Register(name, std::move(made));
        return item;
    }

    void LevelStart();
    void SessionStart();
    void Log() const;

    /// A child "Stats" with the session numbers and one "Stat" per registered counter, in registration order.
    void SaveXml(const core::FXmlElement& element) const;
    void LoadXml(const core::FXmlElement& element);
    /// The counter class that an XML form names; none for a name it does not know.
    static std::optional<std::type_index> GetTypeFromName(std::string_view typeName);

    void TrackStepsWalked(std::int32_t count) { StepsWalked.Add(count); }
    void TrackDamageDone(std::int32_t count) { DamageDone.Add(count); }
    void TrackDamageReceived(std::int32_t count) { DamageReceived.Add(count); }
    void TrackCardPlayed(std::string_view /*cardName*/) {}

private:
    void OnStatChange() { StatChangeEvent.Raise(); }
    void Register(std::string_view name, FStatItem* item);
    void Register(std::string_view name, std::unique_ptr<FStatItem> item);
    void LoadStat(const core::FXmlElement& element);

    core::FOrderedDict<std::string, FStatItem*> mItems;
    /// Counters made by name rather than as members.
    std::vector<std::unique_ptr<FStatItem>> mMadeItems;
    std::int32_t mSessionCount = 0;
    std::int32_t mLifetimeSessionTime = 0;
};

}  // namespace game
