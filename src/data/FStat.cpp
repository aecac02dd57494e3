/*
 * Keeps named counters and two session totals, and saves and loads them as XML. Init enters the
 * built-in member counters in mItems; loading can add further items, which mMadeItems owns. mItems
 * holds bare pointers to both kinds, and level starts, session starts, logging and saving all run
 * over it. Init must come before LoadXml: otherwise a built-in name in a save finds no entry, and
 * its value goes to a separate new item instead of the member.
 */
#include "data/FStat.h"

#include <array>
#include <utility>

#include "core/FLog.h"
#include "core/FReflection.h"

namespace game {
namespace {

using core::FXmlElementExtensions;

constexpr std::string_view cStatsElement = "Stats";
constexpr std::string_view cStatElement = "Stat";

using Member = FStatItemCounterInt FStat::*;
// Each name is both the key in mItems and the Name attribute in saves, so after a rename an old
// save's value no longer reaches the counter. The array size must match the rows: too many do not
// compile, and too few leave null member pointers that Init would follow.
constexpr std::array<std::pair<std::string_view, Member>, 16> cMembers{{
    {"ServerRequests", &FStat::ServerRequests},
    {"WinGame", &FStat::WinGame},
    {"WinCoOp", &FStat::WinCoOp},
    {"WinPvP", &FStat::WinPvP},
    {"RabbitSummons", &FStat::RabbitSummons},
    {"PirateSummons", &FStat::PirateSummons},
    {"PeasantKills", &FStat::PeasantKills},
    {"HeroKills", &FStat::HeroKills},
    {"TotemKills", &FStat::TotemKills},
    {"CardsPlayed", &FStat::CardsPlayed},
    {"CheapCardsPlayed", &FStat::CheapCardsPlayed},
    {"ExpensiveCardsPlayed", &FStat::ExpensiveCardsPlayed},
    {"SpellsPlayed", &FStat::SpellsPlayed},
    {"StepsWalked", &FStat::StepsWalked},
    {"DamageDone", &FStat::DamageDone},
    {"DamageReceived", &FStat::DamageReceived},
}};

// A new kind of stat needs a branch here, in TypeNameOf and in GetTypeFromName. LoadStat registers
// the result straight away, so each type that GetTypeFromName returns must be made here.
std::unique_ptr<FStatItem> MakeStat(std::type_index type) {
    if (type == typeid(FStatItemCounterInt)) return std::make_unique<FStatItemCounterInt>();
    return nullptr;
}

std::string TypeNameOf(const FStatItem& item) {
    // typeid looks at the object's actual class, not at FStatItem. The fixed name is the one that
    // GetTypeFromName accepts on loading.
    if (typeid(item) == typeid(FStatItemCounterInt)) return FStatItemCounterInt::cTypeName;
    return core::FReflection::TypeName(typeid(item));
}

}  // namespace

void FStat::SetSessionCount(std::int32_t value) {
    mSessionCount = value;
    StatChangeEvent.Raise();
}

void FStat::SetLifetimeSessionTime(std::int32_t value) {
    mLifetimeSessionTime = value;
    StatChangeEvent.Raise();
}

void FStat::Init() {
    for (const auto& [name, member] : cMembers) {
        FStatItemCounterInt& counter = this->*member;
        Register(name, &counter);
        // Passes a change of any built-in counter on to this object's own handler.
        counter.ChangeEvent.Add(this, &FStat::OnStatChange);
    }
}

// Drops the bare pointers before the items they may point to, then enters the built-in counters
// again. The totals are assigned directly, so StatChangeEvent is not raised for them.
void FStat::PreInit() {
    mItems.clear();
    mMadeItems.clear();
    mSessionCount = 0;
    mLifetimeSessionTime = 0;
    Init();
}

// A second item of the same name takes over the entry. The map does not own the item, which must
// outlive its entry.
void FStat::Register(std::string_view name, FStatItem* item) {
    item->Name = std::string(name);
    mItems[item->Name] = item;
}

void FStat::Register(std::string_view name, std::unique_ptr<FStatItem> item) {
    // Must precede the move, which leaves `item` null; the object does not move, so the registered
    // pointer stays valid.
    Register(name, item.get());
    mMadeItems.push_back(std::move(item));
}

FStatItem* FStat::GetStat(std::string_view name) const {
    const auto found = mItems.find(std::string(name));
    return found == mItems.end() ? nullptr : found->second;
}

void FStat::LevelStart() {
    for (const auto& [name, item] : mItems) item->LevelStart();
}

void FStat::SessionStart() {
    core::FLog::KilnLog("FStat SessionStart");
    // Goes through the setter, so StatChangeEvent is raised with the new count before any item
    // starts its session.
    SetSessionCount(mSessionCount + 1);
    for (const auto& [name, item] : mItems) item->SessionStart();
}

void FStat::Log() const {
    for (const auto& [name, item] : mItems) item->Log();
}

std::optional<std::type_index> FStat::GetTypeFromName(std::string_view typeName) {
    if (typeName == FStatItemCounterInt::cTypeName) return std::type_index(typeid(FStatItemCounterInt));
    return std::nullopt;
}

void FStat::SaveXml(const core::FXmlElement& element) const {
    const core::FXmlElement stats =
        FXmlElementExtensions::AddChild(element, cStatsElement, std::nullopt,
                                        {"SessionCount", mSessionCount, "LifetimeSessionTime", mLifetimeSessionTime});
    for (const auto& [name, item] : mItems) {
        const core::FXmlElement stat = FXmlElementExtensions::AddChild(stats, cStatElement, std::nullopt,
                                                                       {"Name", name, "Type", TypeNameOf(*item)});
        item->SaveXml(stat);
    }
}

// Without a Stats element nothing changes, and a total whose attribute cannot be read keeps its
// value. Each total that is read raises StatChangeEvent through its setter.
void FStat::LoadXml(const core::FXmlElement& element) {
    const core::FXmlElement stats = FXmlElementExtensions::GetChild(element, cStatsElement);
    if (!stats) return;
    std::int32_t value = 0;
    if (FXmlElementExtensions::TryGetAttrib(stats, "SessionCount", value)) SetSessionCount(value);
    if (FXmlElementExtensions::TryGetAttrib(stats, "LifetimeSessionTime", value)) SetLifetimeSessionTime(value);
    for (const core::FXmlElement& stat : FXmlElementExtensions::Elements(stats)) LoadStat(stat);
}

void FStat::LoadStat(const core::FXmlElement& element) {
    const std::optional<std::string> name = FXmlElementExtensions::GetAttrib(element, "Name");
    const std::optional<std::string> typeName = FXmlElementExtensions::GetAttrib(element, "Type");
    if (!name || !typeName) return;
    const std::optional<std::type_index> type = GetTypeFromName(*typeName);
    if (!type) {
        core::FLog::KilnError("unknown type: " + *typeName + " for " + *name);
        return;
    }
    FStatItem* item = GetStat(*name);
    // Null is tested first because typeid of a dereferenced null pointer throws. An entry of
    // another type is refused, since its contents were written by a different class.
    if (item != nullptr && std::type_index(typeid(*item)) != *type) {
        core::FLog::KilnError("stat item " + *name + " has mismatched type");
        return;
    }
    // A name without an entry is kept, not dropped: the new item joins mItems, so the next SaveXml
    // writes it out again.
    if (item == nullptr) {
        std::unique_ptr<FStatItem> made = MakeStat(*type);
        item = made.get();
        Register(*name, std::move(made));
    }
    item->LoadXml(element);
}

}  // namespace game
