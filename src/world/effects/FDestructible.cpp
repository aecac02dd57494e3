/*
 * Turns a whole object into loose parts, debris and, if set, a replacement. Parts are held
 * kinematic until Destruct, Replace or a blast releases them through ReleasePart, which frees,
 * detaches and fades them. Destruct works once; a replacement with this component has its own
 * parts released by Replace and counts as destructed from then on. NearbyExplosion destructs
 * first, passes the blast on to the replacement, then knocks off breakable parts. The public ways
 * in call HoldParts themselves, so they work before the parts have been held.
 */
#include "world/effects/FDestructible.h"

#include <algorithm>

#include "anim/fx/FFadeLifespan.h"
#include "anim/fx/FFxFields.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "world/effects/FBreakableGib.h"
#include "world/effects/FGibFXWhenThrown.h"

namespace game {
namespace {

/// Bursts fly along the world's forward axis when their settings push them straight.
constexpr engine::Vector3 cBurstDirection{0.0f, 0.0f, 1.0f};
constexpr bool cScaleOut = true;

std::vector<engine::Weak<engine::GameObject>> PartList(const engine::ComponentFields& fields, std::string_view key) {
    std::vector<engine::Weak<engine::GameObject>> parts;
    for (auto* part : fields.Objects(key)) parts.emplace_back(part);
    return parts;
}

/// Whether the point lies on the same side as `center` of the plane through `origin` that faces `center`. A
/// blast at the origin itself has no side, and reaches every part.
bool OnBlastSide(engine::Vector3 point, engine::Vector3 origin, engine::Vector3 center) {
    const engine::Vector3 way = center - origin;
    const float length = glm::length(way);
    if (length <= 0.0f) return true;
    const engine::Vector3 normal = way / length;
    // Signed distance of the point from the plane. With the origin at 0 and the blast at (2, 0,
    // 0), a point at (0.5, 3, 0) gives 0.5 and is reached, while (-0.5, 3, 0) is not. A point on
    // the plane counts as the far side.
    const float pointSide = glm::dot(normal, point - origin);
    const float centerSide = glm::dot(normal, center - origin);
    return (pointSide > 0.0f && centerSide > 0.0f) || (pointSide <= 0.0f && centerSide <= 0.0f);
}

}  // namespace

void FDestructible::RegisterFactory() {
    engine::ComponentFactories::Add("FDestructible", [](const engine::ComponentFields& fields) {
        auto destructible = engine::Make<FDestructible>();
        destructible->ReplacementPrefab = FFxFields::TemplateOf(fields, "ReplacementPrefab");
        destructible->PartsOnDestruct = PartList(fields, "PartsOnDestruct");
        destructible->PartsOnReplace = PartList(fields, "PartsOnReplace");
        destructible->BreakableParts = PartList(fields, "BreakableParts");
        if (fields.Has("GibInfoDestruct"))
            destructible->GibInfoDestruct = FGibInfo::FromFields(fields, "GibInfoDestruct");
        if (fields.Has("GibInfoHit")) destructible->GibInfoHit = FGibInfo::FromFields(fields, "GibInfoHit");
        destructible->HitGibsOnlyWhenNoBreakables =
            fields.Bool("HitGibsOnlyWhenNoBreakables", destructible->HitGibsOnlyWhenNoBreakables);
        return engine::Ref<engine::Component>(destructible);
    });
}

void FDestructible::HoldParts() {
    if (mHeld) return;
    mHeld = true;
    constexpr bool cHeld = true;
    SetPartsKinematic(PartsOnDestruct, cHeld);
    SetPartsKinematic(PartsOnReplace, cHeld);
    SetPartsKinematic(BreakableParts, cHeld);
    for (auto& part : BreakableParts)
        if (part && std::find(mBreakableParts.begin(), mBreakableParts.end(), part) == mBreakableParts.end())
            mBreakableParts.push_back(part);
    // The parts now live in mBreakableParts, with empty entries and duplicates left out, and
    // KnockOffBreakables takes them from there.
    BreakableParts.clear();
}

void FDestructible::SetPartsKinematic(const std::vector<engine::Weak<engine::GameObject>>& parts, bool kinematic) {
    for (const auto& part : parts)
        if (auto* go = part.Get()) SetPartKinematic(*go, kinematic);
}

// Covers bodies on the part and on everything below it, so a part made of several bodies is held
// or freed as one.
void FDestructible::SetPartKinematic(engine::GameObject& go, bool kinematic) {
    FGameObjectExtensions::ApplyFunctionRecursive(go, [kinematic](engine::GameObject& object) {
        for (auto* body : object.GetComponents<engine::Rigidbody3D>()) body->SetKinematic(kinematic);
    });
}

void FDestructible::ReleaseParts(const std::vector<engine::Weak<engine::GameObject>>& parts) {
    // A copy: letting a part go may change what the lists hold.
    const auto held = parts;
    for (const auto& part : held) ReleasePart(part.Get());
}

void FDestructible::ReleasePart(engine::GameObject* go) {
    if (!go) return;
    if (auto* thrown = go->GetComponent<FGibFXWhenThrown>()) {
        thrown->Thrown();
        // Such a part has had its thrown effect but stays kinematic and attached.
        if (thrown->PartStaysInPlace) return;
    }
    constexpr bool cFree = false;
    SetPartKinematic(*go, cFree);
    constexpr bool cKeepWorldPlace = true;
    // Detached so that destroying this object does not take the part with it; the part stays where
    // it was in the world.
    go->SetParent(nullptr, cKeepWorldPlace);
    // Strikes against the object it came from then do not break the piece.
    if (auto* piece = go->GetComponent<FBreakableGib>()) piece->SetSource(&Go());
    // A part that brings its own fade settings keeps them.
    if (!go->GetComponent<FFadeLifespan>())
        FFadeLifespanExtensions::FadeLifespan(*go, cPartFadeDelay, cPartFadeTime, cPartLinger, cScaleOut);
}

void FDestructible::SpawnBurst(const std::optional<FGibInfo>& info) {
    if (info) info->SpawnGibs(&Go(), Go(), cBurstDirection);
}

FDestructible* FDestructible::Destruct() {
    HoldParts();
    if (mDestructed) return nullptr;
    // Set before the parts are released, so a further call made on the way returns at once.
    mDestructed = true;
    ReleaseParts(PartsOnDestruct);
    FDestructible* replacement = nullptr;
    if (ReplacementPrefab) {
        auto clone = FGameObjectExtensions::Clone(*ReplacementPrefab, Go().Position(), Go().Rotation());
        replacement = clone ? clone->GetComponent<FDestructible>() : nullptr;
        // Releases the replacement's parts and marks it destructed, so a later Destruct on it does
        // nothing.
        if (replacement) replacement->Replace();
    }
    Go().Destroy();
    SpawnBurst(GibInfoDestruct);
    return replacement;
}

void FDestructible::Replace() {
    HoldParts();
    ReleaseParts(PartsOnReplace);
    mDestructed = true;
}

bool FDestructible::KnockOffBreakables(engine::Vector3 center, float radius) {
    const engine::Vector3 origin = Go().Position();
    std::vector<engine::GameObject*> knocked;
    for (auto* collider : engine::Physics3D::OverlapSphere(center, radius)) {
        engine::GameObject* part = collider->Owner();
        // The match is on the collider's own object, so a collider on a child of a breakable part
        // does not knock that part off.
        const auto attached = std::find_if(mBreakableParts.begin(), mBreakableParts.end(),
                                           [part](const auto& held) { return held.Get() == part; });
        if (!part || attached == mBreakableParts.end()) continue;
        const auto* body = part->GetComponent<engine::Rigidbody3D>();
        // The centre of mass tells better than the pivot on which side of the object the part
        // lies.
        const engine::Vector3 point = body ? body->WorldCenterOfMass() : part->Position();
        if (!OnBlastSide(point, origin, center)) continue;
        // Erased at once, so a second collider of the same part finds no match and the part is
        // released once.
        mBreakableParts.erase(attached);
        knocked.push_back(part);
    }
    // Released after the loop, so the overlap results are read through before parts are freed and
    // detached.
    for (auto* part : knocked) ReleasePart(part);
    return !knocked.empty();
}

void FDestructible::NearbyExplosion(engine::Vector3 explosionCenter, float radius, float force, bool skipDestruct) {
    HoldParts();
    if (!skipDestruct) {
        constexpr bool cAlreadyDestructed = true;
        // The flag keeps the replacement from destructing in turn, so the blast reaches its
        // breakables and hit debris only.
        if (auto* replacement = Destruct())
            replacement->NearbyExplosion(explosionCenter, radius, force, cAlreadyDestructed);
    }
    if (!mBreakableParts.empty()) {
        const bool knockedAny = KnockOffBreakables(explosionCenter, radius);
        // Parts that flew off take the place of hit debris. If none was within reach, the burst
        // below still plays.
        if (knockedAny && HitGibsOnlyWhenNoBreakables) return;
    }
    SpawnBurst(GibInfoHit);
}

void FDestructible::TriggerEntered(engine::GameObject& go, engine::Vector3 /*velocity*/) {
    // Comes before the push, because parts still held would be kinematic and skipped below.
    Destruct();
    const engine::Vector3 center = go.Position();
    std::vector<engine::Rigidbody3D*> pushed;
    for (auto* collider : engine::Physics3D::OverlapSphere(center, cTriggerReach)) {
        engine::GameObject* object = collider->Owner();
        auto* body = object ? object->GetComponent<engine::Rigidbody3D>() : nullptr;
        // A body turns up once for each of its colliders in reach. Without the list, one with
        // three colliders would be pushed three times.
        if (!body || body->IsKinematic() || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(cTriggerForce, center, cTriggerRadius, cTriggerUpwardsModifier);
    }
}

std::optional<engine::Vector3> FDestructible::DrawGizmos() const {
    if (!GibInfoDestruct || !GibInfoDestruct->HasGibs()) return std::nullopt;
    return GibInfoDestruct->DrawSpawnGizmo(Go().Position());
}

}  // namespace game
