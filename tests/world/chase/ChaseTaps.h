#pragma once
// Riding a lane chase by taps, as a player does: a tap at a lane's height, and the dodge of whatever comes down the
// rider's lane.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "units/FUnit.h"
#include "world/chase/FWorldVanChase.h"

namespace testing_support {

struct ChaseTaps {
    /// How far ahead of the rider an obstacle makes them change lanes.
    static constexpr float cDodgeReach = 1.6f;

    game::FWorldVanChase& Chase;

    int Lane() const { return Chase.PlayerContestant().CurrentLane; }

    /// A tap at the height of the lane, as the play page hands it on.
    void TapLane(int lane) const {
        const engine::Vector3 at = Chase.Lanes()[static_cast<std::size_t>(lane)];
        engine::Vector3 screen = Chase.Camera()->WorldToScreenPoint(at);
        screen.z = 0.0f;
        EXPECT_FALSE(Chase.HandleWorldTap(screen, false)) << "the chase never claims a tap";
    }

    /// Whether an obstacle in the lane lies ahead of the rider within the reach.
    bool ObstacleAhead(int lane, float behind, float ahead) const {
        game::FUnit* rider = Chase.PlayerContestant().Unit();
        if (!rider) return false;
        const float x = rider->Position().x;
        for (const auto& obstacle : Chase.Obstacles()) {
            if (Chase.GetCurrentLane(obstacle.Get()) != lane) continue;
            const float dx = obstacle->Position().x - x;
            if (dx > -behind && dx < ahead) return true;
        }
        return false;
    }

    /// The player's whole control: a tap toward a clear lane when an obstacle or the wagon's charge comes down the
    /// lane the rider is in.
    void DodgeByTaps() const {
        const int lane = Lane();
        const game::FBikeContestant& van = Chase.VanContestant();
        const bool charged = van.State == game::FBikeContestant::ContestantStates::CHARGING && van.CurrentLane == lane;
        if (!charged && !ObstacleAhead(lane, 0.0f, cDodgeReach)) return;
        for (const int step : {1, -1, 2, -2}) {
            const int target = lane + step;
            if (target < 0 || target >= game::FWorldVanChase::cLaneCount) continue;
            if (ObstacleAhead(target, 1.0f, cDodgeReach + 1.0f)) continue;
            TapLane(target);
            if (std::abs(step) == 2) TapLane(target);
            return;
        }
    }
};

}  // namespace testing_support
