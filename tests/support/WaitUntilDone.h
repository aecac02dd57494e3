#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

/// Far beyond what any work of a test takes, even on a loaded machine: reached only when the work hangs.
inline constexpr auto cHangBound = std::chrono::seconds(60);

/// Waits in real time until work that runs elsewhere (a worker thread, a program) is done, calling `step` (frames,
/// a queue's update) between looks. False only once the hang bound has passed, so that slowness never fails a test.
bool WaitUntilDone(const std::function<bool()>& done, const std::function<void()>& step = {});

}  // namespace testing_support
