#pragma once

#include <string>

#include "core/FDateTime.h"

namespace game {

/// One build-notes entry of the news feed: what changed in the build with this core build number, and when.
struct FBuildNotes {
    int CoreBuildNumber = 0;
    std::string Text;
    core::FDateTime DateTime;
};

}  // namespace game
