#pragma once

#include "engine/platform/Input.h"

namespace hud_tests {

/// One frame in which the key goes down, or up, then a frame without keys; `step` runs a whole frame.
template <class Step>
void KeyFrame(engine::Key key, bool down, Step&& step) {
    engine::Input::BeginFrame();
    engine::Input::FeedKey(key, down, false);
    engine::Input::EndFrame();
    step();
    engine::Input::BeginFrame();
    engine::Input::EndFrame();
}

}  // namespace hud_tests
