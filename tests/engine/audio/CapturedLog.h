/*
 * Routes the engine's log callback into a vector for this object's lifetime; the callback captures
 * this, so copying is deleted and the destructor must clear it.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace audio_test {

/// Collects what the engine logs while it lives.
class CapturedLog {
public:
    CapturedLog() {
        engine::Log::SetCallback(
            [this](engine::LogLevel, std::string_view message, std::string_view) { lines.emplace_back(message); });
    }
    ~CapturedLog() { engine::Log::SetCallback(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines;
};

}  // namespace audio_test
