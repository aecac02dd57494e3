#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Camera;
}

namespace ui2d {

/// Sits on a camera that shows its picture in sepia: the shared sepia value is on only while that camera draws.
class FUISepiaCameraHelper final : public engine::Component {
public:
    static constexpr const char* cSepiaGlobal = "_SEPIA_GLOBAL";

    float SepiaFactor = 0.0f;
    /// Called when the helper is destroyed.
    std::vector<std::function<void()>> ActionOnDestroy;

    void Awake() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FUISepiaCameraHelper() = default;

    void BeforeRender(engine::Camera* camera);
    void AfterRender(engine::Camera* camera);
};

}  // namespace ui2d
