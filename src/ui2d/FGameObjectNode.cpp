/*
 * Carries an engine object through the node tree by a chain of holder, anchor and object: redraws
 * move, scale and turn the holder, while the anchor offset is the object's own local position.
 * Hosting an object gathers its materials and writes the remembered queue, colour and tint to
 * them. After that a redraw either adds the node to a game-object render layer or keeps the layer
 * it has and refreshes colour and tint. The last applied values are remembered, so an unchanged
 * frame writes no material. Animation calls go to the base node and, while an object is hosted, to
 * the shared animation host.
 */
#include "ui2d/FGameObjectNode.h"

#include <algorithm>
#include <cmath>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/actions/IHostedAnimations.h"
#include "core/FAssert.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui2d/FRenderLayerGameObjects.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {

constexpr float cByteScale = 255.0f;
constexpr std::string_view cTintProperty = "_AdditiveTintColor";

// Clamps each channel to 0..1 before scaling, so 1.7 gives 255 and 0.5 gives 127.5, rounded to
// 128. Without the clamp an out-of-range channel would not fit the byte.
engine::Color32 ToBytes(engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * cByteScale)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Compares the squared distance over all four channels, so a change in alpha alone can also count
// as a different colour.
bool SameColor(engine::Color a, engine::Color b) {
    const engine::Vector4 d{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    return glm::dot(d, d) < FNode::cSameValueDistanceSquared;
}

}  // namespace

FGameObjectNode::FGameObjectNode(std::string name) : FNode(std::move(name)) {
    // The holder exists for the node's whole life and starts inactive; the first redraw switches
    // it on, once there is a matrix to place it by.
    mHolderObject = engine::GameObject::Create("GameObjectNodeHolder");
    mHolderObject->DontDestroyOnLoad();
    mHolderObject->SetActive(false);
}

FGameObjectNode::~FGameObjectNode() = default;

void FGameObjectNode::SetGameObject(engine::GameObject* gameObj) {
    core::FAssert::That(gameObj != nullptr, "Setting null game object.");
    if (!gameObj) return;
    mGameObject = gameObj;
    mAnchorObject = engine::GameObject::Create("anchor", mHolderObject.Get());
    gameObj->SetParent(mAnchorObject.Get());
    // An anchor chosen before there was an object takes effect here, because SetAnchor could only
    // store it then.
    gameObj->SetLocalPosition(mAnchor);
    mHolderObject->SetActive(false);
    CollectMaterials();
    // The wanted values are copied out first, since the fields holding them are about to be
    // overwritten and SetMaterialMisc compares its arguments with those fields.
    const int queue = mRenderQueue;
    const engine::Color color = mMainColor;
    const engine::Color tint = mTintColor;
    // Apply all of it again, to the new materials as well.
    mRenderQueue = -1;
    mMainColor = engine::Color::Clear();
    mTintColor = engine::Color::Clear();
    SetMaterialMisc(queue, color, tint, mLayer);
}

// The local reference keeps the new object alive until SetGameObject has stored its own. When the
// template does not load, BasePrefab becomes null and SetGameObject refuses the null object,
// leaving the hosted one in place.
void FGameObjectNode::SetGameObjectFromTemplate(std::string_view templateName) {
    engine::Ref<engine::ObjectTemplate> source = engine::ObjectTemplate::Load(templateName);
    mBasePrefab = source;
    engine::Ref<engine::GameObject> made = source ? source->Instantiate() : nullptr;
    SetGameObject(made.Get());
}

// The list is a snapshot taken when an object is hosted; renderers added to it later are not
// included. The references are weak, so whoever walks the list has to skip materials that have
// gone.
void FGameObjectNode::CollectMaterials() {
    mMaterials.clear();
    if (!mGameObject) return;
    for (engine::Renderer* renderer : mGameObject->GetComponentsInChildren<engine::Renderer>(true))
        if (engine::Material* material = renderer->InstanceMaterial()) mMaterials.emplace_back(material);
}

void FGameObjectNode::SetAnchor(engine::Vector3 anchor) {
    mAnchor = anchor;
    if (mGameObject) mGameObject->SetLocalPosition(anchor);
}

bool FGameObjectNode::SetAnchorFromBonePosition(std::string_view boneName) {
    engine::GameObject* bone = mGameObject ? FUtil::FindBoneRecursive(boneName, mGameObject.Get()) : nullptr;
    if (!bone) return false;
    // The offset is negated to bring the bone back to the origin: with the bone at (2, 5, 0) and
    // the object at (2, 2, 0), the anchor becomes (0, -3, 0).
    SetAnchor(-(bone->Position() - mGameObject->Position()));
    return true;
}

