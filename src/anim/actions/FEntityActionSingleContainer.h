#pragma once

#include "anim/actions/FEntityAction.h"

namespace anim {

/// An action that runs one other action, which it owns and targets, on its own terms.
class FEntityActionSingleContainer : public FEntityAction {
public:
    FEntityAction* Child() const { return mChild.Get(); }

protected:
    explicit FEntityActionSingleContainer(engine::Ref<FEntityAction> child) : mChild(std::move(child)) {}

    void OnMade() override {
        if (mChild) mChild->SetParent(this);
    }
    void OnSetTarget() override {
        if (mChild) mChild->SetTarget(Target());
    }

private:
    engine::Ref<FEntityAction> mChild;
};

}  // namespace anim
