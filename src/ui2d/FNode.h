#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/actions/IAnimState.h"
#include "anim/actions/IDelayedDispose.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "ui2d/FLayoutTypes.h"
#include "ui2d/FMatrix.h"
#include "ui2d/FRLTracking.h"
#include "ui2d/IEntityActionList.h"

namespace anim {
class IAnimTagResponder;
}
namespace engine {
class GameObject;
}
namespace text {
class F3DTracker;
}

namespace ui2d {

class FStage;
class FRenderLayer;

/// An element of the interface's scene graph: every sprite, label, button, page and panel is one. It holds ordered
/// children (the last drawn on top), a transform and a tint that combine down the tree, four edge constraints that
/// lay it out, its timed actions and its wish for keyboard focus.
class FNode : public engine::Object, public anim::IDelayedDispose {
public:
    using Sides = ui2d::Sides;
    using ActionListMaker = std::function<std::unique_ptr<IEntityActionList>(FNode& owner)>;

    /// Squared distance below which two positions or colours count as one.
    static constexpr float cSameValueDistanceSquared = 1e-10f;
    static constexpr float cDegreesToRadians = 0.017453292f;

    FNode(const FNode&) = delete;
    FNode& operator=(const FNode&) = delete;

    /// The animation layer's maker of action lists; a node made before it is installed takes no actions.
    static void SetActionListMaker(ActionListMaker maker);

    virtual std::string ToString() const;
    virtual std::string GetStringDetails() const { return {}; }
    /// The class name shown in the text form.
    virtual std::string_view ClassName() const { return "FNode"; }

    // Tree.
    virtual void AddChild(FNode* node);
    void AddChildAtIndex(FNode* node, int newIndex);
    bool AddChildBefore(FNode* node, FNode* referenceNode);
    virtual void RemoveChild(FNode* node);
    void RemoveChildren();
    void Unparent();
    void RemoveFromStage();
    void MoveToTop();
    void MoveToBottom();
    void SetParent(FNode* parent);

    bool HasParent() const { return mParent.Get() != nullptr; }
    FNode* Parent() const { return mParent.Get(); }
    FStage* Stage() const { return mStage.Get(); }
    void SetStage(FStage* stage);
    bool OnStage() const { return mOnStage; }
    int Depth() const { return mDepth; }
    int GetChildCount() const { return static_cast<int>(mChildNodes.size()); }
    /// An index outside the list is a usage error: it throws std::out_of_range.
    FNode* GetChildAt(int childIndex) const { return mChildNodes.at(static_cast<std::size_t>(childIndex)).Get(); }
    int GetChildIndex(const FNode* node) const;
    int GetRecursiveChildCount() const;
    bool HasChild(const FNode* node) const;
    bool HasParentInHierarchy(const FNode* parentToCheck) const;
    FNode* FindChildWithName(std::string_view name, bool recurse) const;
    template <class T>
    T* FindNodeOfType() {
        if (auto* self = dynamic_cast<T*>(this)) return self;
        for (const auto& child : mChildNodes)
            if (auto* found = child->template FindNodeOfType<T>()) return found;
        return nullptr;
    }
    FNode* GetSepiaUnderNode();
    const std::vector<engine::Ref<FNode>>& Children() const { return mChildNodes; }

    virtual void HandleAddedToParent(FNode* parent);
    virtual void HandleRemovedFromParent();
    virtual void HandleAddedToStage();
    virtual void HandleRemovedFromStage();

    // Transform.
    engine::Vector2 Position();
    void SetPosition(engine::Vector2 position);
    float x() { return Position().x; }
    float y() { return Position().y; }
    void SetX(float value);
    void SetY(float value);
    void ClearUserPosition();
    float ScaleX() const { return mScaleX; }
    float ScaleY() const { return mScaleY; }
    virtual void SetScaleX(float value);
    virtual void SetScaleY(float value);
    float Scale() const { return mScaleX; }
    void SetScale(float value);
    float Rotation() const { return mRotation; }
    void SetRotation(float degrees);
    float SkewX() const { return mSkewX; }
    float SkewY() const { return mSkewY; }
    void SetSkewX(float degrees);
    void SetSkewY(float degrees);
    virtual float sortZ() const { return mSortZ; }
    virtual void SetSortZ(float value) { mSortZ = value; }
    virtual float Width() { return 0.0f; }
    virtual void SetWidth(float) {}
    virtual float Height() { return 0.0f; }
    virtual void SetHeight(float) {}
    virtual int TouchPriority() const { return mDepth; }
    virtual void SetTouchPriority(int) {}

