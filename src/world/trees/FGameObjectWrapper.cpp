/*
 * Holds a reference to one scene object and forwards placement, animation and disposal to it; the
 * placement calls do nothing while the reference is null. Disposal takes two steps: Dispose sets
 * mDisposeQueued and queues the wrapper, and DelayedDispose later destroys the object and clears
 * the reference. The destructor reads the same flag to decide whether the object still has to be
 * queued. Animation types and action IDs live in an FAnimRunner component on the object, which
 * AttachRunner finds or adds and the ID accessors look up again on each call.
 */
#include "world/trees/FGameObjectWrapper.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/fx/FFadeLifespan.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "anim/runners/FAnimRunner.h"
#include "core/FLog.h"
#include "engine/resources/Resources.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr engine::Vector3 cWorldForward{0.0f, 0.0f, 1.0f};
constexpr engine::Vector3 cWorldUp{0.0f, 1.0f, 0.0f};
constexpr float cNormalSpeed = 1.0f;
constexpr bool cCrossfade = true;
constexpr float cKeepClipTime = -1.0f;

}  // namespace

FGameObjectWrapper::FGameObjectWrapper(std::string_view name) {
    mBasePrefab = ui2d::FUtil::LoadPrefab(name);
    // When no template loads, both references stay null, and a later SetGameObject with `clone`
    // set logs an error and wraps nothing.
    if (mBasePrefab) mGameObject = FGameObjectExtensions::Clone(*mBasePrefab, engine::Vector3(0.0f));
}

FGameObjectWrapper::FGameObjectWrapper(engine::GameObject* gameObj, bool clone, engine::ObjectTemplate* basePrefab,
                                       engine::Vector3 pos)
    : mBasePrefab(basePrefab) {
    // mBasePrefab has to be set by now, because SetGameObject clones from it rather than from
    // `gameObj`.
    SetGameObject(gameObj, clone, pos);
}

FGameObjectWrapper::~FGameObjectWrapper() {
    // A wrapper that goes undisposed still lets its object go, on the main thread's next frame.
    if (!mDisposeQueued && mGameObject) anim::FDelayedDestroyQueue::RequestDestroy(mGameObject.Get());
}

engine::Vector3 FGameObjectWrapper::Position() const {
    return mGameObject ? mGameObject->Position() : engine::Vector3(0.0f);
}

void FGameObjectWrapper::SetGameObject(engine::GameObject* gameObj, bool clone, engine::Vector3 pos) {
    if (!clone) {
        mGameObject = gameObj;
        return;
    }
    // Objects are copied by making their template again.
    mGameObject = nullptr;
    // `gameObj` supplies only a name for the message; its current state is not carried into a
    // clone. The old reference is already dropped, so a failed clone leaves the wrapper empty.
    if (!mBasePrefab) {
        core::FLog::Error("FGameObjectWrapper -- cannot clone an object without its template: " +
                          (gameObj ? gameObj->Name() : std::string("null")));
        return;
    }
    mGameObject = FGameObjectExtensions::Clone(*mBasePrefab, pos);
}

void FGameObjectWrapper::Dispose() {
    if (mDisposeQueued) return;
    // Nothing in this class clears the flag, so a wrapper enters the queue at most once, however
    // often Dispose is called.
    mDisposeQueued = true;
    anim::FDelayedDestroyQueue::RequestDelayedDispose(this);
}

void FGameObjectWrapper::DelayedDispose() {
    if (mGameObject) mGameObject->Destroy();
    mGameObject = nullptr;
}

void FGameObjectWrapper::SetPosition(engine::Vector3 p) {
    if (mGameObject) mGameObject->SetPosition(p);
}

void FGameObjectWrapper::SetRotation(engine::Quaternion q) {
    if (mGameObject) mGameObject->SetRotation(q);
}

void FGameObjectWrapper::SetForward(engine::Vector3 f) {
    SetRotation(YawTowards(f));
}

engine::Quaternion FGameObjectWrapper::YawTowards(engine::Vector3 f) {
    const float length = glm::length(f);
    // The length is a divisor below, so a zero vector has to leave here.
    if (length == 0.0f) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN; the clamp prevents
    // that.
    const float cosine = glm::clamp(glm::dot(cWorldForward, f) / length, -1.0f, 1.0f);
    float degrees = std::acos(cosine) * engine::cRadToDeg;
    // acos yields only 0 to 180 degrees, so the side comes from the cross product, whose y equals
    // f.x. For (-1, 0, 1) the cosine is about 0.707, the angle 45, and y is -1, giving -45
    // degrees.
    if (glm::cross(cWorldForward, f).y < 0) degrees = -degrees;
    return glm::angleAxis(degrees * engine::cDegToRad, cWorldUp);
}

