#pragma once

#include "engine/GameObject.h"

namespace game {

/// Tuning values of the world view's camera, kept with a scene's camera for reference; nothing reads them.
class FCameraParams final : public engine::Component {
public:
    float DefaultHeight = 15.0f;
    float SoftMinHeight = 6.0f;
    float SoftMaxHeight = 36.0f;
    float HardMinHeight = 6.0f;
    float HardMaxHeight = 23.0f;
    float HardMaxHeightNoConstraints = 0.0f;
    engine::Vector2 MinZoomLookAtMin{1.0f, 0.0f};
    engine::Vector2 MinZoomLookAtMax{9.0f, 5.0f};
    engine::Vector2 MaxZoomLookAtMin{3.0f, 1.0f};
    engine::Vector2 MaxZoomLookAtMax{7.0f, 5.0f};
    engine::Vector3 StartPosition{4.5f, 15.1f, -13.2f};
    engine::Vector3 StartPositionWidescreen{4.5f, 12.5f, -10.5f};

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCameraParams() = default;
};

}  // namespace game
