#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace game {

/// Scatters a few pooled objects (coins, shards, bones) at a point, with an impact effect where each lands: a
/// pot that spills its contents. Whoever hits it calls DoSpawn.
class FObjectSpawner final : public engine::Component {
public:
    /// How far off the surface, along its normal, the objects appear.
    static constexpr float cNormalOffset = 0.1f;
    static constexpr float cFullTurnDegrees = 360.0f;

    /// Kept for scene data; nothing reads it.
    bool SpawnOnTouch = true;
    std::string ImpactEffectName;
    int MinObjectsToSpawn = 1;
    int MaxObjectsToSpawn = 2;
    /// When given, each object appears at one of these, chosen at random; a missing one skips that object.
    std::vector<engine::Weak<engine::GameObject>> SpawnLocations;
    /// Names in the application's template pool.
    std::vector<std::string> ObjectsToSpawn;
    /// The push along the normal given to each body of an object; none when not positive.
    float ForceAlongNormal = 0.0f;

    void DoSpawn(engine::Vector3 position, engine::Vector3 normal);

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FObjectSpawner() = default;

    /// One object with its impact effect; a pool without the object skips only this one.
    void SpawnOne(engine::Vector3 point, engine::Vector3 normal);
};

}  // namespace game
