#pragma once

#include <string>

#include "engine/GameObject.h"

namespace game {

/// Fires a named impact effect where its object stands once a delay has passed, then goes: the thud of a falling
/// rock placed in a scene, a delayed blast.
class FSpawnImpactEffect final : public engine::Component {
public:
    /// Scaled seconds before the effect fires.
    float Delay = 0.0f;
    std::string ImpactEffect;

    float Elapsed() const { return mElapsed; }

    static void RegisterFactory();

protected:
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FSpawnImpactEffect() = default;

    float mElapsed = 0.0f;
};

}  // namespace game
