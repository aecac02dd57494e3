#pragma once

#include <string_view>

#include "engine/Log.h"

namespace game {

/// The SDK wrapper's own lines: they go to the engine's console only, never to the game's log file.
class HlcLog {
public:
    static void Log(std::string_view message) { engine::Log::Info(message); }
};

}  // namespace game
