#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "anim/defs/FAnimTag.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/Fix64.h"

namespace game {

/// How an object spawned by a tag follows its target.
enum class FAttachMode : std::int32_t {
    None,
    PositionOnly,
    InitialPositionOnly,
    InitialPositionOrientationOnly,
    CenteredOnTarget,
    NoAutoDestroy,
    Full,
    ImpactOnTarget,
    PositionAlignToCam,
    PositionConstantAlignToCam,
    CenteredOnTargetGround,
    Ground,
    TileGround,
};
std::span<const core::FEnumMember<FAttachMode>> FEnumMembers(FAttachMode);

/// Whose colour transform a spawned object takes.
enum class FColorXformMode : std::int32_t { None, Source, Target };
std::span<const core::FEnumMember<FColorXformMode>> FEnumMembers(FColorXformMode);

/// A kind whose only own value is the bone it launches from.
template <AnimTagTypes Kind>
class FAnimTagLaunchBoneKind : public FAnimTag {
public:
    FAnimTagLaunchBoneKind() : FAnimTag(Kind) {}
    std::string LaunchBone;
    bool LoadXml(const core::FXmlElement& root) override;
};

/// A kind with nothing of its own but the shared attributes.
template <AnimTagTypes Kind>
class FAnimTagPlainKind : public FAnimTag {
public:
    FAnimTagPlainKind() : FAnimTag(Kind) {}
};

/// A kind whose only own value is a name, read whether or not the shared attributes are there.
template <AnimTagTypes Kind>
class FAnimTagLooseNameKind : public FAnimTag {
public:
    FAnimTagLooseNameKind() : FAnimTag(Kind) {}
    std::string Name;
    bool LoadXml(const core::FXmlElement& root) override;
};

/// A kind that reads only a quest id; its frame is always the first.
template <AnimTagTypes Kind>
class FAnimTagQuestKind : public FAnimTag {
public:
    FAnimTagQuestKind() : FAnimTag(Kind) {}
    int DBID = -1;
    bool LoadXml(const core::FXmlElement& root) override;
};

/// The power effects: a bone and whether the tag counts as primary.
template <AnimTagTypes Kind>
class FAnimTagPowerEffectKind : public FAnimTag {
public:
    FAnimTagPowerEffectKind() : FAnimTag(Kind) {}
    std::string Bone;
    bool IsPrimary = true;
    bool Primary() const override { return IsPrimary; }
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagWork : public FAnimTag {
public:
    FAnimTagWork() : FAnimTag(AnimTagTypes::Work) {}
    std::string LaunchBone;
    bool IsPrimary = true;
    bool Primary() const override { return IsPrimary; }
    bool LoadXml(const core::FXmlElement& root) override;
};

using FAnimTagAttack = FAnimTagPlainKind<AnimTagTypes::Attack>;
using FAnimTagFakeAttack = FAnimTagLaunchBoneKind<AnimTagTypes::FakeAttack>;
using FAnimTagHeal = FAnimTagLaunchBoneKind<AnimTagTypes::Heal>;

/// A sound set to play, or a voice set, which wins when both are named.
class FAnimTagSound : public FAnimTag {
public:
    FAnimTagSound() : FAnimTag(AnimTagTypes::Sound) {}
    std::string Name;
    std::string VOName;
    /// The set to play: the voice set when named, else the sound set; empty for none.
    const std::string& SoundToPlay() const { return VOName.empty() ? Name : VOName; }
    bool LoadXml(const core::FXmlElement& root) override;
};

/// An object to spawn from a template or a 3D model tree, and how it lives and follows.
class FAnimTagSpawn : public FAnimTag {
public:
    static constexpr float cDefaultLifespanSeconds = 10.0f;

    FAnimTagSpawn() : FAnimTag(AnimTagTypes::Spawn) {}
    std::string PrefabName;
    /// Held here, so that the template outlives a flush of the template cache.
    engine::Ref<engine::ObjectTemplate> Prefab;
    std::string GOTree;
    float Lifespan = -1.0f;
    float LifespanFadeTime = 0.25f;
    float LifespanLingerTime = 1.0f;
    std::string SpawnAt;
    float UIZOffset = 1.0f;
    engine::Vector3 Offset{0.0f, 0.0f, 0.0f};
    bool Unique = false;
    bool OrientAroundY = false;
    bool OrientFacing = false;
    bool IgnorePrefabRotation = false;
    bool ParentRotation = false;
    bool BillboardTrackY = false;
    bool VirtualAttachmentAutoKill = true;
    bool RandomizeYRotation = false;
    float MinScale = 1.0f;
    float MaxScale = 1.0f;
    FAttachMode AttachMode = FAttachMode::None;
    FColorXformMode ColorXformMode = FColorXformMode::None;
    float OffsetTowardCamera = 0.0f;

    std::string ToString() const override;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagData : public FAnimTag {
public:
    FAnimTagData() : FAnimTag(AnimTagTypes::Data) {}
    std::string Name;
    math::Fix64 DataFloat = math::Fix64(1);
    int DataInt = -1;
    bool LoadXml(const core::FXmlElement& root) override;
};

/// A method of the receiver to call by name, with the parameters the data gives.
class FAnimTagCallMethod : public FAnimTag {
public:
    using Parameter = std::variant<std::optional<std::string>, float, int, bool>;

