#pragma once

#include <functional>
#include <memory>

#include "engine/Task.h"
#include "engine/physics3d/Physics3D.h"

namespace engine {
class WebRequest;
}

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
    /// Looks at the request once a frame and hands it to `onFinished` once it is done or has failed.
    static void WaitForRequest(std::shared_ptr<engine::WebRequest> request,
                               std::function<void(engine::WebRequest&)> onFinished);

    /// The height of the first solid ground below the point on the given layers (from high above it, so ground
    /// a little over the point counts), or `defaultHeight` when there is none.
    static float GetLayerHeight(float x, float y, float z, engine::Physics3D::LayerMask layerMask, float defaultHeight);
    /// How far above the point the downward ray starts.
    static constexpr float cLayerHeightRise = 1000.0f;

    static engine::Task DoDelayExecute(float delaySeconds, std::function<void()> action);
    static engine::Task DoExecuteNextFrame(std::function<void()> action);
    static engine::Task DoExecuteAtEndOfFrame(std::function<void()> action);
    static engine::Task DoWaitForRequest(std::shared_ptr<engine::WebRequest> request,
                                         std::function<void(engine::WebRequest&)> onFinished);
};

}  // namespace game
