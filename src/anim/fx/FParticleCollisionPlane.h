#pragma once

#include "engine/GameObject.h"

namespace game {

/// The plane that an object's particles bounce off. The plane is set on the template as a child of the object;
/// at creation it is cut loose, keeping where it is, so that it stays put while the object moves, and it goes
/// when the component does.
class FParticleCollisionPlane final : public engine::Component {
public:
    engine::Weak<engine::GameObject> Plane;

    static void RegisterFactory();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FParticleCollisionPlane() = default;
};

}  // namespace game
