#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {

/// What a light shines from: a point that lights what lies within its range, or a direction from far away (the
/// object's forward, +z) that lights everything alike and is the one that throws shadows.
enum class LightType { Point, Directional };

/// A light as content places it: a torch's glow, a flash, the sun. Materials drawn with a lit shader take their
/// colour from the enabled lights (see `Lighting` for the model); unlit shaders ignore them.
class Light final : public Component {
public:
    LightType Type = LightType::Point;
    float Intensity = 1.0f;
    Color LightColor = Color::White();
    /// World units; a point light adds nothing beyond it. Directional lights have no range.
    float Range = 10.0f;

    /// The way a directional light's rays travel, in world space.
    Vector3 Direction() const;

    static void RegisterFactory();
    /// Live lights, oldest first.
    static const std::vector<Light*>& All();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Light();
    ~Light() override;
};

}  // namespace engine
