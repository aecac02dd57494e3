#pragma once

#include <vector>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// An action made of other actions, which it owns, targets, starts and advances itself. Children are added before
/// the container is given to an owner, because targets and lengths are settled when the container is targeted.
class FEntityActionContainer : public FEntityAction {
public:
    const std::vector<engine::Ref<FEntityAction>>& Children() const { return mChildren; }
    /// Appends a child and makes this container its parent.
    void AddAction(FEntityAction* action);

protected:
    FEntityActionContainer() = default;
    explicit FEntityActionContainer(std::vector<engine::Ref<FEntityAction>> children)
        : mChildren(std::move(children)) {}

    void OnMade() override;
    void OnSetTarget() override;

    /// The children's lengths folded from zero in child order; open as soon as one child's length is.
    template <class Combine>
    Fix64 ChildrenLength(Combine combine) const {
        Fix64 length = Fix64::Zero;
        for (const auto& child : mChildren) {
            if (child->IndeterminateLength()) return Indeterminate;
            length = combine(length, child->Duration());
        }
        return length;
    }

private:
    std::vector<engine::Ref<FEntityAction>> mChildren;
};

}  // namespace anim