void FGameObjectWrapper::Rotate(float x, float y, float z) {
    // The new turn is multiplied on the right so that it acts in the object's own axes; the
    // reverse order would turn it about the parent's axes.
    if (mGameObject) mGameObject->SetLocalRotation(mGameObject->LocalRotation() * engine::Euler(x, y, z));
}

void FGameObjectWrapper::Rotate(engine::Vector3 rotate, float modifier) {
    const engine::Vector3 scaled = rotate * modifier;
    Rotate(scaled.x, scaled.y, scaled.z);
}

float FGameObjectWrapper::GetAnimLength(std::string_view name, bool /*recursive*/) const {
    return FGameObjectExtensions::GetAnimLength(mGameObject.Get(), name, cNormalSpeed);
}

float FGameObjectWrapper::PlayAnim(std::string_view name, bool /*recursive*/) {
    return FGameObjectExtensions::PlayAnim(mGameObject.Get(), name, cNormalSpeed, cCrossfade, cKeepClipTime);
}

void FGameObjectWrapper::SetAnimSpeed(float speed, bool /*recursive*/) {
    // The speed is recorded even without an object, so AnimSpeed() reports the last value asked
    // for.
    mAnimSpeed = speed;
    FGameObjectExtensions::SetAnimSpeed(mGameObject.Get(), speed);
}

engine::Ref<anim::IAnimState> FGameObjectWrapper::PlayAnimType(int /*animType*/, int /*optionalAnimEntryIndex*/,
                                                               float animSpeed, int /*actionID*/, bool /*recursive*/,
                                                               anim::IAnimTagResponder* responder) {
    // Without a definition the recorded speed stays as it was; with a definition but no object it
    // still changes.
    if (!mAnimDef) return nullptr;
    mAnimSpeed = animSpeed;
    if (!mGameObject) return nullptr;
    AttachRunner(*mGameObject, mAnimDef, responder);
    return nullptr;
}

FAnimRunner& FGameObjectWrapper::AttachRunner(engine::GameObject& object, FAnimDef* animDef,
                                              anim::IAnimTagResponder* responder) {
    FAnimRunner* runner = object.GetComponent<FAnimRunner>();
    if (!runner) {
        runner = object.AddComponent<FAnimRunner>();
        // Only a new runner takes `animDef`. An existing one keeps its definition, while the
        // responder is replaced on every call.
        runner->AnimDef = animDef;
    }
    runner->SetTagResponder(responder);
    return *runner;
}

void FGameObjectWrapper::SetAnimatorBool(std::string_view /*paramName*/, bool /*value*/, bool /*recursive*/) {}
void FGameObjectWrapper::SetAnimatorFloat(std::string_view /*paramName*/, float /*value*/, bool /*recursive*/) {}
void FGameObjectWrapper::SetAnimatorInt(std::string_view /*paramName*/, int /*value*/, bool /*recursive*/) {}

FAnimRunner* FGameObjectWrapper::Runner() const {
    return mGameObject ? mGameObject->GetComponent<FAnimRunner>() : nullptr;
}

int FGameObjectWrapper::GetCurrentAnimTypeID() const {
    const FAnimRunner* runner = Runner();
    // -1 means that there is no object or that it has no runner yet.
    return runner ? runner->GetCurrentAnimTypeID() : -1;
}

int FGameObjectWrapper::GetCurrentAnimActionID() const {
    const FAnimRunner* runner = Runner();
    return runner ? runner->GetCurrentAnimActionID() : -1;
}

void FGameObjectWrapper::SetCurrentAnimActionID(int actionID) {
    if (FAnimRunner* runner = Runner()) runner->SetCurrentAnimActionID(actionID);
}

void FGameObjectWrapper::BeginFadeLifespan(float delaySeconds, float fadeSeconds, float lingerSeconds) {
    if (!mGameObject) return;
    constexpr bool cKeepSize = false;
    FFadeLifespanExtensions::FadeLifespan(*mGameObject, delaySeconds, fadeSeconds, lingerSeconds, cKeepSize);
}

engine::Task FGameObjectWrapper::DoLifespan(float timeInSeconds) {
    // The wrapper must outlive the wait, since Dispose runs on it afterwards. If it was disposed
    // of meanwhile, that call returns at once.
    co_await engine::WaitSeconds{timeInSeconds};
    Dispose();
}

}  // namespace game
