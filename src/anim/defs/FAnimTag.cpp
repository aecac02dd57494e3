/*
 * Builds frame tags from XML: the Type text is parsed to a kind, the kind's table entry names a
 * class, a factory makes an object of that class, and the object's own LoadXml reads the rest. A
 * kind refuses an element by returning false from LoadXml, and the half-read tag is then
 * discarded. The name tables serve both parsing and printing. Most of the remaining code is the
 * attribute reading of the single kinds, usually after the shared attributes, with a default for
 * whatever an element leaves out.
 */
#include "anim/defs/FAnimTag.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "anim/defs/FAnimTagKinds.h"
#include "core/FAssert.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FParseCoreUtilTypes.h"
#include "core/FParseKilnTypes.h"
#include "core/FXmlElementExtensions.h"
#include "engine/Time.h"
#include "ui2d/FUtil.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

// Pairs a kind's name and value with the class made for it. The class travels as a type_info
// reference, which AllocateForType later uses as the key into the factories.
template <class T>
core::FEnumMember<AnimTagTypes> Kind(std::string_view name, AnimTagTypes value) {
    return {name, value, {core::CreatesAttribute(typeid(T))}};
}

// Unknown alone carries no class, so it can be parsed but never allocated. A new kind needs an
// entry here, a larger array size, and its class in the list inside Factories(); the compiler does
// not check that the two lists agree.
const std::array<core::FEnumMember<AnimTagTypes>, 33> cTagTypes{{
    {"Unknown", AnimTagTypes::Unknown},
    Kind<FAnimTagWork>("Work", AnimTagTypes::Work),
    Kind<FAnimTagAttack>("Attack", AnimTagTypes::Attack),
    Kind<FAnimTagFakeAttack>("FakeAttack", AnimTagTypes::FakeAttack),
    Kind<FAnimTagHeal>("Heal", AnimTagTypes::Heal),
    Kind<FAnimTagSound>("Sound", AnimTagTypes::Sound),
    Kind<FAnimTagSpawn>("Spawn", AnimTagTypes::Spawn),
    Kind<FAnimTagData>("Data", AnimTagTypes::Data),
    Kind<FAnimTagCallMethod>("CallMethod", AnimTagTypes::CallMethod),
    Kind<FAnimTagImpactEffect>("ImpactEffect", AnimTagTypes::ImpactEffect),
    Kind<FAnimTagPowerChargeEffect>("PowerChargeEffect", AnimTagTypes::PowerChargeEffect),
    Kind<FAnimTagPowerStartEffect>("PowerStartEffect", AnimTagTypes::PowerStartEffect),
    Kind<FAnimTagPowerEndEffect>("PowerEndEffect", AnimTagTypes::PowerEndEffect),
    Kind<FAnimTagReact>("React", AnimTagTypes::React),
    Kind<FAnimTagFootstep>("Footstep", AnimTagTypes::Footstep),
    Kind<FAnimTagDetachSkinnedAttachment>("DetachSkinnedAttachment", AnimTagTypes::DetachSkinnedAttachment),
    Kind<FAnimTagDetachSkinnedAttachmentsByTag>("DetachSkinnedAttachmentsByTag",
                                                AnimTagTypes::DetachSkinnedAttachmentsByTag),
    Kind<FAnimTagDetachSkinnedAttachments>("DetachSkinnedAttachments", AnimTagTypes::DetachSkinnedAttachments),
    Kind<FAnimTagTargetAnimation>("TargetAnimation", AnimTagTypes::TargetAnimation),
    Kind<FAnimTagLaunchProjectile>("LaunchProjectile", AnimTagTypes::LaunchProjectile),
    Kind<FAnimTagSequence>("Sequence", AnimTagTypes::Sequence),
    Kind<FAnimTagBlock>("Block", AnimTagTypes::Block),
    Kind<FAnimTagRemoveUnit>("RemoveUnit", AnimTagTypes::RemoveUnit),
    Kind<FAnimTagDropLoot>("DropLoot", AnimTagTypes::DropLoot),
    Kind<FAnimTagSetAlive>("SetAlive", AnimTagTypes::SetAlive),
    Kind<FAnimTagMoveToPatrolPoint>("MoveToPatrolPoint", AnimTagTypes::MoveToPatrolPoint),
    Kind<FAnimTagGrantQuest>("GrantQuest", AnimTagTypes::GrantQuest),
    Kind<FAnimTagProcessMessage>("ProcessMessage", AnimTagTypes::ProcessMessage),
    Kind<FAnimTagCompleteQuest>("CompleteQuest", AnimTagTypes::CompleteQuest),
    Kind<FAnimTagPlayAnimation>("PlayAnimation", AnimTagTypes::PlayAnimation),
    Kind<FAnimTagTriggerUnit>("TriggerUnit", AnimTagTypes::TriggerUnit),
    Kind<FAnimTagSpawnEffect>("SpawnEffect", AnimTagTypes::SpawnEffect),
    Kind<FAnimTagFillPlayerHealth>("FillPlayerHealth", AnimTagTypes::FillPlayerHealth),
}};

