#pragma once

#include "engine/GameObject.h"

namespace engine {

/// A light as content places it: a torch's glow, a flash. The engine's forward drawing of a 2D game lights
/// nothing, so a light only holds its settings for the effects that animate and fade them.
class Light final : public Component {
public:
    float Intensity = 1.0f;
    Color LightColor = Color::White();
    /// World units.
    float Range = 10.0f;

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Light() = default;
};

}  // namespace engine
