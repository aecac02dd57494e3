// Loaded slot values brought back into the ranges that play keeps them in.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/FPlayerState.h"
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

/// A limit below zero is none that play sets: it reads as a new slot's.
int LimitOrNew(int limit, int newSlotLimit) {
    return limit < 0 ? newSlotLimit : limit;
}

double PlayTimeInRange(double seconds) {
    if (std::isnan(seconds)) return 0.0;
    return std::clamp(seconds, 0.0, FPlayerState::cLongestPlayTimeSeconds);
}

}  // namespace

void FPlayerState::BringIntoRange(std::string_view slotName) {
    Replace(TotalGameTime, PlayTimeInRange(TotalGameTime), slotName, "TotalGameTime");
    Replace(MaxHealth, std::max(MaxHealth, cStartingHealth), slotName, "MaxHealth");
    Replace(Health, std::clamp(Health, 0, MaxHealth), slotName, "Health");
    Replace(MaxCoins, LimitOrNew(MaxCoins, cStartingMaxCoins), slotName, "MaxCoins");
    Replace(Coins, std::clamp(Coins, 0, MaxCoins), slotName, "Coins");
    Replace(MaxKeyCards, LimitOrNew(MaxKeyCards, cStartingMaxKeyCards), slotName, "MaxKeyCards");
    Replace(KeyCards, std::clamp(KeyCards, 0, MaxKeyCards), slotName, "KeyCards");
    // The rock and honey limits are worked out afresh whenever a slot becomes current, and a stock may stand above
    // a limit that fell: only below zero is out of range.
    Replace(MaxRocks, LimitOrNew(MaxRocks, cStartingMaxRocks), slotName, "MaxRocks");
    Replace(Rocks, std::max(Rocks, 0), slotName, "Rocks");
    Replace(MaxHoney, LimitOrNew(MaxHoney, cStartingMaxHoney), slotName, "MaxHoney");
    Replace(Honey, std::max(Honey, 0), slotName, "Honey");
}

}  // namespace game
