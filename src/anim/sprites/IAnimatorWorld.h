#pragma once

#include <functional>

namespace game {

/// The world's game state as the sprite animators read it.
enum class FWorldGameState { RUNNING = 0, PAUSED = 1, ANIM_PAUSED = 2, LOGIC_PAUSED = 3 };

/// What a sprite animator asks of the current world: whether its animations may move, and the id that tells one
/// play of an animation (and the tags it fires) from the next.
class IAnimatorWorld {
public:
    virtual ~IAnimatorWorld() = default;
    virtual FWorldGameState State() const = 0;
    /// The world's action-id counter, which the call then advances.
    virtual int GetNextActionID() = 0;
};

/// How animators find the current world: the world installs the look-up when it is made. Without one (or while
/// it answers null) there is no world, and animators stand still.
class FAnimatorWorld {
public:
    static void SetLookup(std::function<IAnimatorWorld*()> lookup) { sLookup = std::move(lookup); }
    static IAnimatorWorld* Current() { return sLookup ? sLookup() : nullptr; }

private:
    static inline std::function<IAnimatorWorld*()> sLookup;
};

}  // namespace game