// The spellings accepted in a spawn tag's AttachMode attribute.
const std::array<core::FEnumMember<FAttachMode>, 13> cAttachModes{{
    {"None", FAttachMode::None},
    {"PositionOnly", FAttachMode::PositionOnly},
    {"InitialPositionOnly", FAttachMode::InitialPositionOnly},
    {"InitialPositionOrientationOnly", FAttachMode::InitialPositionOrientationOnly},
    {"CenteredOnTarget", FAttachMode::CenteredOnTarget},
    {"NoAutoDestroy", FAttachMode::NoAutoDestroy},
    {"Full", FAttachMode::Full},
    {"ImpactOnTarget", FAttachMode::ImpactOnTarget},
    {"PositionAlignToCam", FAttachMode::PositionAlignToCam},
    {"PositionConstantAlignToCam", FAttachMode::PositionConstantAlignToCam},
    {"CenteredOnTargetGround", FAttachMode::CenteredOnTargetGround},
    {"Ground", FAttachMode::Ground},
    {"TileGround", FAttachMode::TileGround},
}};

const std::array<core::FEnumMember<FColorXformMode>, 3> cColorXformModes{{
    {"None", FColorXformMode::None},
    {"Source", FColorXformMode::Source},
    {"Target", FColorXformMode::Target},
}};

using TagFactory = std::function<std::unique_ptr<FAnimTag>()>;

// Expands to one map entry per class. Each lambda returns the new object as a pointer to the base
// class, so that all of them fit the one TagFactory signature.
template <class... Kinds>
std::unordered_map<std::type_index, TagFactory> MakeFactories() {
    return {{typeid(Kinds), [] { return std::unique_ptr<FAnimTag>(std::make_unique<Kinds>()); }}...};
}

/// How each class that a kind names is made.
const std::unordered_map<std::type_index, TagFactory>& Factories() {
    // A function-local static, built on the first call and kept from then on, so it does not
    // depend on the initialization order of other globals.
    static const auto factories =
        MakeFactories<FAnimTagWork, FAnimTagAttack, FAnimTagFakeAttack, FAnimTagHeal, FAnimTagSound, FAnimTagSpawn,
                      FAnimTagData, FAnimTagCallMethod, FAnimTagImpactEffect, FAnimTagPowerChargeEffect,
                      FAnimTagPowerStartEffect, FAnimTagPowerEndEffect, FAnimTagReact, FAnimTagFootstep,
                      FAnimTagDetachSkinnedAttachment, FAnimTagDetachSkinnedAttachmentsByTag,
                      FAnimTagDetachSkinnedAttachments, FAnimTagTargetAnimation, FAnimTagLaunchProjectile,
                      FAnimTagSequence, FAnimTagBlock, FAnimTagRemoveUnit, FAnimTagDropLoot, FAnimTagSetAlive,
                      FAnimTagMoveToPatrolPoint, FAnimTagGrantQuest, FAnimTagProcessMessage, FAnimTagCompleteQuest,
                      FAnimTagPlayAnimation, FAnimTagTriggerUnit, FAnimTagSpawnEffect, FAnimTagFillPlayerHealth>();
    return factories;
}

// A linear search that serves messages only; a value outside the table gives empty text instead of
// failing.
std::string_view KindName(AnimTagTypes type) {
    for (const auto& member : cTagTypes)
        if (member.value == type) return member.name;
    return "";
}