void FGameObjectNode::SetCanonicalSize(engine::Vector3 size) {
    mCanonicalSize = size;
    mCanonicalSizeMax = std::max({size.x, size.y, size.z});
    MarkDirtyRecursive();
}

void FGameObjectNode::SetWidth(float value) {
    // Size is expressed as a scale of the canonical size: a canonical width of 50 and a value of
    // 100 give a scale of 2. A canonical width of zero would divide by zero, so the request is
    // ignored.
    if (std::abs(mCanonicalSize.x) > 0.0f) mLocalScaleX = value / mCanonicalSize.x;
}

void FGameObjectNode::SetHeight(float value) {
    if (std::abs(mCanonicalSize.y) > 0.0f) mLocalScaleY = value / mCanonicalSize.y;
}

void FGameObjectNode::SelfResizeExtents() {
    if (!HasConstraints() || !CalculateExtents()) return;
    const engine::Rect& extents = CachedExtents();
    SetPosition(extents.Center());
    // Both scales divide by the largest canonical dimension, not by their own axis. A canonical
    // size of (2, 4, 1) in extents of 100 by 100 gets 25 on both axes, so Width() is 50 and
    // Height() is 100 and the proportions hold.
    if (mCanonicalSizeMax <= 0.0f) return;
    mLocalScaleX = extents.width / mCanonicalSizeMax;
    mLocalScaleY = extents.height / mCanonicalSizeMax;
}

void FGameObjectNode::SetCameraLayer(int layer) {
    if (layer < 0) return;
    mLayer = layer;
    if (mHolderObject) mHolderObject->SetLayerRecursive(layer);
}

void FGameObjectNode::SetMaterialRenderQueue(int renderQueue, int newLayer) {
    SetCameraLayer(newLayer);
    if (renderQueue == mRenderQueue) return;
    mRenderQueue = renderQueue;
    for (const auto& entry : mMaterials)
        if (engine::Material* material = entry.Get()) {
            material->SetRenderQueue(renderQueue);
            ++mMaterialWrites;
        }
}

void FGameObjectNode::SetMaterialMisc(int renderQueue, engine::Color color, engine::Color tintColor, int newLayer) {
    SetCameraLayer(newLayer);
    const bool queueChanged = renderQueue != mRenderQueue;
    // The main colour is compared in bytes, so 0.500 and 0.501, both 128, count as equal and cause
    // no write.
    const bool colorChanged = ToBytes(color) != ToBytes(mMainColor);
    const bool tintChanged = !SameColor(tintColor, mTintColor);
    mRenderQueue = renderQueue;
    mMainColor = color;
    mTintColor = tintColor;
    if (!queueChanged && !colorChanged && !tintChanged) return;
    for (const auto& entry : mMaterials) {
        engine::Material* material = entry.Get();
        if (!material) continue;
        if (queueChanged) material->SetRenderQueue(renderQueue);
        if (colorChanged) material->SetMainColor(color);
        if (tintChanged) material->SetColor(cTintProperty, tintColor);
        // Counts once per material, however many of the three values were set on it.
        ++mMaterialWrites;
    }
}

void FGameObjectNode::PlaceHolder() {
    const FMatrix& m = ScreenConcatenatedMatrix();
    const float scaleX = m.GetScaleX();
    const float scaleY = m.GetScaleY();
    mHolderObject->SetLocalPosition({m.tx, m.ty, cHolderDepth});
    // There is no depth scale in the node's matrix, so depth follows the horizontal one. A local
    // scale of 2 under a matrix scale of 0.5 gives 1.
    mHolderObject->SetLocalScale({mLocalScaleX * scaleX, mLocalScaleY * scaleY, mLocalScaleX * scaleX});
    mHolderObject->SetLocalRotation(engine::Euler(0.0f, cFacingCameraDegrees, m.GetRotation() * cRadiansToDegrees));
}

void FGameObjectNode::RedrawInternal(bool /*shouldForceDirty*/, bool shouldUpdateDepth, bool /*wasMatrixDirty*/,
                                     bool /*wasAlphaDirty*/) {
    engine::Color color = ConcatenatedColor();
    // Alpha inherited through the tree is multiplied into the colour here, as the materials
    // receive a single colour value.
    color.a *= ConcatenatedAlpha();
    const engine::Color tint = ConcatenatedAdditiveTintColor();
    mHolderObject->SetActive(true);
    PlaceHolder();
    FStage* stage = Stage();
    if (!stage) return;
    // The layer is held weakly, so a layer that has been destroyed also leads here and a new one
    // is requested.
    if (shouldUpdateDepth || !mRenderLayer) {
        FRenderLayerGameObjects* layer = nullptr;
        stage->Renderer().GetRenderLayerGameObjects(layer);
        mRenderLayer = layer;
        layer->Add(this, color, tint);
        return;
    }
    // Between renumberings the node keeps its slot: the slot joins this frame's batch again and the node's colour
    // and tint still follow its tree.
    FRenderLayerGameObjects* layer = mRenderLayer.Get();
    stage->Renderer().HackUpdateCameraRenderLayer(layer);
    // Handing back the stored queue and camera layer means that only a changed colour or tint can
    // cause a material write here.
    SetMaterialMisc(mRenderQueue, color, tint, mLayer);
}

