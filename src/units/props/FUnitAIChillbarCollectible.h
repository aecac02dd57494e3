#pragma once

#include <vector>

#include "units/props/FUnitAICollectible.h"

namespace game {

/// A treat thrown by the Chillbar weapon. Lying in the world it lures the nearest attentive enemy that can see it,
/// one at a time, until it is taken or spoils; an enemy that reaches it eats it and is distracted for a while. The
/// player may pick it up as any item.
class FUnitAIChillbarCollectible : public FUnitAICollectible {
public:
    static constexpr float cTimeBetweenCalls = 0.25f;
    static constexpr float cExpirationTime = 8.0f;
    /// Tiles around the treat where enemies notice it.
    static constexpr float cCallRadius = 10.0f;
    /// Seconds an enemy that ate the treat pays no attention.
    static constexpr float cDistractedSeconds = 10.0f;
    static constexpr float cLoveEmoteOffsetX = -0.5f;
    static constexpr float cLoveEmoteOffsetY = 0.5f;

    explicit FUnitAIChillbarCollectible(FUnit* owner);

    /// Registers the "ChillbarCollectible" kind.
    static void RegisterKind();

    void Update(float deltaTime) override;
    void DoCollect(FUnit* other) override;
    /// Sends the nearest attentive enemy that sees the treat walking to it.
    void TryCallUnit();
    /// The lured enemy pays attention again.
    void ReleaseCalledUnit();

    FUnit* CalledUnit() const { return mCalledUnit.Get(); }
    float ExpirationTime() const { return mExpirationTime; }

private:
    void Expire();

    engine::Weak<FUnit> mCalledUnit;
    float mLastCallAttempt = 0;
    std::vector<FUnit*> mCallTargets;
    float mExpirationTime = 0;
};

}  // namespace game
