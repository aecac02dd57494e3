#pragma once

#include <functional>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// A wait for a condition, asked at every update from the first one on.
class FEntityActionDelayUntil final : public FEntityAction {
public:
    using Condition = std::function<bool()>;

    explicit FEntityActionDelayUntil(Condition condition) : mConditionFunc(std::move(condition)) {}

protected:
    bool OnUpdate(Fix64) override {
        if (!mConditionFunc) return false;
        const Condition condition = mConditionFunc;
        return !condition();
    }

private:
    Condition mConditionFunc;
};

}  // namespace anim