void FGameObjectNode::HandleAddedToStage() {
    // Read before the base class runs, so the stage recounts facets only when the node really
    // arrives and not when it was already there.
    const bool wasOnStage = OnStage();
    FNode::HandleAddedToStage();
    if (!wasOnStage && Stage()) Stage()->HandleFacetsChanged();
}

void FGameObjectNode::HandleRemovedFromStage() {
    // Stage and state are read before the base class handles the removal, because afterwards the
    // node may no longer know the stage it has to notify.
    FStage* stage = Stage();
    const bool wasOnStage = OnStage();
    FNode::HandleRemovedFromStage();
    // The holder is not drawn by the node tree, so leaving the stage would not hide it by itself;
    // the next redraw switches it on again.
    if (mHolderObject) mHolderObject->SetActive(false);
    if (wasOnStage && stage) stage->HandleFacetsChanged();
}

void FGameObjectNode::Dispose(bool disposing) {
    // The holder, with everything under it, goes at the next frame, whoever disposes the node.
    if (mHolderObject) anim::FDelayedDestroyQueue::RequestDestroy(mHolderObject.Get());
    FNode::Dispose(disposing);
}

// ---- Animations of the hosted object ----

namespace {
constexpr float cNormalSpeed = 1.0f;
constexpr bool cCrossFade = true;
constexpr float cNoStartTime = -1.0f;
}  // namespace

float FGameObjectNode::PlayAnim(std::string_view name, bool recursive) {
    const float own = FNode::PlayAnim(name, recursive);
    if (!mGameObject) return own;
    // The larger of the two results is returned: 0.4 from the nodes and 1.2 from the hosted object
    // give 1.2.
    return std::max(
        own, anim::IHostedAnimations::Current().PlayAnim(*mGameObject, name, cNormalSpeed, cCrossFade, cNoStartTime));
}

float FGameObjectNode::GetAnimLength(std::string_view name, bool recursive) {
    const float own = FNode::GetAnimLength(name, recursive);
    if (!mGameObject) return own;
    return std::max(own, anim::IHostedAnimations::Current().GetAnimLength(*mGameObject, name, cNormalSpeed));
}

void FGameObjectNode::SetAnimSpeed(float speed, bool /*recursive*/) {
    if (mGameObject) anim::IHostedAnimations::Current().SetAnimSpeed(*mGameObject, speed);
}

engine::Ref<anim::IAnimState> FGameObjectNode::PlayAnimType(int animType, float animSpeed, bool recursive,
                                                            anim::IAnimTagResponder* responder) {
    FNode::PlayAnimType(animType, animSpeed, recursive, responder);
    // A runner needs both a definition and a hosted object; without either, only the base class
    // acts on the request.
    if (mAnimDef && mGameObject) anim::IHostedAnimations::Current().AttachAnimRunner(*mGameObject, mAnimDef, responder);
    return nullptr;
}

void FGameObjectNode::SetAnimatorBool(std::string_view paramName, bool value, bool recursive) {
    FNode::SetAnimatorBool(paramName, value, recursive);
    if (mGameObject) anim::IHostedAnimations::Current().SetAnimatorBool(*mGameObject, paramName, value);
}

void FGameObjectNode::SetAnimatorFloat(std::string_view paramName, float value, bool recursive) {
    FNode::SetAnimatorFloat(paramName, value, recursive);
    if (mGameObject) anim::IHostedAnimations::Current().SetAnimatorFloat(*mGameObject, paramName, value);
}

void FGameObjectNode::SetAnimatorInt(std::string_view paramName, int value, bool recursive) {
    FNode::SetAnimatorInt(paramName, value, recursive);
    if (mGameObject) anim::IHostedAnimations::Current().SetAnimatorInt(*mGameObject, paramName, value);
}

int FGameObjectNode::GetCurrentAnimTypeID() const {
    return mGameObject ? anim::IHostedAnimations::Current().GetCurrentAnimTypeID(*mGameObject) : -1;
}

}  // namespace ui2d
