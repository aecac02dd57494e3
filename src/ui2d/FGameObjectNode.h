#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui2d/FNode.h"

namespace game {
class FAnimDef;
}

namespace ui2d {

class FRenderLayerGameObjects;

/// A node that shows an engine object (a model or an effect) in the interface's drawing order: the object moves,
/// scales, turns, fades and sorts with the nodes around it. It hangs under a hidden holder whose transform the node
/// sets at each redraw; its materials take the render queue of the node's slot. Animation requests to the node
/// also play on the hosted object.
class FGameObjectNode : public FNode {
public:
    /// Depth of the holder in front of the interface camera.
    static constexpr float cHolderDepth = 4000.0f;
    static constexpr float cRadiansToDegrees = 57.29578f;
    static constexpr float cFacingCameraDegrees = 180.0f;

    std::string_view ClassName() const override { return "FGameObjectNode"; }

    /// Hosts the object itself; a null object is refused with an assertion.
    void SetGameObject(engine::GameObject* gameObj);
    /// Hosts a new object made from the named template; refused like a null object when there is none.
    void SetGameObjectFromTemplate(std::string_view templateName);

    engine::Vector3 Anchor() const { return mAnchor; }
    void SetAnchor(engine::Vector3 anchor);
    /// Moves the hosted object so that its named bone sits on the node's origin; false, anchor kept, without one.
    bool SetAnchorFromBonePosition(std::string_view boneName);
    engine::Vector3 CanonicalSize() const { return mCanonicalSize; }
    void SetCanonicalSize(engine::Vector3 size);
    float Width() override { return mCanonicalSize.x * mLocalScaleX; }
    void SetWidth(float value) override;
    float Height() override { return mCanonicalSize.y * mLocalScaleY; }
    void SetHeight(float value) override;
    bool CanCull() const override { return false; }
    void SelfResizeExtents() override;

    /// Applies render queue, main colour and tint to every material, and the camera layer to every object; a
    /// value equal to the last one applied is not set again.
    void SetMaterialMisc(int renderQueue, engine::Color color, engine::Color tintColor, int newLayer);
    /// Moves the holder's tree to an engine camera layer; a negative layer changes nothing.
    void SetCameraLayer(int layer);
    /// The camera layer, then the render queue of every material when it differs from the last one applied.
    void SetMaterialRenderQueue(int renderQueue, int newLayer);

    engine::GameObject* GameObj() const { return mGameObject.Get(); }
    engine::GameObject* Holder() const { return mHolderObject.Get(); }
    engine::GameObject* AnchorObject() const { return mAnchorObject.Get(); }
    /// The template the hosted object was made from, when it was.
    engine::ObjectTemplate* BasePrefab() const { return mBasePrefab.Get(); }
    /// Names the template that a hosted object was made from elsewhere.
    void SetBasePrefab(engine::ObjectTemplate* basePrefab) { mBasePrefab = basePrefab; }
    engine::Color MainColor() const { return mMainColor; }
    engine::Color TintColor() const { return mTintColor; }
    int RenderQueue() const { return mRenderQueue; }
    /// Material writes since the node was made; unchanged values cost none.
    int MaterialWrites() const { return mMaterialWrites; }
    /// The definition whose animation types the hosted object runs; null plays none.
    game::FAnimDef* AnimDef() const { return mAnimDef; }
    void SetAnimDef(game::FAnimDef* animDef) { mAnimDef = animDef; }
    float PlayAnim(std::string_view name, bool recursive) override;
    float GetAnimLength(std::string_view name, bool recursive) override;
    /// Sets the speed of the hosted tree only, not of child nodes.
    void SetAnimSpeed(float speed, bool recursive) override;
    /// Gives the hosted object a runner of the definition's types with the responder; the state is always null.
    engine::Ref<anim::IAnimState> PlayAnimType(int animType, float animSpeed, bool recursive,
                                               anim::IAnimTagResponder* responder) override;
    void SetAnimatorBool(std::string_view paramName, bool value, bool recursive) override;
    void SetAnimatorFloat(std::string_view paramName, float value, bool recursive) override;
    void SetAnimatorInt(std::string_view paramName, int value, bool recursive) override;
    /// The type the hosted object's runner plays; -1 without one.
    int GetCurrentAnimTypeID() const;
    std::string GetStringDetails() const override { return mGameObject ? mGameObject->Name() : std::string(); }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void Dispose(bool disposing) override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    explicit FGameObjectNode(std::string name = {});
    ~FGameObjectNode() override;

    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;

private:
    void PlaceHolder();
    void CollectMaterials();

    engine::Vector3 mAnchor{0.0f};
    engine::Vector3 mCanonicalSize{1.0f};
    float mCanonicalSizeMax = 1.0f;
    float mLocalScaleX = 1.0f;
    float mLocalScaleY = 1.0f;
    engine::Ref<engine::GameObject> mGameObject;
    engine::Ref<engine::GameObject> mHolderObject;
    engine::Ref<engine::GameObject> mAnchorObject;
    engine::Ref<engine::ObjectTemplate> mBasePrefab;
    engine::Weak<FRenderLayerGameObjects> mRenderLayer;
    std::vector<engine::Weak<engine::Material>> mMaterials;
    int mLayer = 0;
    int mRenderQueue = 0;
    engine::Color mMainColor = engine::Color::White();
    engine::Color mTintColor = engine::Color::Black();
    int mMaterialWrites = 0;
    game::FAnimDef* mAnimDef = nullptr;
};

}  // namespace ui2d