    bool MatrixIsDirty() const { return mMatrixIsDirty; }
    void SetMatrixIsDirty(bool value) { mMatrixIsDirty = value; }
    void SetMatrixDirty() { mMatrixIsDirty = true; }
    void SetMatrixDirtyRecursive();
    bool AlphaIsDirty() const { return mAlphaIsDirty; }
    void SetAlphaIsDirty(bool value) { mAlphaIsDirty = value; }
    bool Dirty() const { return mDirty; }

    virtual const FMatrix& Matrix() { return mMatrix; }
    virtual const FMatrix& ConcatenatedMatrix() { return mConcatenatedMatrix; }
    virtual const FMatrix& InverseConcatenatedMatrix();
    virtual const FMatrix& ScreenConcatenatedMatrix();
    virtual const FMatrix& ScreenInverseConcatenatedMatrix();
    /// Brings the local and concatenated matrices up to date when dirty.
    void UpdateMatrix();
    virtual void UpdateDepthMatrixAlpha(bool shouldForceDirty, bool shouldUpdateDepth);
    virtual void RecursiveUpdateDepthMatrixAlphaAndForceDirty(bool shouldForceDirty, bool shouldUpdateDepth);
    virtual void UpdateLocalMatrix() {}

    // Coordinates.
    engine::Vector2 LocalToStage(engine::Vector2 local) { return ConcatenatedMatrix().GetNewTransformedVector(local); }
    engine::Vector2 StageToLocal(engine::Vector2 global) {
        return InverseConcatenatedMatrix().GetNewTransformedVector(global);
    }
    engine::Vector2 LocalToGlobal(engine::Vector2 local) {
        return ScreenConcatenatedMatrix().GetNewTransformedVector(local);
    }
    engine::Vector2 GlobalToLocal(engine::Vector2 global) {
        return ScreenInverseConcatenatedMatrix().GetNewTransformedVector(global);
    }
    engine::Vector2 LocalToLocal(FNode& otherNode, engine::Vector2 otherVector) {
        return GlobalToLocal(otherNode.LocalToGlobal(otherVector));
    }
    engine::Vector2 ScreenToLocal(engine::Vector2 screenPixels);
    engine::Vector2 LocalToScreen(engine::Vector2 local);

    // Tint.
    float Alpha() const { return mAlpha; }
    void SetAlpha(float value);
    float ConcatenatedAlpha() const { return mConcatenatedAlpha; }
    virtual engine::Color Color() const { return mColor; }
    virtual void SetColor(engine::Color value);
    engine::Color ConcatenatedColor() const { return mConcatenatedColor; }
    virtual engine::Color AdditiveTintColor() const { return mAdditiveTintColor; }
    virtual void SetAdditiveTintColor(engine::Color value);
    virtual engine::Color ConcatenatedAdditiveTintColor() const;
    bool Visible() const { return mVisible; }
    void SetVisible(bool value);
    void SetVisibleRecursive(bool value);
    bool ChangedToInvisible() const { return mChangedToInvis; }
    void ClearChangedToInvisible() { mChangedToInvis = false; }
    bool UseConcatenatedColor() const { return mUseConcatenatedColor; }
    void SetUseConcatenatedColor(bool value) { mUseConcatenatedColor = value; }
    bool UseConcatenatedAlpha() const { return mUseConcatenatedAlpha; }
    void SetUseConcatenatedAlpha(bool value) { mUseConcatenatedAlpha = value; }

