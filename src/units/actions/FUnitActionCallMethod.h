#pragma once

#include <functional>

#include "units/actions/FUnitActionWork.h"

namespace game {

/// A call made in its turn in the queue, for scripted sequences of bosses.
class FUnitActionCallMethod : public FUnitActionWork {
public:
    FUnitActionCallMethod(int newID, FUnit* owner, std::function<void()> action);
    void DoWork() override;

private:
    std::function<void()> mAction;
};

}  // namespace game
