#pragma once

#include "anim/actions/FEntityAction.h"

namespace anim {

/// A wait of a number of frames: it runs for that many updates and ends at the one after. Each start counts anew.
class FEntityActionDelayFrame final : public FEntityAction {
public:
    explicit FEntityActionDelayFrame(int numFramesToDelay = 1) : mFramesToDelay(numFramesToDelay) {}

    int FramesToDelay() const { return mFramesToDelay; }
    int CurrentFrame() const { return mCurrentFrame; }

protected:
    void OnStart() override { mCurrentFrame = 0; }
    bool OnUpdate(Fix64) override {
        if (mCurrentFrame >= mFramesToDelay) return false;
        ++mCurrentFrame;
        return true;
    }

private:
    int mFramesToDelay;
    int mCurrentFrame = 0;
};

}  // namespace anim