    // Flags.
    bool SnapPosition() const { return mSnapPosition; }
    void SetSnapPosition(bool value);
    bool AnyParentHasSnapOff() const;
    bool UserPosition() const { return mUserPosition; }
    void SetUserPosition(bool value) { mUserPosition = value; }
    bool ClipToExtents = false;
    bool UseChildExtents = false;
    bool SepiaUnder = false;
    bool DebugMe = false;
    void SetDebugMeRecursive(bool value);
    std::string Name;
    const std::string& DebugName() const { return Name; }
    /// For the owner's use; the framework never reads it.
    engine::Weak<engine::Object> Data;
    bool DeferRedraw = false;

    // Recycle identity (FNodeRecycle.cpp): where a node sits in its tree, so that a later bake into 3D objects can
    // find the objects an earlier bake made for the node in the same place.
    /// A manual id that ends an address: the node's group is recycled as a whole from here down.
    static constexpr int cRecycleTop = -2;
    /// What an address holds in place of the levels above a recycle top.
    static constexpr int cRecycleTopMark = 1000;
    /// Given by the parent each time `AddChild` (re)places the node.
    int AutoRecycleID = 0;
    /// -1 for none.
    int ManualRecycleID = -1;
    /// The ids from this node up to its root, or up to the first recycle top (which adds cRecycleTopMark).
    const std::vector<int>& RecycleAddress() const { return mRecycleAddress; }
    bool RecycleAddressDirty() const { return mRecycleAddressDirty; }
    /// Works the address out again when it is marked dirty.
    void UpdateRecycleAddress();
    void SetManualRecycleID(int id);
    /// Whether this node's address, brought up to date, equals `recycleAddress` element by element.
    bool HasSameRecycleSignature(const std::vector<int>& recycleAddress);
    /// Walks both parent chains in step: each level matches by its auto id, or by this level's manual id when set.
    bool HasSameRecycleSignature(const FNode& other) const;

    // Bake into 3D objects (FNodeMake3D.cpp): the subtree becomes a tree of scene objects, one per node, each with a
    // tracker and the meshes of what its node draws, ranked in the order the interface draws them.
    /// Ranks the nodes of the bake in progress, from 1 at its top node.
    static inline int mMake3DRenderOrder = 0;
    /// Bakes this node and its subtree; topMost is the tracker of the bake's top node (none for the top itself),
    /// existing an object to bake into again. None without a stage when checkForNullStage.
    engine::GameObject* Make3D(bool shouldForceDirty, bool shouldUpdateDepth, text::F3DTracker* topMost,
                               engine::GameObject* existing, bool checkForNullStage);
    int RenderOrder3D() const { return mRenderOrder3D; }
    /// The layers a drawing node has taken in its bake so far, which is also where the tracker's earlier layers
    /// are looked up for reuse.
    int RecycleCounter = 0;
    /// The tracker that receives the node's meshes while it is baked.
    engine::Weak<text::F3DTracker> RecycleRef;

    // Sorting by Z.
    void SetShouldSortByZ(bool value);
    bool ShouldSortByZ() const { return mShouldSortByZ; }
    virtual void HandleUpdate();
    /// Re-sorts the children by Z, stably; true when their order changed since the last sort.
    bool SortByZ();
    static int ZComparison(const FNode* a, const FNode* b);

    // Root motion (FNodeRootMotion.cpp): a node tree that moves as one, like a figure walking, leaves its quads
    // where they were written and moves the layers that hold them instead. Nothing switches it on but its tests.
    /// The switch without which nodes never take up root motion.
    static inline bool RootMotionEnabled = false;
    bool UseRootMotion = false;
    /// The node, or its motion parent, moved since its layers were last placed.
    bool RootPositionDirty = false;
    /// Where the node and its motion parent stood when the node's quads were written.
    bool RootInitialPosSet = false;
    engine::Vector2 RootInitialPos{0.0f};
    engine::Vector2 ParentRootInitialPos{0.0f};
    /// With the switch on, the node and everything below it take up root motion.
    void SetRootMotionRecursive();
    /// The same, and each of them that follows no node yet follows `refMotion`'s moves as well as its own.
    void SetRootMotionRecursive(FNode* refMotion);
    void SetRootMotionDirtyRecursive();
    FNode* MotionParent() const { return mMotionParentRef.Get(); }
    /// How far the node's quads must be moved from where they were written, in stage points.
    engine::Vector3 CalcRootPosition();
    engine::Vector3 LastRootMotionPosition() const { return mLastRootMotionPosition; }
    /// What the node's quads need of a layer that holds them: its root position as it stands, (0, 0, 0) without
    /// root motion.
    engine::Vector3 RootMotionOffsetNow() const;

