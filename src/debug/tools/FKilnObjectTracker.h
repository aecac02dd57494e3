#pragma once

#include <string>

#include "debug/tools/FKilnObjectSample.h"
#include "math/Fix64.h"

namespace game {

/// Takes numbered censuses of the engine's loaded objects and compares the last two, to find what a stretch of
/// play left loaded. With "AutoObjectDiffInterval" at 1 or more it can log a census and its difference at that
/// interval of game time.
class FKilnObjectTracker {
public:
    static constexpr const char* cAutoSampleComment = "AutoSample";

    /// The next numbered census of every kind; the one before becomes the previous.
    void CreateSample(const std::string& comment);
    void DiffSamples();
    /// Empties the three censuses; the numbering goes on.
    void ClearSamples();
    /// One step of game time for the automatic census.
    void UpdateAutoObjectDiff(math::Fix64 simDeltaTime);

    std::string CurrentSampleString() const { return mCurrentSample.ToString(); }
    std::string PreviouSampleString() const { return mPreviousSample.ToString(); }
    std::string DiffSampleString() const { return mDiff.ToString(); }
    const FKilnObjectSample& CurrentSample() const { return mCurrentSample; }
    const FKilnObjectSample& PreviousSample() const { return mPreviousSample; }
    const FKilnObjectSample& Diff() const { return mDiff; }
    int SampleCount() const { return mSampleCount; }

private:
    math::Fix64 mTimeUntilNextAutoDiff = math::Fix64::Zero;
    int mSampleCount = 0;
    FKilnObjectSample mCurrentSample;
    FKilnObjectSample mPreviousSample;
    FKilnObjectSample mDiff;
};

}  // namespace game