// A missing attribute and an empty one both come back as empty text, so the kinds below can test
// for a required name with empty() alone.
std::string Text(const core::FXmlElement& root, std::string_view name) {
    return FXmlElementExtensions::GetAttrib(root, name, "");
}

}  // namespace

// The argument's value is ignored; its type alone selects the overload and so the table. The span
// stays valid because the arrays live as long as the program.
std::span<const core::FEnumMember<AnimTagTypes>> FEnumMembers(AnimTagTypes) {
    return cTagTypes;
}
std::span<const core::FEnumMember<FAttachMode>> FEnumMembers(FAttachMode) {
    return cAttachModes;
}
std::span<const core::FEnumMember<FColorXformMode>> FEnumMembers(FColorXformMode) {
    return cColorXformModes;
}

// Every failure ends in null, which callers take as "no tag here". A Type of "Sound" with neither
// Name nor VOName, for example, parses and is allocated, but its LoadXml returns false and the new
// object is destroyed on the way out. The text "Unknown" parses too, yet stops at the allocation.
std::unique_ptr<FAnimTag> FAnimTag::CreateFromXml(const core::FXmlElement& root) {
    AnimTagTypes type = AnimTagTypes::Unknown;
    const std::optional<std::string> typeName = FXmlElementExtensions::GetAttrib(root, "Type");
    if (!typeName || !core::FEnum::TryParse(*typeName, type)) return nullptr;
    std::unique_ptr<FAnimTag> tag = AllocateForType(type);
    // A virtual call: the class made for the kind decides which attributes it reads and whether
    // the element will do.
    if (!tag || !tag->LoadXml(root)) return nullptr;
    return tag;
}

// Goes from kind to class and then from class to factory. The tag returned holds only its defaults
// until LoadXml runs.
std::unique_ptr<FAnimTag> FAnimTag::AllocateForType(AnimTagTypes tagType) {
    const auto* creates = core::FEnum::GetEnumAttrib<core::CreatesAttribute>(tagType);
    if (creates == nullptr) return nullptr;
    const auto factory = Factories().find(creates->CreatesType());
    // Reached when the kind table names a class that the list in Factories() does not contain.
    // That is a mistake in the code, not in the data, hence the assertion on top of the null
    // result.
    if (factory == Factories().end()) {
        core::FAssert::Fail(fmt::format("Tag type '{}' asks to create non-FAnimTag: {}", KindName(tagType),
                                        creates->CreatesType().name()));
        return nullptr;
    }
    return factory->second();
}

// The seconds are read when the text is made, so the same tag prints differently from one call to
// the next; they are not part of the tag.
std::string FAnimTag::ToString() const {
    return fmt::format("AnimTag {} {}  {}", KindName(TagType), Frame, engine::Time::Seconds());
}

// Frame comes first because it is the only required attribute. When it fails, the other shared
// fields keep their initial values, and most kinds pass the refusal on.
bool FAnimTag::LoadXml(const core::FXmlElement& root) {
    if (!FXmlElementExtensions::TryGetAttrib(root, "Frame", Frame)) return false;
    WaitEvent = Text(root, "WaitEvent");
    PlayOnLoops = FXmlElementExtensions::GetAttrib(root, "PlayOnLoops", true);
    OneWaitPerEvent = FXmlElementExtensions::GetAttrib(root, "OneWaitPerEvent", false);
    return true;
}

// Both bounds are inclusive: with 0 and 9, a frame of 12 becomes 9, -1 becomes 0, and 9 stays.
// Expects `low` not to exceed `high`.
void FAnimTag::ClampFrame(int low, int high) {
    if (Frame < low)
        Frame = low;
    else if (Frame > high)
        Frame = high;
}

template <AnimTagTypes Kind>
bool FAnimTagLaunchBoneKind<Kind>::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    LaunchBone = Text(root, "LaunchBone");
    return true;
}

// Ignores the result of the shared read, so an element without Frame is still accepted. That read
// stops at Frame, so WaitEvent, PlayOnLoops and OneWaitPerEvent then keep their initial values
// even if the element gives them.
template <AnimTagTypes Kind>
bool FAnimTagLooseNameKind<Kind>::LoadXml(const core::FXmlElement& root) {
    FAnimTag::LoadXml(root);
    Name = Text(root, "Name");
    return true;
}

