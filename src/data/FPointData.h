#pragma once

#include <string>

#include "math/FPoint2.h"

namespace game {

/// A named tile of a room, which units patrol between.
class FPointData {
public:
    std::string Name;
    math::FPoint2 Position = math::FPoint2::invalid;
};

}  // namespace game
