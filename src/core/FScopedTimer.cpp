/*
 * Keeps a stopwatch running for the object's lifetime; the destructor stops it, passes the seconds
 * to the callback and turns a standard exception into an error report.
 */
#include "core/FScopedTimer.h"

#include <exception>
#include <string>

#include "core/FCoreUtil.h"

namespace core {

FScopedTimer::FScopedTimer(OnComplete onComplete)
    : mStopwatch(FStopwatch::StartNew()), mOnComplete(std::move(onComplete)) {}

FScopedTimer::~FScopedTimer() {
    mStopwatch.Stop();
    if (!mOnComplete) return;
    try {
        mOnComplete(mStopwatch.ElapsedSeconds());
    } catch (const std::exception& failure) {
        FCoreUtil::Error(std::string("A scoped timer's callback failed: ") + failure.what());
    }
}

}  // namespace core
