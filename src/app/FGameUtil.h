#pragma once

#include <functional>

#include "engine/Task.h"

namespace game {

/// Frame-stepped tasks and delayed calls for code that has no engine object of its own. They all run on the
/// plugin relay's hidden object, which lives for the whole run; a delayed call made while a world exists runs on
/// the world's game time instead and is dropped with the world.
class FGameUtil {
public:
    /// Below this a delay runs at once.
    static constexpr float cEpsilon = 0.0001f;

    static engine::TaskHandle StartCoroutine(engine::Task routine);
    static void StopCoroutine(const engine::TaskHandle& handle);
    static void DelayExecute(float delaySeconds, std::function<void()> action);
    static void ExecuteNextFrame(std::function<void()> action);
    /// After the frame has been rendered.
    static void ExecuteAtEndOfFrame(std::function<void()> action);

    static engine::Task DoDelayExecute(float delaySeconds, std::function<void()> action);
    static engine::Task DoExecuteNextFrame(std::function<void()> action);
    static engine::Task DoExecuteAtEndOfFrame(std::function<void()> action);
};

}  // namespace game
