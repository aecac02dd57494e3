#pragma once

#include "anim/actions/FEntityActionSingleContainer.h"

namespace anim {

/// One action again and again: a spinner's turn, a caret's blink. A negative count repeats for ever. No time is
/// lost between cycles: each starts with what the last one left, and what a cycle that ends within its own first
/// update leaves is kept for the next update.
class FEntityActionRepeat final : public FEntityActionSingleContainer {
public:
    static constexpr int cForever = -1;

    FEntityActionRepeat(int repeatCount, engine::Ref<FEntityAction> child)
        : FEntityActionSingleContainer(std::move(child)), mRepeatCount(repeatCount) {}

    int RepeatCount() const { return mRepeatCount; }
    int Iteration() const { return mIteration; }

protected:
    void OnSetTarget() override;
    void OnStart() override;
    bool OnUpdate(Fix64 deltaTime) override;

private:
    int mRepeatCount;
    int mIteration = 0;
    Fix64 mCarried = Fix64::Zero;
};

}  // namespace anim