// Reads DBID alone and never refuses an element. The shared attributes are not read, so Frame
// stays 0 and PlayOnLoops stays true whatever the element says; a missing DBID becomes -1.
template <AnimTagTypes Kind>
bool FAnimTagQuestKind<Kind>::LoadXml(const core::FXmlElement& root) {
    DBID = FXmlElementExtensions::GetAttrib(root, "DBID", -1);
    return true;
}

// The bone may be missing and is then empty; an effect counts as primary unless the element says
// otherwise.
template <AnimTagTypes Kind>
bool FAnimTagPowerEffectKind<Kind>::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Bone = Text(root, "Bone");
    IsPrimary = FXmlElementExtensions::GetAttrib(root, "Primary", true);
    return true;
}

// The template bodies above are visible only in this file, so each kind built on them must be
// instantiated here, after the bodies. A kind left out of this list would fail at link time where
// its LoadXml is needed.
template class FAnimTagLaunchBoneKind<AnimTagTypes::FakeAttack>;
template class FAnimTagLaunchBoneKind<AnimTagTypes::Heal>;
template class FAnimTagLooseNameKind<AnimTagTypes::PlayAnimation>;
template class FAnimTagLooseNameKind<AnimTagTypes::TriggerUnit>;
template class FAnimTagLooseNameKind<AnimTagTypes::SpawnEffect>;
template class FAnimTagQuestKind<AnimTagTypes::GrantQuest>;
template class FAnimTagQuestKind<AnimTagTypes::CompleteQuest>;
template class FAnimTagPowerEffectKind<AnimTagTypes::PowerChargeEffect>;
template class FAnimTagPowerEffectKind<AnimTagTypes::PowerStartEffect>;
template class FAnimTagPowerEffectKind<AnimTagTypes::PowerEndEffect>;

bool FAnimTagWork::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    LaunchBone = Text(root, "LaunchBone");
    IsPrimary = FXmlElementExtensions::GetAttrib(root, "Primary", true);
    return true;
}

bool FAnimTagSound::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    VOName = Text(root, "VOName");
    // Either name is enough; a tag with neither has nothing to play and is refused.
    return !Name.empty() || !VOName.empty();
}

// Needs something to spawn, either a prefab that loads or a GOTree name; everything else has a
// default. The result of the shared read is ignored, so a missing Frame does not refuse the tag
// and leaves it at 0.
bool FAnimTagSpawn::LoadXml(const core::FXmlElement& root) {
    FAnimTag::LoadXml(root);
    if (FXmlElementExtensions::TryGetAttrib(root, "Prefab", PrefabName)) {
        // The prefab is loaded while the tag is read, not when it fires. A failed load is logged
        // but refuses the tag only if GOTree is empty as well; PrefabName keeps the text for
        // messages.
        Prefab = ui2d::FUtil::LoadPrefab(PrefabName);
        if (Prefab == nullptr) core::FLog::Error("could not load prefab: " + PrefabName);
    }
    GOTree = Text(root, "GOTree");
    if (Prefab == nullptr && GOTree.empty()) return false;
    // -1 stands for "not given" and is sorted out at the end, once Unique is known as well.
    Lifespan = FXmlElementExtensions::GetAttrib(root, "Lifespan", -1.0f);
    LifespanFadeTime = FXmlElementExtensions::GetAttrib(root, "LifespanFadeTime", 0.25f);
    LifespanLingerTime = FXmlElementExtensions::GetAttrib(root, "LifespanLingerTime", 1.0f);
    SpawnAt = Text(root, "SpawnAt");
    UIZOffset = FXmlElementExtensions::GetAttrib(root, "UIZOffset", 1.0f);
    FXmlElementExtensions::GetAttrib(root, "Offset", Offset, engine::Vector3(0.0f, 0.0f, 0.0f));
    Unique = FXmlElementExtensions::GetAttrib(root, "Unique", false);
    OrientAroundY = FXmlElementExtensions::GetAttrib(root, "OrientAroundY", false);
    OrientFacing = FXmlElementExtensions::GetAttrib(root, "OrientFacing", false);
    IgnorePrefabRotation = FXmlElementExtensions::GetAttrib(root, "IgnorePrefabRotation", false);
    ParentRotation = FXmlElementExtensions::GetAttrib(root, "ParentRotation", false);
    BillboardTrackY = FXmlElementExtensions::GetAttrib(root, "BillboardTrackY", false);
    VirtualAttachmentAutoKill = FXmlElementExtensions::GetAttrib(root, "VirtualAttachmentAutoKill", true);
    RandomizeYRotation = FXmlElementExtensions::GetAttrib(root, "RandomizeYRotation", false);
    MinScale = FXmlElementExtensions::GetAttrib(root, "MinScale", 1.0f);
    MaxScale = FXmlElementExtensions::GetAttrib(root, "MaxScale", 1.0f);
    // The modes are reset before each parse because the parse results go unchecked; an element
    // without these attributes is meant to end with None.
    AttachMode = FAttachMode::None;
    core::FEnum::TryParse(Text(root, "AttachMode"), AttachMode);
    ColorXformMode = FColorXformMode::None;
    core::FEnum::TryParse(Text(root, "ColorXformMode"), ColorXformMode);
    OffsetTowardCamera = FXmlElementExtensions::GetAttrib(root, "OffsetTowardCamera", 0.0f);
    // A spawn that is not unique must end by itself, so a missing, zero or negative lifespan is
    // replaced by the default: with both attributes absent, -1 becomes cDefaultLifespanSeconds. A
    // unique spawn keeps its -1. The check has to follow the reading of both fields.
    if (!Unique && Lifespan <= 0.0f) {
        core::FLog::Warning("AnimTagSpawn with unique off requires a lifespan to be defined, spawning: " + PrefabName);
        Lifespan = cDefaultLifespanSeconds;
    }
    return true;
}

