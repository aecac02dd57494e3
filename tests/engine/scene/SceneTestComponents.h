#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/scene/ComponentFactories.h"

namespace scene_test {

/// A component that notes what it had been given by the time it woke.
class Probe final : public engine::Component {
public:
    float speed = 0.0f;
    std::string label;
    engine::Color tint;
    engine::Weak<engine::GameObject> target;

    float speedAtAwake = -1.0f;
    bool targetAtAwake = false;
    int awakeCount = 0;

    void Awake() override {
        ++awakeCount;
        speedAtAwake = speed;
        targetAtAwake = static_cast<bool>(target);
        ++sAwakened;
    }

    static inline int sAwakened = 0;
};

/// A component without fields.
class Marker final : public engine::Component {};

/// Registers "Probe" (fields speed, label, tint and target) and "Marker".
inline void RegisterTestComponents() {
    Probe::sAwakened = 0;
    engine::ComponentFactories::Add("Probe",
                                    [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
                                        auto probe = engine::Make<Probe>();
                                        probe->speed = fields.Float("speed", 1.0f);
                                        probe->label = fields.String("label", "none");
                                        probe->tint = fields.Colour("tint", engine::Color::White());
                                        probe->target = fields.Object("target");
                                        return probe;
                                    });
    engine::ComponentFactories::Add<Marker>("Marker");
}

}  // namespace scene_test
