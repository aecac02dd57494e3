#pragma once

#include <string>
#include <string_view>

#include "anim/actions/IAnimState.h"
#include "anim/actions/IAnimTagResponder.h"
#include "anim/actions/IDelayedDispose.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class FAnimDef;
class FAnimRunner;

/// The owner of one 3D object of the world, made from a template or handed in, through which the game places,
/// turns, animates and disposes of it. The object goes through the delayed-destroy queue, also when the wrapper
/// itself goes without being disposed.
class FGameObjectWrapper : public engine::Object, public anim::IDelayedDispose {
public:
    ~FGameObjectWrapper() override;

    engine::GameObject* GO() const { return mGameObject.Get(); }
    engine::ObjectTemplate* BasePrefab() const { return mBasePrefab.Get(); }
    FAnimDef* AnimDef() const { return mAnimDef; }
    void SetAnimDef(FAnimDef* animDef) { mAnimDef = animDef; }
    bool AttachedToWorld() const { return mAttachedToWorld; }
    void SetAttachedToWorld(bool attached) { mAttachedToWorld = attached; }
    float AnimSpeed() const { return mAnimSpeed; }
    /// The object's world position; the origin without an object.
    engine::Vector3 Position() const;

    /// Wraps `gameObj` itself, or a clone of its template made at `pos` when `clone` is set.
    void SetGameObject(engine::GameObject* gameObj, bool clone, engine::Vector3 pos);

    /// Queues the wrapper for the next frame, when its object is destroyed.
    void Dispose();
    void DelayedDispose() override;

    void SetPosition(engine::Vector3 p);
    void SetRotation(engine::Quaternion q);
    /// Turns about the world's up axis only, to face `f` as seen from above.
    void SetForward(engine::Vector3 f);
    /// Incremental rotation in degrees about the object's own axes.
    void Rotate(float x, float y, float z);
    void Rotate(engine::Vector3 rotate, float modifier);

    float GetAnimLength(std::string_view name, bool recursive) const;
    /// Cross-fades to the named clip at speed 1; its length.
    float PlayAnim(std::string_view name, bool recursive);
    void SetAnimSpeed(float speed, bool recursive);
    /// Gives the object a runner of the wrapper's definition with the responder; starts nothing, so the state is
    /// always null.
    engine::Ref<anim::IAnimState> PlayAnimType(int animType, int optionalAnimEntryIndex, float animSpeed, int actionID,
                                               bool recursive, anim::IAnimTagResponder* responder);
    /// The engine has no animator components, so these set nothing.
    void SetAnimatorBool(std::string_view paramName, bool value, bool recursive);
    void SetAnimatorFloat(std::string_view paramName, float value, bool recursive);
    void SetAnimatorInt(std::string_view paramName, int value, bool recursive);
    int GetCurrentAnimTypeID() const;
    int GetCurrentAnimActionID() const;
    void SetCurrentAnimActionID(int actionID);

    /// Lets the object wait, fade away and go; nothing without an object.
    void BeginFadeLifespan(float delaySeconds, float fadeSeconds, float lingerSeconds);
    /// Waits that many scaled seconds, then disposes of the wrapper.
    engine::Task DoLifespan(float timeInSeconds);
    std::string GetStringDetails() const { return mGameObject ? mGameObject->Name() : std::string(); }

    /// The rotation about world up that faces `f` from above: +90 degrees for (1, 0, 0), -90 for (-1, 0, 0). A
    /// vertical part only changes the angle's size; a zero vector gives none.
    static engine::Quaternion YawTowards(engine::Vector3 f);
    /// The object's animation runner, added with `animDef` when it has none, answering to `responder`.
    static FAnimRunner& AttachRunner(engine::GameObject& object, FAnimDef* animDef, anim::IAnimTagResponder* responder);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FGameObjectWrapper() = default;
    /// Wraps a clone of the named template, made at the origin; wraps nothing when there is none.
    explicit FGameObjectWrapper(std::string_view name);
    FGameObjectWrapper(engine::GameObject* gameObj, bool clone, engine::ObjectTemplate* basePrefab,
                       engine::Vector3 pos);

private:
    FAnimRunner* Runner() const;

    engine::Ref<engine::GameObject> mGameObject;
    engine::Ref<engine::ObjectTemplate> mBasePrefab;
    FAnimDef* mAnimDef = nullptr;
    bool mAttachedToWorld = false;
    float mAnimSpeed = 1.0f;
    bool mDisposeQueued = false;
};

}  // namespace game
