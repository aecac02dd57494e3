#pragma once

#include <functional>
#include <vector>

#include "anim/actions/FEntityAction.h"

namespace actions_test {

/// An action that records what the base hands it, and runs until its duration or for as long as told.
class ProbeAction final : public anim::FEntityAction {
public:
    std::vector<math::Fix64> deltas;
    std::vector<anim::FEntityActionState> statesAtStop;
    int starts = 0;
    bool runForever = false;
    std::function<void()> onUpdate;

    explicit ProbeAction(math::Fix64 duration = Indeterminate) { SetDuration(duration); }

protected:
    void OnStart() override { ++starts; }
    void OnStop() override { statesAtStop.push_back(State()); }
    bool OnUpdate(math::Fix64 deltaTime) override {
        deltas.push_back(deltaTime);
        if (onUpdate) {
            const auto call = onUpdate;
            call();
        }
        return runForever || IndeterminateLength() || Elapsed() < Duration();
    }
};

}  // namespace actions_test