    // Redraw. The base brings depth, transforms, tints and layout up to date down the visible tree; drawing
    // nodes write their geometry from these values.
    virtual void Redraw(bool shouldForceDirty, bool shouldUpdateDepth);
    virtual void DeferredRedraw(bool shouldForceDirty, bool shouldUpdateDepth) {
        RedrawNode(shouldForceDirty, shouldUpdateDepth);
    }
    virtual bool CanCull() const;

    // Geometry in render layers (FNodeRedraw.cpp).
    /// The node's quads may not share a layer with another node's.
    bool NoRenderLayerSharing = false;
    FRenderLayer* GetLastRenderLayer() const;
    void SetLastRenderLayer(FRenderLayer* layer);
    bool RenderLayerDirty() const { return mRenderLayerDirty; }
    void SetRenderLayerDirty(bool value) { mRenderLayerDirty = value; }
    /// The node's extents as two corners in stage-screen points (from the bottom left with applyOffset).
    void CalculateExtentsInScreenSpace(engine::Vector2& min, engine::Vector2& max, bool applyOffset);
    void NewRLTracking(FRenderLayer* layer, int vertOffset, int indexOffset, int numTris, int numVerts);
    const std::vector<std::shared_ptr<FRLTracking>>& RenderLayerTracking() const { return mRenderLayerTracking; }
    void ClearRenderLayerTracking(bool forceRenderLayerUpdate);
    /// Takes the geometry of the node and everything below it out of their layers; each writes it again when it
    /// is next drawn.
    void ClearTrackingRecursive();
    static void RemoveFromOldRenderLayer(const FRLTracking& tracking, bool forceRenderLayerUpdate);
    void RemoveTrackingReference(const FRLTracking& tracking);
    /// Binds the node to the layer it just wrote into, releasing the previous one when nobody else is bound.
    void Bookkeeping(FRenderLayer* prevLayer, FRenderLayer* renderLayer);
    void Bookkeeping1(FRenderLayer* prevLayer, FRenderLayer* renderLayer);
    bool DetectRenderLayerClosed() const;
    void SetSiblingLayersSortingDirty();
    void DisableRenderLayerSharingRecursive(bool value);
    /// Lets go of the node's layers for good.
    void OnDestroy();

    // Disposal.
    /// Disposes the children, then hands the node to the delayed disposal of the next frame.
    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);
    /// Detaches the node from parent, stage, constraints and tweens; run once, on the next frame.
    void DelayedDispose() override;
    bool IsDisposed() const { return mDisposeQueued; }
    static void Cleanup(FNode* node);
    void KillTweens(bool recursive);
    void BeginLifespan(float timeInSeconds);
    /// Runs a frame-stepped task on the driver's component.
    engine::TaskHandle StartCoroutine(engine::Task routine);

