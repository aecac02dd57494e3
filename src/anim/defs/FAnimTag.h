#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "anim/actions/IAnimTagResponder.h"
#include "core/FEnum.h"
#include "core/FXmlElement.h"

namespace game {

/// The kinds of frame tag, as data files name them in a tag's Type attribute. Each kind but Unknown carries the
/// class that is made for it.
enum class AnimTagTypes : std::int32_t {
    Unknown = -1,
    Work,
    Attack,
    FakeAttack,
    Heal,
    Sound,
    Spawn,
    Data,
    CallMethod,
    ImpactEffect,
    PowerChargeEffect,
    PowerStartEffect,
    PowerEndEffect,
    React,
    Footstep,
    DetachSkinnedAttachment,
    DetachSkinnedAttachmentsByTag,
    DetachSkinnedAttachments,
    TargetAnimation,
    LaunchProjectile,
    Sequence,
    Block,
    RemoveUnit,
    DropLoot,
    SetAlive,
    MoveToPatrolPoint,
    GrantQuest,
    ProcessMessage,
    CompleteQuest,
    PlayAnimation,
    TriggerUnit,
    SpawnEffect,
    FillPlayerHealth,
};

std::span<const core::FEnumMember<AnimTagTypes>> FEnumMembers(AnimTagTypes);

/// A request attached to one frame of an animation variant or to a dialogue line: play a sound, attack, drop loot,
/// start a quest. Tags only carry data; the object that plays the animation decides what each kind means. Once
/// loaded a tag is shared read-only by everything that plays its animation.
class FAnimTag {
public:
    virtual ~FAnimTag() = default;

    AnimTagTypes TagType = AnimTagTypes::Unknown;
    /// Index into the frame list that playback builds for the variant (after loops and reversal).
    int Frame = 0;
    /// False: fires only in the first pass of a looping animation.
    bool PlayOnLoops = true;
    std::string WaitEvent;
    bool OneWaitPerEvent = false;

    /// The tag of the element's Type, loaded; null when the Type names no kind or the kind refuses the element.
    static std::unique_ptr<FAnimTag> CreateFromXml(const core::FXmlElement& root);
    /// A new tag of that kind with its defaults; null for Unknown or a value outside the kinds.
    static std::unique_ptr<FAnimTag> AllocateForType(AnimTagTypes tagType);

    virtual std::string ToString() const;
    virtual bool Primary() const { return true; }
    /// Reads the attributes every kind shares; false when Frame is missing or no integer, which stops the read.
    virtual bool LoadXml(const core::FXmlElement& root);

    void ClampFrame(int low, int high);

protected:
    explicit FAnimTag(AnimTagTypes type) : TagType(type) {}
};

using anim::IAnimTagResponder;

}  // namespace game
