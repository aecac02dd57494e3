#pragma once

#include "engine/platform/Key.h"

namespace engine {

/// The engine's keys against SDL's key codes, both ways; Key::None and 0 where there is no match.
Key KeyFromSdl(int keycode, int scancode);
int SdlKeycodeFor(Key key);

}  // namespace engine
