/*
 * Throws an object in an arc from where it stands to FinalPosition. Init solves the launch
 * velocity and gravity once, and Update then works out each position from the time elapsed, so the
 * path does not depend on the frame rate. Land finishes exactly on the target. Nothing moves until
 * Init has run, from Start or from another caller.
 */
#include "anim/fx/FParabolicMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FParabolicMotion::RegisterFactory() {
    engine::ComponentFactories::Add("FParabolicMotion", [](const engine::ComponentFields& fields) {
        auto motion = engine::Make<FParabolicMotion>();
        motion->FinalPosition = fields.Vector("FinalPosition", motion->FinalPosition);
        motion->MaxHeight = fields.Float("MaxHeight", motion->MaxHeight);
        motion->FlightTime = fields.Float("FlightTime", motion->FlightTime);
        motion->CollectableDelay = fields.Float("CollectableDelay", motion->CollectableDelay);
        motion->AutoMagnetTarget = fields.Object("AutoMagnetTarget");
        motion->MobMode = fields.Bool("MobMode", motion->MobMode);
        motion->DestroyWhenDone = fields.Bool("DestroyWhenDone", motion->DestroyWhenDone);
        motion->InitOnStart = fields.Bool("InitOnStart", motion->InitOnStart);
        return engine::Ref<engine::Component>(motion);
    });
}

void FParabolicMotion::Start() {
    if (InitOnStart) Init();
}

void FParabolicMotion::Init() {
    mInitialPosition = Go().Position();
    const engine::Vector3& start = mInitialPosition;
    const engine::Vector3& end = FinalPosition;
    // The peak can't be lower than either end, or the square root below would get a negative
    // value.
    MaxHeight = std::max({MaxHeight, end.y, start.y});
    if (FlightTime > cSmallest) {
        const float t = FlightTime;
        const float rise = MaxHeight - start.y;
        // From height 0 to 0 with a peak of 2 in 1 second, the speed is 2 * (2 + 2) = 8 and
        // gravity 64 / 4 = 16. At half time the height is 4 - 2 = 2, and at the end 8 - 8 = 0.
        const float vy = 2.0f * (MaxHeight + std::sqrt((MaxHeight - end.y) * rise) - start.y) / t;
        mInitialVelocity = {(end.x - start.x) / t, vy, (end.z - start.z) / t};
        // Starting at the top, the object only falls.
        mGravity = rise > cSmallest ? vy * vy / (2.0f * rise) : 2.0f * (start.y - end.y) / (t * t);
    } else {
        mInitialPosition = engine::Vector3(0.0f);
        // Too short a flight is skipped, but Update still calls Land to finish it.
        Go().SetPosition(FinalPosition);
    }
    mTime = 0.0f;
    mActive = true;
}

void FParabolicMotion::Update() {
    if (!mActive) return;
    mTime += engine::Time::DeltaTime();
    if (mTime < FlightTime) {
        engine::Vector3 position = mInitialPosition + mInitialVelocity * mTime;
        position.y -= mGravity * mTime * mTime * 0.5f;
        Go().SetPosition(position);
        return;
    }
    Land();
}

void FParabolicMotion::Land() {
    Go().SetPosition(FinalPosition);
    if (DestroyWhenDone)
        Destroy();
    else
        mActive = false;
}

// A delay below the epsilon means collectable at once; otherwise the flight clock, which Init
// resets, must reach it.
bool FParabolicMotion::IsCollectable() const {
    return CollectableDelay < cCollectableEpsilon || mTime >= CollectableDelay;
}

}  // namespace game
