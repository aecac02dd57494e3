/*
 * Throws debris bursts on a real-time timer from the object it sits on. Start notes the clock, and
 * each Update takes the elapsed time off the countdown and throws the bursts that have come due
 * through GibInfo, until the limit, if there is one, destroys the object. The countdown begins at
 * zero, so the first burst comes with the first Update.
 */
#include "world/effects/FGibSpawner.h"

#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {
namespace {

float Now() {
    return static_cast<float>(engine::Time::RealSeconds());
}

}  // namespace

void FGibSpawner::RegisterFactory() {
    engine::ComponentFactories::Add("FGibSpawner", [](const engine::ComponentFields& fields) {
        auto spawner = engine::Make<FGibSpawner>();
        spawner->MaxGibSpawns = fields.Int("MaxGibSpawns", spawner->MaxGibSpawns);
        spawner->SpawnDelay = fields.Float("SpawnDelay", spawner->SpawnDelay);
        spawner->GibInfo = FGibInfo::FromFields(fields, "GibInfo");
        spawner->ForceTarget = fields.Object("ForceTarget");
        return engine::Ref<engine::Component>(spawner);
    });
}

void FGibSpawner::Start() {
    mGibSpawnCounter = 0;
    mLastTime = Now();
}

bool FGibSpawner::ReachedLimit() {
    if (MaxGibSpawns <= 0 || mGibSpawnCounter < MaxGibSpawns) return false;
    Go().Destroy();
    return true;
}

void FGibSpawner::Update() {
    if (ReachedLimit()) return;
    // Without a positive delay the loop below could never lift the countdown above zero.
    if (SpawnDelay < cMinSpawnDelay) SpawnDelay = cMinSpawnDelay;
    const float now = Now();
    mTimeTilNextEmit -= now - mLastTime;
    mLastTime = now;
    if (mTimeTilNextEmit > 0.0f) return;
    engine::Vector3 direction = Go().Rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    if (auto* target = ForceTarget.Get()) {
        const engine::Vector3 way = target->Position() - Go().Position();
        const float length = glm::length(way);
        // A target on the very same spot gives a zero direction instead of a division by zero.
        direction = length > 0.0f ? way / length : engine::Vector3(0.0f);
    }
    // Catches up after a long frame: with a delay of 0.1 and 0.05 left, a frame of 0.23 seconds
    // gives -0.18, then -0.08, then 0.02, so two bursts.
    while (mTimeTilNextEmit <= 0.0f) {
        GibInfo.SpawnGibs(&Go(), Go(), direction);
        mTimeTilNextEmit += SpawnDelay;
        ++mGibSpawnCounter;
        if (ReachedLimit()) return;
    }
}

}  // namespace game