// Replaces the common text completely, so neither the frame nor the time appears. The prefab name
// is printed even when its load failed.
std::string FAnimTagSpawn::ToString() const {
    std::string text = "SpawnTag: ";
    if (!PrefabName.empty()) text += PrefabName + " ";
    if (!GOTree.empty()) text += GOTree;
    return text;
}

// The name is required because it is what tells one data tag from another; the two values may be
// left out and then become 1 and -1. DataFloat is read as a Fix64, not as a float.
bool FAnimTagData::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    DataFloat = FXmlElementExtensions::GetAttrib(root, "DataFloat", math::Fix64(1));
    DataInt = FXmlElementExtensions::GetAttrib(root, "DataInt", -1);
    return !Name.empty();
}

// Gathers the arguments in a fixed order: first the attributes as string, float, int and bool,
// however the element orders them, then the child elements in file order. IntParam="3"
// StringParam="a" with a BoolParam child of Value "true" gives "a", 3, true. An argument list that
// needs another order, or two of one type, has to use children.
bool FAnimTagCallMethod::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    if (Name.empty()) return false;
    std::vector<Parameter> parameters;
    if (const auto text = FXmlElementExtensions::GetAttrib(root, "StringParam"))
        parameters.emplace_back(std::optional<std::string>(*text));
    // An attribute that is absent or does not parse adds no argument at all, so the later ones
    // move up a place. A child element differs: it always adds one, with 0 or false when its Value
    // is missing.
    if (float value = 0.0f; FXmlElementExtensions::TryGetAttrib(root, "FloatParam", value))
        parameters.emplace_back(value);
    if (int value = 0; FXmlElementExtensions::TryGetAttrib(root, "IntParam", value)) parameters.emplace_back(value);
    if (bool value = false; FXmlElementExtensions::TryGetAttrib(root, "BoolParam", value))
        parameters.emplace_back(value);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        const std::string_view kind = child.Node().name();
        // A StringParam child without Value adds an empty optional, which stays distinct from an
        // empty string. Children of other names are skipped without a message.
        if (kind == "StringParam")
            parameters.emplace_back(FXmlElementExtensions::GetAttrib(child, "Value"));
        else if (kind == "FloatParam")
            parameters.emplace_back(FXmlElementExtensions::GetAttrib(child, "Value", 0.0f));
        else if (kind == "IntParam")
            parameters.emplace_back(FXmlElementExtensions::GetAttrib(child, "Value", 0));
        else if (kind == "BoolParam")
            parameters.emplace_back(FXmlElementExtensions::GetAttrib(child, "Value", false));
    }
    // With nothing gathered, Parameters keeps its initial state instead of being assigned an empty
    // list.
    if (!parameters.empty()) Parameters = std::move(parameters);
    return true;
}

