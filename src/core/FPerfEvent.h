#pragma once

#include <cstdint>
#include <string>

#include "core/FStopwatch.h"

namespace core {

/// One open measurement of a name, stamped when it was made.
struct FPerfEvent {
    std::string Name;
    std::int64_t StartTimestamp = FStopwatch::GetTimestamp();

    explicit FPerfEvent(std::string name) : Name(std::move(name)) {}
    /// Ticks from the start stamp to now.
    std::int64_t Stop() const { return FStopwatch::GetTimestamp() - StartTimestamp; }
};

}  // namespace core
