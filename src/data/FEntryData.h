#pragma once

#include <string>

#include "math/FPoint2.h"

namespace game {

/// A place where the player comes into a room; it may lead on to an entrance of another map.
class FEntryData {
public:
    std::string Name;
    math::FPoint2 Position = math::FPoint2::invalid;
    /// "<map>.<entrance>" of the place the player arrives at; empty for none.
    std::string LeadsTo;
    /// The chapter whose title is shown on arriving here; -1 for none.
    int ShowChapterTitle = -1;
};

}  // namespace game
