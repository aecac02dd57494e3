#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "world/FExplosionReceiver.h"
#include "world/effects/FGibInfo.h"

namespace game {

/// A 3D thing that can be smashed (a barrel, a crate, a statue): its parts are held still until it is destroyed,
/// replaced or caught by a blast, and then fall as loose debris that fades away. It may turn into a replacement
/// (the statue's stump) and throws bursts of debris. A blast can also knock single breakable parts off.
class FDestructible final : public engine::Component, public FExplosionReceiver {
public:
    /// How a released part fades: it waits, fades and shrinks, then lingers before it goes.
    static constexpr float cPartFadeDelay = 6.0f;
    static constexpr float cPartFadeTime = 0.5f;
    static constexpr float cPartLinger = 2.0f;
    /// What something entering the thing's trigger blasts around it.
    static constexpr float cTriggerReach = 2.5f;
    static constexpr float cTriggerForce = 1000.0f;
    static constexpr float cTriggerRadius = 5.0f;
    static constexpr float cTriggerUpwardsModifier = 0.5f;

    /// What the thing turns into when destructed; none leaves nothing.
    engine::Ref<engine::ObjectTemplate> ReplacementPrefab;
    std::vector<engine::Weak<engine::GameObject>> PartsOnDestruct;
    /// Let go when the thing is made as a replacement.
    std::vector<engine::Weak<engine::GameObject>> PartsOnReplace;
    /// Parts a blast can knock off; taken into the attached set when the thing is made.
    std::vector<engine::Weak<engine::GameObject>> BreakableParts;
    /// The bursts of debris when destructed and when caught by a blast; none throws none.
    std::optional<FGibInfo> GibInfoDestruct;
    std::optional<FGibInfo> GibInfoHit;
    /// A blast that knocks off a breakable part throws no hit burst.
    bool HitGibsOnlyWhenNoBreakables = true;

    bool IsDestructed() const { return mDestructed; }
    std::size_t AttachedBreakableCount() const { return mBreakableParts.size(); }

    /// Lets the parts go, makes the replacement and goes; null when destructed already or the replacement is not
    /// destructible.
    FDestructible* Destruct();
    /// The thing was made as a replacement: its own loose parts go.
    void Replace();
    void NearbyExplosion(engine::Vector3 explosionCenter, float radius, float force, bool skipDestruct) override;
    /// Something came into the thing's trigger: it breaks and the bodies about the newcomer are blasted.
    void TriggerEntered(engine::GameObject& go, engine::Vector3 velocity);

    /// Where a level editor would show the destruct burst; the game has no editor view.
    std::optional<engine::Vector3> DrawGizmos() const;

    static void RegisterFactory();

protected:
    void Start() override { HoldParts(); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDestructible() = default;

    /// Holds the parts still, once: at the start, or at the first call that comes before it. Not when the
    /// component wakes, since the parts' own bodies are not on them yet while a template is being made.
    void HoldParts();
    static void SetPartsKinematic(const std::vector<engine::Weak<engine::GameObject>>& parts, bool kinematic);
    static void SetPartKinematic(engine::GameObject& go, bool kinematic);
    void ReleaseParts(const std::vector<engine::Weak<engine::GameObject>>& parts);
    void ReleasePart(engine::GameObject* go);
    /// Knocks off the attached parts on the blast's side; whether any went.
    bool KnockOffBreakables(engine::Vector3 center, float radius);
    void SpawnBurst(const std::optional<FGibInfo>& info);

    std::vector<engine::Weak<engine::GameObject>> mBreakableParts;
    bool mDestructed = false;
    bool mHeld = false;
};

}  // namespace game
