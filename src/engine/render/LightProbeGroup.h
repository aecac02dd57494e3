#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

/// Points placed in a scene that say what ambient light reaches them. Renderers that use light probes take their
/// ambient from the probes of every enabled group, at the renderer's position, in place of the scene's ambient.
class LightProbeGroup final : public Component {
public:
    struct Probe {
        /// In the group object's space.
        Vector3 position{0.0f};
        Color ambient = Color::Black();
    };
    std::vector<Probe> Probes;

    /// The ambient at a world point: the probes' colours weighted by the inverse square of their distance, so
    /// that the nearest probe counts most and a point on a probe takes its colour alone; none without probes.
    static std::optional<Color> AmbientAt(Vector3 world);

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    LightProbeGroup();
    ~LightProbeGroup() override;
};

}  // namespace engine