    // Layout (edge constraints).
    void DockInside(FNode* refNode, InnerDock type, float width, float height, float xOffset = 0.0f,
                    float yOffset = 0.0f);
    void DockInside(FNode* refNode, InnerDock type, engine::Vector2 size, engine::Vector2 offset = {});
    void DockOutside(FNode* refNode, OuterDock type, float width, float height, float xOffset = 0.0f,
                     float yOffset = 0.0f);
    void DockOutside(FNode* refNode, OuterDock type, engine::Vector2 size, engine::Vector2 offset = {});
    void DockInsideVerticalExpandHorizontal(FNode* refNode, InnerDock type, float height, float leftMargin,
                                            float rightMargin, float yOffset);
    void ExpandToFill(FNode* nodeToFill, float additionalWidth = 0.0f, float additionalHeight = 0.0f);
    void ExpandToFill(FNode* nodeToFill, engine::Vector2 additionalSize) {
        ExpandToFill(nodeToFill, additionalSize.x, additionalSize.y);
    }
    void DockCustom(FNode* leftRefNode, HorizSide leftRefSide, float leftRefOffset, FNode* rightRefNode,
                    HorizSide rightRefSide, float rightRefOffset, FNode* topRefNode, VertSide topRefSide,
                    float topRefOffset, FNode* bottomRefNode, VertSide bottomRefSide, float bottomRefOffset);
    void DockCustom(FNode* leftRefNode, HorizSide leftRefSide, FNode* rightRefNode, HorizSide rightRefSide,
                    FNode* topRefNode, VertSide topRefSide, FNode* bottomRefNode, VertSide bottomRefSide) {
        DockCustom(leftRefNode, leftRefSide, 0, rightRefNode, rightRefSide, 0, topRefNode, topRefSide, 0, bottomRefNode,
                   bottomRefSide, 0);
    }
    static Sides GetSideFromHorizSide(HorizSide hs);
    static Sides GetSideFromVertSide(VertSide vs);
    static bool IsSideHorizontal(Sides side) {
        return side == Sides::Left || side == Sides::Right || side == Sides::CenterX;
    }
    static bool IsSideVertical(Sides side) {
        return side == Sides::Top || side == Sides::Bottom || side == Sides::CenterY;
    }

    void AddConstraintInternal(ConstraintEdge edge, FNode* refNode, Sides refSide, float offset);
    void AddConstraintChild(FNode* child);
    void RemoveConstraints();
    bool HasConstraints() const;
    bool HasConstraint(const FNode* node) const;
    bool HasConstraintChildren() const;
    std::vector<FNode*> ConstraintChildren() const;
    const std::optional<FConstraint>& GetConstraint(ConstraintEdge edge) const;
    virtual bool HasConstraintError() const;
    /// Reports (by assertion) a cycle through the given node; true when there is one.
    static bool DoesConstraintGraphHaveACircularDependency(FNode* node);

    virtual void MarkDirty() { mDirty = true; }
    virtual void MarkDirtyRecursive();
    virtual void ResizeConstraintsInGraph() { InternalUpdateConstraints(); }
    void SafeUpdateConstraints() { InternalUpdateConstraints(); }
    virtual void SelfResizeExtents();
    virtual bool CalculateExtents();
    engine::Rect Extents();
    float GetExtent(Sides side);
    void SetExtents(float left, float top, float width, float height) { mExtents = {left, top, width, height}; }
    void SetExtentsToScreen();
    void ClearPosition();
    /// The rectangle as last computed, without laying the node out.
    const engine::Rect& CachedExtents() const { return mExtents; }
    bool InternalExtentsMode() const { return mInternalExtentsMode; }
    virtual void Invalidate() {}
    /// A label below was laid out again; nodes that arrange themselves around their labels do it here.
    virtual void ReComputeLabelFormatting() {}
    /// True when edges tied to the parent are measured from the parent's position rather than from the centre of
    /// its extents: a tooltip inside a touch collider says so.
    virtual bool LaysOutAgainstParentPosition() const { return false; }

    struct EdgePlan;

    // Actions.
    IEntityActionList* EntityActionList() const { return mEntityActionList.get(); }
    void AddAction(anim::FEntityAction* action);
    void RemoveAction(anim::FEntityAction* action);
    virtual void UpdateActions();
    bool HasAction(anim::FEntityAction* action) const;
    void StopAllActions(bool fromDamage);
    void StopTweenActionsOfProperty(std::string_view propertyName);
    void RemoveAllActions();
    void RemoveAllActionsRecursive(bool stopActions);
    bool Making3D() const { return mMaking3D; }

