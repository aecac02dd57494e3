#pragma once

#include "engine/GameObject.h"

namespace game {

/// Flies its object in an arc to a final place, over a set time and no lower than a highest point: dropped loot
/// that hops out of a chest, a thrown coin.
class FParabolicMotion final : public engine::Component {
public:
    /// Times and heights below this count as none.
    static constexpr float cSmallest = 0.001f;
    static constexpr float cCollectableEpsilon = 1e-4f;

    engine::Vector3 FinalPosition{0.0f};
    float MaxHeight = 0.0f;
    float FlightTime = 0.0f;
    /// Seconds of flight before the object may be picked up.
    float CollectableDelay = 0.0f;
    /// Kept for scene data; nothing reads them.
    engine::Weak<engine::GameObject> AutoMagnetTarget;
    bool MobMode = false;
    /// At the end this component goes (the object stays); otherwise it only stops.
    bool DestroyWhenDone = true;
    bool InitOnStart = true;

    /// Starts the flight from where the object is now.
    void Init();
    bool IsCollectable() const;
    bool IsActive() const { return mActive; }
    float Gravity() const { return mGravity; }
    engine::Vector3 InitialVelocity() const { return mInitialVelocity; }

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FParabolicMotion() = default;

    void Land();

    engine::Vector3 mInitialPosition{0.0f};
    engine::Vector3 mInitialVelocity{0.0f};
    float mTime = 0.0f;
    float mGravity = 0.0f;
    bool mActive = false;
};

}  // namespace game
