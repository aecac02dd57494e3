#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics3d/Collision3D.h"
#include "world/effects/FGibInfo.h"

namespace game {

/// A loose piece of a broken thing (a cart's wheel with its spokes, a chunk of wall) that holds further parts fixed
/// to it and breaks apart when it strikes something hard enough: the parts come loose, it throws debris, it can
/// play an impact effect and it can vanish. Striking what threw it never counts.
class FBreakableGib final : public engine::Component, public engine::CollisionReceiver3D {
public:
    static constexpr float cDefaultSpeedThreshold = 2.0f;

    /// Fixed to the piece until it breaks; missing entries are skipped.
    std::vector<engine::Weak<engine::GameObject>> ChildParts;
    /// The debris of the break; none throws none.
    std::optional<FGibInfo> GibInfo;
    /// The least speed of a strike that breaks the piece.
    float SpeedThreshold = cDefaultSpeedThreshold;
    bool DisappearOnHit = false;
    /// The impact effect played where the piece breaks; empty or unknown plays none.
    std::string ImpactEffectOnBreak;

    /// Strikes against the source or anything below it never break the piece.
    void SetSource(engine::GameObject* source) { mSource = source; }
    engine::GameObject* Source() const { return mSource.Get(); }
    bool IsBroken() const { return mBroken; }

    /// A strike on the piece or on one of its parts.
    void HandleCollision(const engine::Collision3D& collision);
    void Break();

    void OnCollisionEnter(const engine::Collision3D& collision) override { HandleCollision(collision); }

    static void RegisterFactory();

protected:
    void Start() override { FixChildParts(); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FBreakableGib() = default;

    /// Fixes the parts to the piece, once: at the start, or at the first strike or break before it. Not when
    /// the component wakes, since the parts' own bodies are not on them yet while a template is being made.
    void FixChildParts();

    engine::Weak<engine::GameObject> mSource;
    bool mBroken = false;
    bool mFixed = false;
};

/// On each part of a breakable piece: the part's own strikes break the whole piece.
class FBreakableGibChildHelper final : public engine::Component, public engine::CollisionReceiver3D {
public:
    void SetParent(FBreakableGib* parent) { mParent = parent; }
    FBreakableGib* Parent() const { return mParent.Get(); }

    void OnCollisionEnter(const engine::Collision3D& collision) override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FBreakableGibChildHelper() = default;

    engine::Weak<FBreakableGib> mParent;
};

}  // namespace game
