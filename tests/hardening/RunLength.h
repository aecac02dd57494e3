#pragma once

#include <cstdlib>
#include <string>

namespace hardening_tests {

/// The seed of a run's random choices: MERIDIAN_SEED, or a fixed one, so that a short run in CI always makes the
/// same choices and a failure can be played again.
inline unsigned RunSeed() {
    constexpr unsigned cDefaultSeed = 14;
    const char* asked = std::getenv("MERIDIAN_SEED");
    return asked && *asked ? static_cast<unsigned>(std::strtoul(asked, nullptr, 10)) : cDefaultSeed;
}

/// How long a run is: the number in the environment variable `name`, else `shortRun`.
inline long RunLength(const char* name, long shortRun) {
    const char* asked = std::getenv(name);
    return asked && *asked ? std::atol(asked) : shortRun;
}

}  // namespace hardening_tests
