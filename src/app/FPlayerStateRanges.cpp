// Loaded slot values brought back into the ranges that play keeps them in.
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"

namespace game {
namespace {

/// Puts the value in range, telling what was read when that changes it.
template <class T>
void Replace(T& value, T inRange, std::string_view slotName, std::string_view valueName) {
    if (inRange == value) return;
    core::FLog::Warning(fmt::format("SAVEDATALOGGING: {} {} was {}, out of its range; loaded as {}", slotName,
                                    valueName, value, inRange));
    value = inRange;
}

/// A limit below zero is none that play sets: it reads as a new slot's. Nor does play raise a limit above
/// `largest`.
int LimitInRange(int limit, int newSlotLimit, int largest = std::numeric_limits<int>::max()) {
    return limit < 0 ? newSlotLimit : std::min(limit, largest);
}

double PlayTimeInRange(double seconds) {
    if (std::isnan(seconds)) return 0.0;
    return std::clamp(seconds, 0.0, FPlayerState::cLongestPlayTimeSeconds);
}

}  // namespace

void FPlayerState::BringIntoRange(std::string_view slotName) {
    Replace(TotalGameTime, PlayTimeInRange(TotalGameTime), slotName, "TotalGameTime");
    // Heart pieces are the only thing that raises maximum health, and coins and key cards keep a new slot's limit.
    Replace(MaxHealth, std::clamp(MaxHealth, cStartingHealth, FPlayerStats::cMaximumMaxHealth), slotName, "MaxHealth");
    Replace(Health, std::clamp(Health, 0, MaxHealth), slotName, "Health");
    Replace(MaxCoins, LimitInRange(MaxCoins, cStartingMaxCoins, cStartingMaxCoins), slotName, "MaxCoins");
    Replace(Coins, std::clamp(Coins, 0, MaxCoins), slotName, "Coins");
    Replace(MaxKeyCards, LimitInRange(MaxKeyCards, cStartingMaxKeyCards, cStartingMaxKeyCards), slotName,
            "MaxKeyCards");
    Replace(KeyCards, std::clamp(KeyCards, 0, MaxKeyCards), slotName, "KeyCards");
    // The rock and honey limits are worked out afresh whenever a slot becomes current, and a stock may stand above
    // a limit that fell: only below zero is out of range.
    Replace(MaxRocks, LimitInRange(MaxRocks, cStartingMaxRocks), slotName, "MaxRocks");
    Replace(Rocks, std::max(Rocks, 0), slotName, "Rocks");
    Replace(MaxHoney, LimitInRange(MaxHoney, cStartingMaxHoney), slotName, "MaxHoney");
    Replace(Honey, std::max(Honey, 0), slotName, "Honey");
}

}  // namespace game