    FAnimTagCallMethod() : FAnimTag(AnimTagTypes::CallMethod) {}
    std::string Name;
    /// None when the element gives no parameters.
    std::optional<std::vector<Parameter>> Parameters;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagImpactEffect : public FAnimTag {
public:
    FAnimTagImpactEffect() : FAnimTag(AnimTagTypes::ImpactEffect) {}
    std::string ImpactEffectName;
    bool OnTarget = false;
    bool FirstTargetOnly = false;
    bool LoadXml(const core::FXmlElement& root) override;
};

using FAnimTagPowerChargeEffect = FAnimTagPowerEffectKind<AnimTagTypes::PowerChargeEffect>;
using FAnimTagPowerStartEffect = FAnimTagPowerEffectKind<AnimTagTypes::PowerStartEffect>;
using FAnimTagPowerEndEffect = FAnimTagPowerEffectKind<AnimTagTypes::PowerEndEffect>;

class FAnimTagReact : public FAnimTag {
public:
    FAnimTagReact() : FAnimTag(AnimTagTypes::React) {}
    std::string Name;
    bool Start = true;
    bool End() const { return !Start; }
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagFootstep : public FAnimTag {
public:
    FAnimTagFootstep() : FAnimTag(AnimTagTypes::Footstep) {}
    std::string Bone;
    math::Fix64 WarnDistance = math::Fix64(1);
    math::Fix64 StompDistance = math::Fix64::Half;
    bool LoadXml(const core::FXmlElement& root) override;
};

/// What the three detach kinds share: whether they act on the target rather than on the owner.
class FAnimTagDetachSkinnedAttachmentBase : public FAnimTag {
public:
    bool OnTarget = false;
    bool LoadXml(const core::FXmlElement& root) override;

protected:
    using FAnimTag::FAnimTag;
};

class FAnimTagDetachSkinnedAttachment : public FAnimTagDetachSkinnedAttachmentBase {
public:
    FAnimTagDetachSkinnedAttachment() : FAnimTagDetachSkinnedAttachmentBase(AnimTagTypes::DetachSkinnedAttachment) {}
    std::string Name;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagDetachSkinnedAttachmentsByTag : public FAnimTagDetachSkinnedAttachmentBase {
public:
    FAnimTagDetachSkinnedAttachmentsByTag()
        : FAnimTagDetachSkinnedAttachmentBase(AnimTagTypes::DetachSkinnedAttachmentsByTag) {}
    std::vector<std::string> TagNames;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagDetachSkinnedAttachments : public FAnimTagDetachSkinnedAttachmentBase {
public:
    FAnimTagDetachSkinnedAttachments() : FAnimTagDetachSkinnedAttachmentBase(AnimTagTypes::DetachSkinnedAttachments) {}
    int Count = -1;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagTargetAnimation : public FAnimTag {
public:
    FAnimTagTargetAnimation() : FAnimTag(AnimTagTypes::TargetAnimation) {}
    std::string Animation;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagLaunchProjectile : public FAnimTag {
public:
    FAnimTagLaunchProjectile() : FAnimTag(AnimTagTypes::LaunchProjectile) {}
    std::string LaunchBone;
    std::string OnLandedEvent;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagSequence : public FAnimTag {
public:
    FAnimTagSequence() : FAnimTag(AnimTagTypes::Sequence) {}
    std::string Name;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagBlock : public FAnimTag {
public:
    FAnimTagBlock() : FAnimTag(AnimTagTypes::Block) {}
    bool Unblock = false;
    float FixedDelay = 0.0f;
    bool DisableProjectileEarlyExit = false;
    bool DisableAttackEarlyExit = false;
    bool LoadXml(const core::FXmlElement& root) override;
};

using FAnimTagRemoveUnit = FAnimTagPlainKind<AnimTagTypes::RemoveUnit>;

/// Drops the owner's loot; it ignores every attribute, so it always fires on the first frame.
class FAnimTagDropLoot : public FAnimTag {
public:
    FAnimTagDropLoot() : FAnimTag(AnimTagTypes::DropLoot) {}
    bool LoadXml(const core::FXmlElement&) override { return true; }
};

/// Sets the owner alive or not. The data has always written the flag in the attribute LaunchBone.
class FAnimTagSetAlive : public FAnimTag {
public:
    FAnimTagSetAlive() : FAnimTag(AnimTagTypes::SetAlive) {}
    bool Alive = false;
    bool LoadXml(const core::FXmlElement& root) override;
};

class FAnimTagMoveToPatrolPoint : public FAnimTag {
public:
    FAnimTagMoveToPatrolPoint() : FAnimTag(AnimTagTypes::MoveToPatrolPoint) {}
    int Index = 0;
    bool LoadXml(const core::FXmlElement& root) override;
};

using FAnimTagGrantQuest = FAnimTagQuestKind<AnimTagTypes::GrantQuest>;

class FAnimTagProcessMessage : public FAnimTag {
public:
    FAnimTagProcessMessage() : FAnimTag(AnimTagTypes::ProcessMessage) {}
    std::string Name;
    std::string Data;
    bool LoadXml(const core::FXmlElement& root) override;
};

using FAnimTagCompleteQuest = FAnimTagQuestKind<AnimTagTypes::CompleteQuest>;
using FAnimTagPlayAnimation = FAnimTagLooseNameKind<AnimTagTypes::PlayAnimation>;
using FAnimTagTriggerUnit = FAnimTagLooseNameKind<AnimTagTypes::TriggerUnit>;
/// Name is an animation definition to spawn as an effect.
using FAnimTagSpawnEffect = FAnimTagLooseNameKind<AnimTagTypes::SpawnEffect>;

class FAnimTagFillPlayerHealth : public FAnimTag {
public:
    FAnimTagFillPlayerHealth() : FAnimTag(AnimTagTypes::FillPlayerHealth) {}
    bool LoadXml(const core::FXmlElement& root) override {
        FAnimTag::LoadXml(root);
        return true;
    }
};

}  // namespace game
