#pragma once

#include "engine/GameObject.h"
#include "world/effects/FGibInfo.h"

namespace game {

/// Throws bursts of debris at a steady pace from where it stands (a crumbling wall, a fountain of sparks), and
/// goes away after a number of bursts when it has a limit.
class FGibSpawner final : public engine::Component {
public:
    /// The shortest time between bursts.
    static constexpr float cMinSpawnDelay = 0.01f;

    /// Bursts before the spawner's object goes; zero or less is no limit.
    int MaxGibSpawns = -1;
    /// Real seconds between bursts.
    float SpawnDelay = 0.1f;
    FGibInfo GibInfo;
    /// When set, straight pushes point from the spawner towards it; otherwise along the spawner's forward.
    engine::Weak<engine::GameObject> ForceTarget;

    float TimeTilNextEmit() const { return mTimeTilNextEmit; }
    int GibSpawnCounter() const { return mGibSpawnCounter; }

    void Start() override;
    void Update() override;

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FGibSpawner() = default;

    /// Whether the limit is reached; the spawner's object is then on its way out.
    bool ReachedLimit();

    float mTimeTilNextEmit = 0.0f;
    float mLastTime = 0.0f;
    int mGibSpawnCounter = 0;
};

}  // namespace game
