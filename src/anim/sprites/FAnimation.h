#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

class FAnimEntry;

/// The frames of one animation variant for one unit look, cut once from the unit's sprite sheet and shared by
/// every object that plays it.
struct FAnimation {
    /// The entry's name ("0_DOWN").
    std::string Name;
    int FPS = 0;
    std::vector<engine::Ref<engine::Sprite>> Frames;
    /// Supplies the tags and the pause between passes; the definitions outlive the cache.
    const FAnimEntry* AnimEntry = nullptr;

    int FrameCount() const { return static_cast<int>(Frames.size()); }
};

}  // namespace game
