/*
 * Runs the stored callable when the action's turn comes and then succeeds; an empty callable is
 * skipped and still succeeds.
 */
#include "units/actions/FUnitActionCallMethod.h"

namespace game {

FUnitActionCallMethod::FUnitActionCallMethod(int newID, FUnit* owner, std::function<void()> action)
    : FUnitActionWork(newID, owner, owner), mAction(std::move(action)) {}

void FUnitActionCallMethod::DoWork() {
    if (mAction) {
        const std::function<void()> call = mAction;
        call();
    }
    SetState(States::Success);
}

}  // namespace game
