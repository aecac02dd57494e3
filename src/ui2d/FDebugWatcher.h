#pragma once

#include <string>

#include "engine/GameObject.h"

namespace ui2d {

/// A component whose fields a developer fills with values to watch while the game runs.
class FDebugWatchTarget final : public engine::Component {
public:
    std::string stringA, stringB, stringC;
    float floatA = 0.0f, floatB = 0.0f, floatC = 0.0f;
    int intA = 0, intB = 0, intC = 0;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDebugWatchTarget() = default;
};

/// The one scene object named "FDebugWatcher" that carries the watch target, made on first use.
class FDebugWatcher {
public:
    static FDebugWatchTarget* GetTarget();

private:
    static inline engine::Weak<FDebugWatchTarget> sTarget;
};

}  // namespace ui2d
