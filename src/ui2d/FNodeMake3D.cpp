// The bake of a node tree into 3D scene objects: one object per node, named after it, with a tracker that ranks
// its meshes in the order the interface draws them and lets a later bake of the same tree reuse them.
#include "engine/GameObject.h"
#include "text/F3DTracker.h"
#include "text/FLabel.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FNode.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {

/// Where a baked child's object sits under its parent's: the bake's vertices are already in stage points.
void PlaceUnder(engine::GameObject& child, engine::GameObject& parent) {
    child.SetParent(&parent);
    child.SetPosition(engine::Vector3(0.0f));
    child.SetLocalScale(engine::Vector3(1.0f));
}

/// Clears the node's bake mark on every way out of its bake.
class Making3DScope {
public:
    explicit Making3DScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~Making3DScope() { mFlag = false; }
    Making3DScope(const Making3DScope&) = delete;
    Making3DScope& operator=(const Making3DScope&) = delete;

private:
    bool& mFlag;
};

}  // namespace

std::string FNode::Make3DObjectName() const {
    return "Make3D" + Name + (mVisible ? "" : "_Invis");
}

engine::GameObject* FNode::Make3D(bool shouldForceDirty, bool shouldUpdateDepth, text::F3DTracker* topMost,
                                  engine::GameObject* existing, bool checkForNullStage) {
    const Making3DScope making(mMaking3D);
    if (!Stage() && checkForNullStage) return nullptr;
    UpdateDepthMatrixAlpha(true, true);

    if (!topMost) mMake3DRenderOrder = 0;
    mRenderOrder3D = ++mMake3DRenderOrder;

    engine::Ref<engine::GameObject> object = existing ? existing : engine::GameObject::Create(Make3DObjectName()).Get();
    auto* tracker = FUtil::GetOrCreateComponent<text::F3DTracker>(*object);
    tracker->TesseraDepth = mRenderOrder3D;
    if (!topMost) topMost = tracker;
    tracker->TopTracker = topMost;
    topMost->RegisterDepth(mRenderOrder3D);
    topMost->RegisterTracker(*tracker);
    UpdateRecycleAddress();
    tracker->SetRecycleAddress(mRecycleAddress);
    if (const auto* label = dynamic_cast<const text::FLabel*>(this)) topMost->RegisterLabel(*label);

    const std::size_t childCount = mChildNodes.size();
    for (std::size_t i = 0; i < childCount; ++i)
        if (mChildNodes[i]->Dirty()) mChildNodes[i]->ResizeConstraintsInGraph();
    engine::Rect clipRect;
    const bool clipActive = FCameraBatch::GetTopClippingRect(clipRect);
    const bool wasMatrixDirty = mMatrixIsDirty;
    const bool wasAlphaDirty = mAlphaIsDirty;
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    if (clipActive || ClipToExtents) CalculateExtentsInScreenSpace(min, max, true);
    if (clipActive && IsOutside(clipRect, min, max)) {
        RecursiveUpdateDepthMatrixAlphaAndForceDirty(shouldForceDirty, shouldUpdateDepth);
        // An object reused from an earlier bake would go on showing the node where it stood inside the clip.
        tracker->EmptyRenderLayersFrom(0);
        return object.Get();
    }

    if (ClipToExtents)
        FCameraBatch::StartRedraw(this, min.x, min.y, max.x, max.y);
    else
        FCameraBatch::StartRedraw(this);
    RecycleRef = tracker;
    Make3DInternal(*tracker);

    const bool childForce = shouldForceDirty || wasMatrixDirty || wasAlphaDirty;
    const std::vector<engine::Ref<FNode>> children(mChildNodes.begin(), mChildNodes.begin() + childCount);
    for (const auto& child : children) {
        child->UpdateRecycleAddress();
        engine::GameObject* reused = nullptr;
        if (text::F3DTracker* match = topMost->FindMatchingExistingTracker(*child)) {
            reused = match->Owner();
            topMost->Recycling(*match);
        }
        constexpr bool cChildrenSkipTheStageTest = false;
        engine::GameObject* childObject =
            child->Make3D(childForce, shouldUpdateDepth, topMost, reused, cChildrenSkipTheStageTest);
        if (!childObject) {
            FCameraBatch::StopRedraw(ClipToExtents);
            return nullptr;
        }
        PlaceUnder(*childObject, *object);
    }

    FCameraBatch::StopRedraw(ClipToExtents);
    // A node shown again after a bake that found it hidden shows in the objects it reuses too.
    object->SetActive(mVisible);
    if (object->ChildCount() == 0) object->Destroy();
    return object.Get();
}

}  // namespace ui2d