bool FAnimTagImpactEffect::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    ImpactEffectName = Text(root, "ImpactEffectName");
    OnTarget = FXmlElementExtensions::GetAttrib(root, "OnTarget", false);
    FirstTargetOnly = FXmlElementExtensions::GetAttrib(root, "FirstTargetOnly", false);
    // The check comes last, but a false here still discards the whole tag, including the flags
    // just read.
    return !ImpactEffectName.empty();
}

// Unlike the sound and data kinds, this one accepts an empty name. Start is true unless the
// element turns it off.
bool FAnimTagReact::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    Start = FXmlElementExtensions::GetAttrib(root, "Start", true);
    return true;
}

// Both distances are fixed-point values; without attributes the warning distance is 1 and the
// stomp distance one half.
bool FAnimTagFootstep::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Bone = Text(root, "Bone");
    WarnDistance = FXmlElementExtensions::GetAttrib(root, "WarnDistance", math::Fix64(1));
    StompDistance = FXmlElementExtensions::GetAttrib(root, "StompDistance", math::Fix64::Half);
    return true;
}

// The part shared by the three detach kinds, which call it in place of the common read; it makes
// that call itself, so a missing Frame refuses all three.
bool FAnimTagDetachSkinnedAttachmentBase::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    OnTarget = FXmlElementExtensions::GetAttrib(root, "OnTarget", false);
    return true;
}

bool FAnimTagDetachSkinnedAttachment::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTagDetachSkinnedAttachmentBase::LoadXml(root)) return false;
    Name = Text(root, "Name");
    return true;
}

// Collects names from the element's own Name first and then from its Tag children, skipping empty
// ones: Name="hat" with children "cape" and "" gives "hat", "cape". Repeated names are kept, and a
// tag left with no names is still accepted.
bool FAnimTagDetachSkinnedAttachmentsByTag::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTagDetachSkinnedAttachmentBase::LoadXml(root)) return false;
    if (std::string name = Text(root, "Name"); !name.empty()) TagNames.push_back(std::move(name));
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root, "Tag"))
        if (std::string name = Text(child, "Name"); !name.empty()) TagNames.push_back(std::move(name));
    return true;
}

// A missing Count is stored as -1, which keeps it distinct from an explicit 0.
bool FAnimTagDetachSkinnedAttachments::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTagDetachSkinnedAttachmentBase::LoadXml(root)) return false;
    Count = FXmlElementExtensions::GetAttrib(root, "Count", -1);
    return true;
}

bool FAnimTagTargetAnimation::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Animation = Text(root, "Animation");
    return true;
}

// Both texts are optional, so an element with nothing but a valid Frame still makes a tag.
bool FAnimTagLaunchProjectile::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    LaunchBone = Text(root, "LaunchBone");
    OnLandedEvent = Text(root, "OnLandedEvent");
    return true;
}

bool FAnimTagSequence::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    return true;
}

// All four settings are optional, and an element without them blocks with no fixed delay and
// neither early exit disabled.
bool FAnimTagBlock::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Unblock = FXmlElementExtensions::GetAttrib(root, "Unblock", false);
    FixedDelay = FXmlElementExtensions::GetAttrib(root, "FixedDelay", 0.0f);
    DisableProjectileEarlyExit = FXmlElementExtensions::GetAttrib(root, "DisableProjectileEarlyExit", false);
    DisableAttackEarlyExit = FXmlElementExtensions::GetAttrib(root, "DisableAttackEarlyExit", false);
    return true;
}

bool FAnimTagSetAlive::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Alive = FXmlElementExtensions::GetAttrib(root, "LaunchBone", false);
    return true;
}

// Index is taken as written, with no range check here; a missing one means 0.
bool FAnimTagMoveToPatrolPoint::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Index = FXmlElementExtensions::GetAttrib(root, "Index", 0);
    return true;
}

// Neither text is required, and Data is stored unparsed for whoever handles the message.
bool FAnimTagProcessMessage::LoadXml(const core::FXmlElement& root) {
    if (!FAnimTag::LoadXml(root)) return false;
    Name = Text(root, "Name");
    Data = Text(root, "Data");
    return true;
}

}  // namespace game
