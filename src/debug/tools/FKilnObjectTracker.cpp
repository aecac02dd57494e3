/*
 * Keeps the two latest censuses and their difference, and can take and log them at a set interval
 * of simulation time. CreateSample must come before DiffSamples, which compares whatever the two
 * samples hold; with no earlier sample the previous one is empty and everything counts as new.
 */
#include "debug/tools/FKilnObjectTracker.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "core/FLog.h"

namespace game {

void FKilnObjectTracker::CreateSample(const std::string& comment) {
    // The old current sample becomes the previous one; the older one swapped in is overwritten
    // below.
    std::swap(mCurrentSample, mPreviousSample);
    ++mSampleCount;
    std::string& builder = FKilnObjectSample::StringBuilder();
    builder.clear();
    fmt::format_to(std::back_inserter(builder), "Sample #{}", mSampleCount);
    if (!comment.empty()) fmt::format_to(std::back_inserter(builder), " - {}", comment);
    const std::string description = builder;
    mCurrentSample.Sample(description, FKilnObjectSample::cAllKinds);
}

void FKilnObjectTracker::DiffSamples() {
    mDiff = FKilnObjectSample::CreateDiff(mCurrentSample, mPreviousSample);
}

void FKilnObjectTracker::ClearSamples() {
    // The sample count is kept, so numbering goes on after a clear.
    mCurrentSample = {};
    mPreviousSample = {};
    mDiff = {};
}

void FKilnObjectTracker::UpdateAutoObjectDiff(math::Fix64 simDeltaTime) {
    const math::Fix64 interval = FConfig::AutoObjectDiffInterval;
    // An interval below one switches the census off and leaves the timer where it stands.
    if (interval < math::Fix64::One) return;
    mTimeUntilNextAutoDiff -= simDeltaTime;
    if (mTimeUntilNextAutoDiff > math::Fix64::Zero) return;
    if (FKilnObjectTracker* tracker = FApp::KilnObjectTracker.get()) {
        tracker->CreateSample(cAutoSampleComment);
        core::FLog::Log(tracker->CurrentSampleString());
        tracker->DiffSamples();
        core::FLog::Log(tracker->DiffSampleString());
    }
    // A late step's overshoot is dropped: the next census follows a whole interval after this one.
    mTimeUntilNextAutoDiff = interval;
}

}  // namespace game
