#pragma once

#include <optional>
#include <string>

#include "core/FScopedTimer.h"

namespace core {

/// Times the scope it lives in and logs "description: seconds" at its end ("elapsed: seconds" without one).
class FScopedTimerLog final : public FScopedTimer {
public:
    explicit FScopedTimerLog(std::optional<std::string> description = std::nullopt, bool warning = false);

private:
    static OnComplete Logger(std::optional<std::string> description, bool warning);
};

}  // namespace core
