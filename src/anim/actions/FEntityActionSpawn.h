#pragma once

#include "anim/actions/FEntityActionContainer.h"

namespace anim {

/// Actions all at once, such as a growth and a flight together; it ends when every one of them has.
class FEntityActionSpawn final : public FEntityActionContainer {
public:
    explicit FEntityActionSpawn(std::vector<engine::Ref<FEntityAction>> children)
        : FEntityActionContainer(std::move(children)) {}

protected:
    void OnSetTarget() override;
    void OnStart() override;
    bool OnUpdate(Fix64 deltaTime) override;
};

}  // namespace anim
