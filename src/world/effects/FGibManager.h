#pragma once

#include <list>
#include <optional>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// An explosion piece held back because the frame's debris budget was spent; a later frame throws it.
struct FGibSpawnEntry {
    engine::Ref<engine::ObjectTemplate> Prefab;
    engine::Vector3 Position{0.0f};
    engine::Vector3 ExplosionCenter{0.0f};
    float ExplosionForce = 0.0f;
    float ExplosionRadius = 0.0f;
    float ForceUpwardsOffset = 0.0f;
    /// Real seconds since start-up when it was held back.
    float AddTime = 0.0f;
    std::optional<engine::Color> XForm1;
    std::optional<engine::Color> XForm2;

    /// Throws the piece where it was to start, with its explosion push; it gets no turn, scale or spin.
    void Spawn() const;
};

/// Throws debris pieces and keeps the number thrown in one frame within a budget: explosion pieces beyond it wait
/// for later frames (at most a quarter second), straight pushes beyond it are dropped. Its object, once made by
/// `Init`, lives for the whole run.
class FGibManager final : public engine::Component {
public:
    /// Real seconds after which a held-back piece is dropped.
    static constexpr float LagTimeTilNuked = 0.25f;
    /// The most pieces a frame throws.
    static inline int MaxSpawnsPerFrame = 99999999;

    /// Makes the manager's object, once.
    static void Init();
    static bool Initialized() { return mInitialized; }
    static const std::list<FGibSpawnEntry>& SpawnList() { return sSpawnList; }
    static int SpawnsThisFrame() { return sSpawnsThisFrame; }
    /// Forgets held-back pieces, the count and the budget, as at launch (tests, shut-down).
    static void Reset();

    static void SpawnExplosionForce(engine::GameObject* source, engine::ObjectTemplate& prefab,
                                    engine::Vector3 position, engine::Quaternion rotation, float scale,
                                    engine::Vector3 explosionCenter, float explosionForce, float explosionRadius,
                                    float forceUpwardsOffset, engine::Vector3 torque,
                                    std::optional<engine::Color> xform1, std::optional<engine::Color> xform2);
    static void SpawnSimpleForce(engine::GameObject* source, engine::ObjectTemplate& prefab, engine::Vector3 position,
                                 engine::Quaternion rotation, float scale, engine::Vector3 force,
                                 float centerOfMassOffsetRadius, engine::Vector3 torque,
                                 std::optional<engine::Color> xform1, std::optional<engine::Color> xform2);

    void Update() override;
    void OnDestroy() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FGibManager() = default;

    static inline std::list<FGibSpawnEntry> sSpawnList;
    static inline bool mInitialized = false;
    static inline int sSpawnsThisFrame = 0;
};

}  // namespace game
