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
    /// Supplies the tags and the pause between passes, while the definitions it was built from are in force.
    const FAnimEntry* AnimEntry = nullptr;
    int DefsGeneration = 0;

    int FrameCount() const { return static_cast<int>(Frames.size()); }
    /// The entry; null once the definitions were loaded again, which freed it.
    const FAnimEntry* Entry() const;
};

}  // namespace game
