#pragma once

#include <functional>

#include "core/FStopwatch.h"

namespace core {

/// Times the scope it lives in and hands the elapsed seconds to a callback when the scope ends.
class FScopedTimer {
public:
    using OnComplete = std::function<void(double seconds)>;

    /// Starts timing; a callback that is empty is never called.
    explicit FScopedTimer(OnComplete onComplete);
    FScopedTimer(const FScopedTimer&) = delete;
    FScopedTimer& operator=(const FScopedTimer&) = delete;
    /// A callback that raises is reported as an error, since a scope's end cannot.
    virtual ~FScopedTimer();

private:
    FStopwatch mStopwatch;
    OnComplete mOnComplete;
};

}  // namespace core
