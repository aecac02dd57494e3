/*
 * Wraps one optional scene object and keeps a cached position to answer with when there is none.
 * Forward, SetForwardLook, Rotation and SetRotationChecked assert that the object exists, while
 * the other setters quietly do nothing. The PlayAnim overloads all end in the one that attaches an
 * FAnimRunner with this visual as its responder. Tags then come back through FireTag, which passes
 * sound tags on to PlaySoundSet.
 */
#include "world/trees/FVisObject.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/fx/FFadeLifespan.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "app/FApp.h"
#include "core/FAssert.h"
#include "ui2d/FUtil.h"
#include "world/trees/FGameObjectWrapper.h"

namespace game {

namespace {

constexpr engine::Vector3 cWorldForward{0.0f, 0.0f, 1.0f};
constexpr engine::Vector3 cWorldUp{0.0f, 1.0f, 0.0f};
constexpr std::string_view cNoGameObject = "No game object";

}  // namespace

void FVisObject::Init() {
    // Only the reference is dropped; the object is not destroyed. The definition and the cached
    // position also survive Init.
    mGameObject = nullptr;
    mAnimSpeed = 1.0f;
}

engine::Vector3 FVisObject::Position() const {
    return mGameObject ? mGameObject->Position() : mPositionCache;
}

void FVisObject::SetPosition(engine::Vector3 position) {
    if (!mGameObject) return;
    mGameObject->SetPosition(position);
    // The cache is written only here, so moving the object directly does not update it.
    mPositionCache = position;
}

engine::Vector3 FVisObject::Center() const {
    if (!mGameObject) return mPositionCache;
    // The order of the names decides, not depth in the tree: a "VisualCenter" anywhere below wins
    // over a "Bone_Pelvis" nearer the root. With none of them, the object's own position serves.
    for (std::string_view name : cCenterBoneNames)
        if (auto* bone = FGameObjectExtensions::FindFirstRecursive(*mGameObject, name)) return bone->Position();
    return mGameObject->Position();
}

engine::Vector3 FVisObject::VisualHead() const {
    if (!mGameObject) return mPositionCache;
    if (auto* head = FGameObjectExtensions::FindFirstRecursive(*mGameObject, cHeadBoneName)) return head->Position();
    // Without a head bone the answer falls back to a centre bone, then to the object's position.
    return Center();
}

engine::Vector3 FVisObject::Forward() const {
    if (!mGameObject) {
        core::FAssert::Fail(cNoGameObject);
        return ui2d::FUtil::Vec3Min;
    }
    return mGameObject->Rotation() * cWorldForward;
}

void FVisObject::SetForwardLook(engine::Vector3 forward) {
    if (!mGameObject) {
        core::FAssert::Fail(cNoGameObject);
        return;
    }
    // Normalising a zero vector would divide by zero and put NaN into the rotation, so the current
    // rotation is kept.
    if (glm::length(forward) == 0.0f) return;
    // The left-handed variant points +Z along the vector, which agrees with cWorldForward in
    // Forward. Pitch is included: (0, 1, 1) looks 45 degrees upwards.
    mGameObject->SetRotation(glm::quatLookAtLH(glm::normalize(forward), cWorldUp));
}

engine::Quaternion FVisObject::Rotation() const {
    if (!mGameObject) {
        core::FAssert::Fail(cNoGameObject);
        return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return mGameObject->Rotation();
}

void FVisObject::SetRotationChecked(engine::Quaternion rotation) {
    if (!mGameObject) {
        core::FAssert::Fail(cNoGameObject);
        return;
    }
    mGameObject->SetRotation(rotation);
}

void FVisObject::SetForward(engine::Vector3 f) {
    // A zero vector resets the rotation to the identity here, unlike in SetForwardLook, which
    // leaves it alone.
    SetRotation(FGameObjectWrapper::YawTowards(f));
}

void FVisObject::SetRotation(engine::Quaternion q) {
    if (mGameObject) mGameObject->SetRotation(q);
}

void FVisObject::TurnOn() {
    if (mGameObject) mGameObject->SetActive(true);
}

void FVisObject::TurnOff() {
    if (mGameObject) mGameObject->SetActive(false);
}

FFadeLifespan* FVisObject::BeginFadeLifespan(float delaySeconds, float fadeSeconds, float lingerSeconds) {
    if (!mGameObject) return nullptr;
    constexpr bool cKeepSize = false;
    return FFadeLifespanExtensions::FadeLifespan(*mGameObject, delaySeconds, fadeSeconds, lingerSeconds, cKeepSize);
}

void FVisObject::DelayedDispose() {
    if (!mGameObject) return;
    // Detaching first takes the object out of its parent's tree before it is destroyed. A repeated
    // call finds the reference null and returns early.
    mGameObject->SetParent(nullptr);
    mGameObject->Destroy();
    mGameObject = nullptr;
}

void FVisObject::SetAnimSpeed(float speed) {
    // Without an object the recorded speed stays unchanged, unlike in
    // FGameObjectWrapper::SetAnimSpeed.
    if (!mGameObject) return;
    mAnimSpeed = speed;
    FGameObjectExtensions::SetAnimSpeed(mGameObject.Get(), speed);
}

bool FVisObject::PlayAnim(std::string_view animName, float animSpeed, int actionID, bool crossfade,
                          float startAnimTimeNormalized) {
    return PlayAnim(FAnimDefManager::GetAnimTypeID(animName), animSpeed, actionID, crossfade, startAnimTimeNormalized);
}

bool FVisObject::PlayAnim(int animType, float /*animSpeed*/, int /*actionID*/, bool /*crossfade*/,
                          float /*startAnimTimeNormalized*/) {
    // Checking the set first means that a type the definition lacks adds no runner to the object.
    if (!mGameObject || !mAnimDef || !mAnimDef->GetAnimSet(animType)) return false;
    // Passing `this` routes the runner's tags to FireTag. A runner already on the object keeps its
    // earlier definition, even after OverrideAnimDef.
    FGameObjectWrapper::AttachRunner(*mGameObject, mAnimDef, this);
    return false;
}

bool FVisObject::PlayAnim(int animType, float animSpeed, int actionID) {
    constexpr bool cNoCrossfade = false;
    constexpr float cFromStart = 0.0f;
    return PlayAnim(animType, animSpeed, actionID, cNoCrossfade, cFromStart);
}

void FVisObject::FireTag(const FAnimTag& tag, int /*actionID*/) {
    if (tag.TagType != AnimTagTypes::Sound) return;
    // The cast confirms the concrete type behind the tag's kind; a mismatch gives null and the tag
    // is ignored.
    const auto* sound = dynamic_cast<const FAnimTagSound*>(&tag);
    if (sound && !sound->SoundToPlay().empty()) PlaySoundSet(sound->SoundToPlay());
}

bool FVisObject::PlaySoundSet(std::string_view soundSetName) {
    if (soundSetName.empty() || !FApp::SoundManager) return false;
    constexpr float cVolume = 1.0f;
    constexpr float cPitch = 1.0f;
    constexpr bool cLooping = false;
    constexpr bool cSelfDestruct = true;
    // The position is read once, at the moment of the call; without an object the sound plays at
    // the cached position.
    FApp::SoundManager->PlaySoundSetAtPoint(soundSetName, Position(), cVolume, cPitch, cLooping, cSelfDestruct);
    return true;
}

engine::Color FVisObject::PlayerColor() const {
    throw std::logic_error("FVisObject has no PlayerColor");
}

engine::Color FVisObject::PlayerColorB() const {
    throw std::logic_error("FVisObject has no PlayerColorB");
}

game::Relationship FVisObject::Relationship() const {
    throw std::logic_error("FVisObject has no Relationship");
}

}  // namespace game
