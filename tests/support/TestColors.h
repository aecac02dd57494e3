#pragma once

#include "engine/Math.h"

namespace testing_support {

/// The plain colours the drawing tests fill their pictures and clear their screens with.
constexpr engine::Color32 cBlack{0, 0, 0, 255};
constexpr engine::Color32 cRed{255, 0, 0, 255};
constexpr engine::Color32 cBlue{0, 0, 255, 255};

}  // namespace testing_support
