#pragma once

#include <functional>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// A call at its moment in a composition: the function runs when the action starts, and the action ends at its
/// first update. One made to call even when cancelled also calls when it is stopped before it ever ran. It never
/// calls twice.
class FEntityActionCallMethod final : public FEntityAction {
public:
    using Method = std::function<void()>;

    FEntityActionCallMethod(Method method, bool callMethodIfCanceled)
        : mMethod(std::move(method)), mCallMethodIfCanceled(callMethodIfCanceled) {}

protected:
    void OnStart() override { Call(); }
    bool OnUpdate(Fix64) override { return false; }
    void OnStop() override;

private:
    void Call() const;

    Method mMethod;
    bool mCallMethodIfCanceled;
};

}  // namespace anim
