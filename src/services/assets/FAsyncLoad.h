#pragma once

#include <atomic>

namespace game {

/// A load that finishes later: opening a bundle, or reading an asset from the built-in resources or a bundle.
/// Callers poll it once a frame; its result is made on the main thread when first asked for.
class FAsyncLoad {
public:
    virtual ~FAsyncLoad() = default;
    virtual bool IsDone() const = 0;
    /// 0 while waiting, 1 once done.
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }

    /// While held, no load reports itself done, however far its work has come: tests use it to look at loads
    /// in flight.
    static void HoldCompletion(bool hold) { sHeld = hold; }
    static bool CompletionHeld() { return sHeld; }

private:
    static inline std::atomic<bool> sHeld = false;
};

}  // namespace game
