#pragma once

#include <cstdint>

#include "data/FStatItem.h"

namespace game {

/// A statistic that adds amounts up: a running value for the level, totals for the session and the player's
/// lifetime, the highest values they reached, and how many levels and sessions it saw. Starting a level or a
/// session resets the parts that belong to it.
template <class T>
class FStatItemCounter : public FStatItem {
public:
    T LifetimeTotal{};
    T LifetimeLevelMax{};
    T LifetimeSessionMax{};
    T SessionTotal{};
    T SessionLevelMax{};
    T Current{};
    std::int32_t LifetimeLevelCount = 0;
    std::int32_t LifetimeSessionCount = 0;
    std::int32_t SessionLevelCount = 0;

    void LevelStart() override {
        ++LifetimeLevelCount;
        ++SessionLevelCount;
        InternalLevelStart();
    }
    void SessionStart() override {
        ++LifetimeSessionCount;
        InternalSessionStart();
    }

    virtual void Add(T amount) = 0;
    /// Every counter back to 0, without an event.
    virtual void Clear() = 0;
    virtual void InternalLevelStart() = 0;
    virtual void InternalSessionStart() = 0;
};

}  // namespace game