    // Animation requests, passed down to the nodes that play them.
    virtual float PlayAnim(std::string_view name, bool recursive);
    virtual float GetAnimLength(std::string_view name, bool recursive);
    virtual void SetAnimSpeed(float speed, bool recursive);
    /// With `recursive`, asks every child and answers the state of the longest animation (the first of equals).
    virtual engine::Ref<anim::IAnimState> PlayAnimType(int animType, float animSpeed, bool recursive,
                                                       anim::IAnimTagResponder* responder);
    virtual void SetAnimatorBool(std::string_view paramName, bool value, bool recursive);
    virtual void SetAnimatorFloat(std::string_view paramName, float value, bool recursive);
    virtual void SetAnimatorInt(std::string_view paramName, int value, bool recursive);

    // Focus.
    virtual bool CanGainFocus() const { return false; }
    virtual void HandleGainFocus();
    virtual void HandleLoseFocus();
    /// The frame's typed text, with Tab, Shift+Tab and Escape as U+0009, U+000B and U+001B.
    virtual void HandleKeyInput(std::u16string input);
    bool HasFocus() const { return mHasFocus; }
    void SetHasFocus(bool value) { mHasFocus = value; }
    bool WantsFocus() const { return mWantsFocus; }
    void SetWantsFocus(bool value) { mWantsFocus = value; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FNode(std::string name = {});
    ~FNode() override;
    void OnMade() override;

    /// Assigns the stage without the arrival steps; stages hand themselves out this way.
    void AssignStage(FStage* stage) { SetStage(stage); }
    void SetOnStage(bool value) { mOnStage = value; }
    void SetDepth(int depth) { mDepth = depth; }
    FMatrix& MutableMatrix() { return mMatrix; }
    FMatrix& MutableConcatenatedMatrix() { return mConcatenatedMatrix; }
    void RebuildLocalMatrices();
    void RecomputeSpecialMatrices();
    void SetConcatenatedTint(float alpha, engine::Color color) {
        mConcatenatedAlpha = alpha;
        mConcatenatedColor = color;
    }
    bool HasSpecialMatrices() const { return mNeedSpecialMatrices; }

    /// The redraw of one node: layout, matrices, clipping and culling, the drawing hooks, then the children.
    void RedrawNode(bool shouldForceDirty, bool shouldUpdateDepth);
    /// A drawing node's part of a bake: it writes its geometry into layers of its own and hands them to the
    /// tracker. The base draws nothing and returns none.
    virtual engine::GameObject* Make3DInternal(text::F3DTracker& /*tracker*/) { return nullptr; }
    /// Hooks of drawing nodes, around the node's own depth, matrix and tint update.
    virtual void RedrawPrep(bool /*shouldForceDirty*/, bool /*shouldUpdateDepth*/, bool /*wasMatrixDirty*/,
                            bool /*wasAlphaDirty*/) {}
    virtual void RedrawInternal(bool /*shouldForceDirty*/, bool /*shouldUpdateDepth*/, bool /*wasMatrixDirty*/,
                                bool /*wasAlphaDirty*/) {}

    // The root-motion steps of a drawing node's redraw, around the writing of its geometry.
    /// Whether the node must write its quads again because one of its layers cannot be moved for it alone; notes
    /// the frame in each layer.
    bool RootMotionNeedsRewrite(const std::vector<FRenderLayer*>& layers);
    /// Before the quads are written again: the node's layers go back where the stage is, unless they hold other
    /// nodes' quads, and the start is taken afresh.
    void RestartRootMotion(const std::vector<FRenderLayer*>& layers);
    /// After: the layers move to the node's root position.
    void MoveRootMotionLayers(const std::vector<FRenderLayer*>& layers);

private:
    struct SpecialMatrices {
        FMatrix inverse;
        FMatrix screen;
        FMatrix screenInverse;
    };

    static engine::Task LifespanTask(engine::Weak<FNode> node, float seconds);
    static bool VisitForCycle(FNode* node, std::vector<FNode*>& ancestors);
    /// Whether a clip rectangle culls the extents: one of no size culls everything, edges that touch do not.
    static bool IsOutside(const engine::Rect& clip, engine::Vector2 min, engine::Vector2 max);
    /// The scene object a bake makes for the node: "Make3D", the name, and "_Invis" when hidden.
    std::string Make3DObjectName() const;

    void CreateSpecialMatrices();
    void InternalUpdateConstraints();
    void DockByPlan(FNode* refNode, const EdgePlan* plan);
    std::optional<FConstraint>& Slot(ConstraintEdge edge);
    void RemoveConstraintChild(FNode* child);
    bool LogForeignParent(FNode* node);
    bool RefuseAncestor(FNode* node);
    void RecordRootStart();
    /// The root position as the node and its motion parent stand now, whatever was cached.
    engine::Vector3 RootPositionNow() const;
    /// The node's place changed: its address and those below it are worked out again when next asked.
    void MarkRecycleAddressDirtyRecursive();
    void AttachNewChild(FNode* node);
    void RegisterActionsWhenPresent();
    void UnregisterUpdates();
    void SetUserPositionOutsideLayout();
    float ReferenceExtent(const FConstraint& constraint, bool horizontal);

    engine::Vector2 mPosition{0.0f, 0.0f};
    float mScaleX = 1.0f, mScaleY = 1.0f;
    float mRotation = 0.0f;
    float mSkewX = 0.0f, mSkewY = 0.0f;
    float mRotationSin = 0.0f, mRotationCos = 1.0f;
    float mSkewXTan = 0.0f, mSkewYTan = 0.0f;
    float mSortZ = 0.0f;
    engine::Weak<FNode> mParent;
    bool mMatrixIsDirty = false;
    FMatrix mMatrix;
    FMatrix mConcatenatedMatrix;
    std::unique_ptr<SpecialMatrices> mSpecial;
    bool mNeedSpecialMatrices = false;
    float mAlpha = 1.0f;
    float mConcatenatedAlpha = 1.0f;
    bool mAlphaIsDirty = false;
    engine::Color mColor = engine::Color::White();
    engine::Color mConcatenatedColor = engine::Color::White();
    bool mOnStage = false;
    int mDepth = 0;
    engine::Weak<FStage> mStage;
    bool mVisible = true;
    engine::Rect mExtents;
    std::vector<engine::Ref<FNode>> mChildNodes;
    int mOldChildNodesHash = 0;
    bool mShouldSortByZ = false;
    engine::Color mAdditiveTintColor = engine::Color::Clear();
    std::unique_ptr<IEntityActionList> mEntityActionList;
    bool mSnapPosition = true;
    bool mHasFocus = false;
    bool mWantsFocus = false;
    bool mDirty = true;
    bool mUseConcatenatedColor = true;
    bool mUseConcatenatedAlpha = true;
    std::array<std::optional<FConstraint>, 4> mConstraints;
    std::vector<engine::Weak<FNode>> mConstraintChildren;
    bool mInternalExtentsMode = false;
    bool mChangedToInvis = false;
    engine::Weak<FRenderLayer> mLastRenderLayer;
    bool mRenderLayerDirty = false;
    /// The last redraw found the node shown: hiding it, however it was hidden, lets go of its geometry.
    bool mDrawnVisible = false;
    std::vector<std::shared_ptr<FRLTracking>> mRenderLayerTracking;
    // Screen extents cached for clipping and culling, with the throttles that skip recomputing them.
    bool CachedClippingInfo = false;
    engine::Vector2 CachedMinClip{0.0f};
    engine::Vector2 CachedMaxClip{0.0f};
    bool mParentClippingCashed = false;
    bool mClippingDepthUpdatedLastFrame = false;
    bool mExtentsCalculatedLastFrame = false;
    bool mClippingSteadyLastFrame = false;
    /// The node, or a node above it, moved since the previous frame's redraw.
    bool mMovedThisRedraw = false;
    engine::Weak<FNode> mMotionParentRef;
    engine::Vector3 mLastRootMotionPosition{0.0f};
    bool mUserPosition = false;
    bool mMaking3D = false;
    int mRenderOrder3D = 0;
    bool mDisposeQueued = false;
    bool mDelayedDisposeDone = false;
    int mChildGuid = 0;
    std::vector<int> mRecycleAddress;
    bool mRecycleAddressDirty = true;

    static inline ActionListMaker sActionListMaker;
};

}  // namespace ui2d
