#pragma once

#include "anim/actions/FEntityActionContainer.h"

namespace anim {

/// Actions one after another: a wait, then a flight, then a fade, then the clean-up call. Each update hands over
/// to at most one next child, with the time the finished child left; when that child ends within its hand-over,
/// the time it leaves is kept for the following update, so the sequence never falls behind its own length.
class FEntityActionSequence final : public FEntityActionContainer {
public:
    FEntityActionSequence() = default;
    explicit FEntityActionSequence(std::vector<engine::Ref<FEntityAction>> children)
        : FEntityActionContainer(std::move(children)) {}

    int CurrentIndex() const { return mCurrentIndex; }

protected:
    void OnSetTarget() override;
    void OnStart() override;
    bool OnUpdate(Fix64 deltaTime) override;
    /// Stopped early, it still starts and settles every child it had not reached, so their calls are made.
    void OnStop() override;

private:
    FEntityAction* Current() const;

    int mCurrentIndex = 0;
    // Time left by a child that ended within the update that handed over to it.
    Fix64 mCarried = Fix64::Zero;
};

}  // namespace anim
