#pragma once

#include <string_view>

#include "anim/actions/IAnimTagResponder.h"
#include "anim/actions/IDelayedDispose.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "world/trees/FGOTreeItemInterface.h"

namespace game {

class FAnimDef;
class FAnimTagImpactEffect;
class FAnimTagSpawn;
class FFadeLifespan;

/// The look of a thing in the world: one 3D object, or none, in which case it remembers where it last stood. It
/// finds the bones that mark its centre and head, answers the sound tags of its animations, and can be the item an
/// object tree is built for.
class FVisObject : public engine::Object,
                   public FGOTreeItemInterface,
                   public anim::IDelayedDispose,
                   public anim::IAnimTagResponder {
public:
    /// Bones that mark the visual centre, the first found wins.
    static constexpr std::string_view cCenterBoneNames[] = {"VisualCenter", "Bone_Pelvis", "Bone_Body", "Bone_Master"};
    static constexpr std::string_view cHeadBoneName = "VisualHead";

    engine::GameObject* GO() const { return mGameObject.Get(); }
    void SetGO(engine::GameObject* go) { mGameObject = go; }
    float AnimSpeed() const { return mAnimSpeed; }
    FAnimDef* AnimDef() const { return mAnimDef; }

    /// Forgets the object and plays at speed 1.
    virtual void Init();
    void OverrideAnimDef(FAnimDef* animDef) { mAnimDef = animDef; }

    /// The object's world position, or where it last stood without one.
    engine::Vector3 Position() const;
    /// Moves the object and remembers where; nothing without an object.
    void SetPosition(engine::Vector3 position);
    engine::Vector3 Center() const;
    engine::Vector3 VisualHead() const;
    /// The object's forward direction; without one an assertion and the lowest vector.
    engine::Vector3 Forward() const;
    /// Looks along the vector with world up as up; without an object an assertion.
    void SetForwardLook(engine::Vector3 forward);
    /// The world rotation; without an object an assertion and the identity.
    engine::Quaternion Rotation() const;
    void SetRotationChecked(engine::Quaternion rotation);
    /// Turns about world up only (see FGameObjectWrapper::YawTowards).
    void SetForward(engine::Vector3 f);
    /// Silently nothing without an object.
    void SetRotation(engine::Quaternion q);
    void TurnOn();
    void TurnOff();

    /// Lets the object wait, fade away and go; the fade, or null without an object.
    FFadeLifespan* BeginFadeLifespan(float delaySeconds, float fadeSeconds, float lingerSeconds);
    void DelayedDispose() override;
    void SetAnimSpeed(float speed);

    /// Gives the object a runner of the visual's definition that answers to this visual, when the definition has
    /// the type. Starts no animation: false.
    bool PlayAnim(std::string_view animName, float animSpeed, int actionID, bool crossfade,
                  float startAnimTimeNormalized);
    bool PlayAnim(int animType, float animSpeed, int actionID, bool crossfade, float startAnimTimeNormalized);
    bool PlayAnim(int animType, float animSpeed, int actionID);

    /// Sound tags play their voice set, else their sound set; other tags do nothing here.
    void FireTag(const FAnimTag& tag, int actionID) override;
    void FireLoopTag(int /*actionID*/) override {}
    void FireEndTag(int /*actionID*/) override {}
    /// Plays the set where the visual stands; false for an empty name or without a sound manager.
    bool PlaySoundSet(std::string_view soundSetName);
    void ProcessSpawnTag(const FAnimTagSpawn& /*spawnTag*/, FVisObject* /*source*/, FVisObject* /*target*/) {}
    void ProcessImpactEffectTag(const FAnimTagImpactEffect& /*tag*/, FVisObject* /*source*/, FVisObject* /*target*/) {}

    bool IsLeftFacing() const override { return false; }
    virtual int CosmeticID() const { return 0; }
    /// A visual has no player colours or relationship: asking raises an error, so a recipe that wants them fails.
    engine::Color PlayerColor() const override;
    engine::Color PlayerColorB() const override;
    game::Relationship Relationship() const override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FVisObject() = default;
    explicit FVisObject(engine::GameObject* go) : mGameObject(go) {}

private:
    engine::Ref<engine::GameObject> mGameObject;
    float mAnimSpeed = 0.0f;
    FAnimDef* mAnimDef = nullptr;
    engine::Vector3 mPositionCache{0.0f};
};

}  // namespace game
