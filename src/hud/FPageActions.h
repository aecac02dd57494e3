#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "anim/actions/FEntityActionCallMethod.h"
#include "anim/actions/FEntityActionDelay.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionSpawn.h"
#include "engine/Object.h"
#include "ui2d/FNode.h"

namespace game::page_actions {

/// The timed steps that pages build their effects from: a call, a wait, steps in turn or together, and taking a
/// node off its parent once the steps before have run.
inline engine::Ref<anim::FEntityAction> Call(std::function<void()> method) {
    return engine::Make<anim::FEntityActionCallMethod>(std::move(method), false);
}

inline engine::Ref<anim::FEntityAction> Wait(float seconds) {
    return engine::Make<anim::FEntityActionDelay>(seconds, false);
}

inline engine::Ref<anim::FEntityAction> Sequence(std::vector<engine::Ref<anim::FEntityAction>> steps) {
    return engine::Make<anim::FEntityActionSequence>(std::move(steps));
}

inline engine::Ref<anim::FEntityAction> Together(std::vector<engine::Ref<anim::FEntityAction>> steps) {
    return engine::Make<anim::FEntityActionSpawn>(std::move(steps));
}

/// Unparents the node when it runs; the node is held only weakly.
inline engine::Ref<anim::FEntityAction> UnparentLater(ui2d::FNode& node) {
    return Call([weak = engine::Weak<ui2d::FNode>(&node)] {
        if (ui2d::FNode* target = weak.Get()) target->Unparent();
    });
}

}  // namespace game::page_actions
