/*
 * Holds a piece and its parts together with joints until a strike is fast enough, then breaks them
 * apart. FixChildParts joins the parts to the piece's body and gives each a helper, which passes
 * the part's collisions to the piece's HandleCollision. That method filters out weak strikes and
 * those on the source, and calls Break for the rest. Once broken, the piece ignores further
 * strikes.
 */
#include "world/effects/FBreakableGib.h"

#include "anim/fx/FFxFields.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "ui2d/FUtil.h"
#include "world/effects/FImpactEffect.h"

namespace game {
namespace {

/// The pieces of a break fly along the world's forward axis when their settings push them straight.
constexpr engine::Vector3 cBreakDirection{0.0f, 0.0f, 1.0f};

}  // namespace

void FBreakableGib::RegisterFactory() {
    engine::ComponentFactories::Add("FBreakableGib", [](const engine::ComponentFields& fields) {
        auto piece = engine::Make<FBreakableGib>();
        for (auto* part : fields.Objects("ChildParts")) piece->ChildParts.emplace_back(part);
        if (fields.Has("GibInfo")) piece->GibInfo = FGibInfo::FromFields(fields, "GibInfo");
        piece->SpeedThreshold = fields.Float("SpeedThreshold", piece->SpeedThreshold);
        piece->DisappearOnHit = fields.Bool("DisappearOnHit", piece->DisappearOnHit);
        piece->ImpactEffectOnBreak = fields.String("ImpactEffectOnBreak");
        return engine::Ref<engine::Component>(piece);
    });
}

void FBreakableGib::FixChildParts() {
    if (mFixed) return;
    mFixed = true;
    // The joints need a body to hold on to, so the piece gets one if it has none.
    auto* body = ui2d::FUtil::GetOrCreateComponent<engine::Rigidbody3D>(Go());
    for (auto& weakPart : ChildParts) {
        engine::GameObject* part = weakPart.Get();
        if (!part) continue;
        auto* joint = ui2d::FUtil::GetOrCreateComponent<engine::FixedJoint3D>(*part);
        joint->SetConnectedBody(body);
        ui2d::FUtil::GetOrCreateComponent<FBreakableGibChildHelper>(*part)->SetParent(this);
    }
}

void FBreakableGib::HandleCollision(const engine::Collision3D& collision) {
    FixChildParts();
    if (mBroken) return;
    // Compares the speed of the two bodies relative to each other. With the default of 2, a strike
    // at 1.9 is ignored and one at 2.0 breaks the piece.
    if (glm::length(collision.relativeVelocity) < SpeedThreshold) return;
    // With no source set, or one already gone, this test is skipped and the strike counts.
    if (auto* source = mSource.Get(); source && FGameObjectExtensions::HasAncestor(collision.gameObject, source))
        return;
    Break();
}

void FBreakableGib::Break() {
    FixChildParts();
    mBroken = true;
    for (auto& weakPart : ChildParts) {
        engine::GameObject* part = weakPart.Get();
        if (!part) continue;
        auto* joint = part->GetComponent<engine::FixedJoint3D>();
        if (!joint) continue;
        // Let go now, not at the end of the frame: later steps of this frame already move the part freely.
        joint->SetEnabled(false);
        joint->Destroy();
    }
    if (GibInfo) GibInfo->SpawnGibs(&Go(), Go(), cBreakDirection);
    if (auto* effect = FImpactEffectManager::GetImpactEffect(ImpactEffectOnBreak))
        effect->SpawnAtPosition(Go().Position(), Go().Rotation());
    // Comes last, because the debris and the effect above still take their place from this object.
    if (DisappearOnHit) Go().Destroy();
}

void FBreakableGibChildHelper::OnCollisionEnter(const engine::Collision3D& collision) {
    if (auto* parent = mParent.Get()) parent->HandleCollision(collision);
}

}  // namespace game
