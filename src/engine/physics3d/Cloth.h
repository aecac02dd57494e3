#pragma once

#include "engine/GameObject.h"

namespace engine {

/// A cloth as content places it: a flag, a banner, a cape. The engine simulates no cloth, so it draws and moves
/// nothing and only holds the accelerations that wind and other effects ask of it.
class Cloth final : public Component {
public:
    /// Pushes every vertex the same way (world units per second squared).
    Vector3 ExternalAcceleration{0.0f};
    /// Pushes each vertex by a random amount up to this.
    Vector3 RandomAcceleration{0.0f};

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Cloth() = default;
};

}  // namespace engine
