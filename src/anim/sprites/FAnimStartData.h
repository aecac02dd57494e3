#pragma once

#include <optional>

namespace game {

/// One queued request to play an animation type.
struct FAnimStartData {
    int AnimType = -1;
    bool Loop = false;
    /// None: the animator picks the start.
    std::optional<int> StartFrame;
};

}  // namespace game
