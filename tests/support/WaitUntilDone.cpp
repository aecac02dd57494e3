/*
 * Asks a predicate again every two milliseconds until a steady-clock deadline passes; `done` is
 * asked before the clock, so finished work returns true without a sleep or a step.
 */
#include "support/WaitUntilDone.h"

#include <thread>

namespace testing_support {

bool WaitUntilDone(const std::function<bool()>& done, const std::function<void()>& step) {
    constexpr auto cLookInterval = std::chrono::milliseconds(2);
    const auto giveUp = std::chrono::steady_clock::now() + cHangBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(cLookInterval);
        if (step) step();
    }
    return true;
}

}  // namespace testing_support
