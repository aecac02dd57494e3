#pragma once

namespace game {

/// Puts the scene effects of the 3D world in the object templates' table; start-up calls it once.
class FSceneEffectFactories {
public:
    static void RegisterFactories();
};

}  // namespace game
