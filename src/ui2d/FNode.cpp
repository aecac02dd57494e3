#include "ui2d/FNode.h"

#include <cmath>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "core/FAssert.h"
#include "core/FLog.h"
#include "engine/tween/TweenEngine.h"
#include "ui2d/FStage.h"
#include "ui2d/ListExtensions.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Color;
using engine::Vector2;

namespace {
constexpr float cFullTurnDegrees = 360.0f;
constexpr int cOrderHashSeed = 269;
constexpr int cOrderHashFactor = 17;

float DistanceSquared(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}
}  // namespace

FConstraint::FConstraint(Sides side, FNode* constraint, Sides constraintSide, float constraintOffset)
    : Side(side), Constraint(constraint), ConstraintSide(constraintSide), ConstraintOffset(constraintOffset) {}

void FNode::SetActionListMaker(ActionListMaker maker) {
    sActionListMaker = std::move(maker);
}

FNode::FNode(std::string name) : Name(std::move(name)) {}

FNode::~FNode() = default;

void FNode::OnMade() {
    if (sActionListMaker) mEntityActionList = sActionListMaker(*this);
}

std::string FNode::ToString() const {
    std::string text = Name.empty() ? "(" : Name + " (";
    text += ClassName();
    const std::string details = GetStringDetails();
    if (!details.empty()) text += ": " + details;
    return text + " " + std::to_string(GetRecursiveChildCount()) + ")";
}

// ---- Tree ----

void FNode::SetStage(FStage* stage) {
    mStage = stage;
}

bool FNode::RefuseAncestor(FNode* node) {
    // A node inside its own subtree would make every walk of the tree endless and keep itself alive.
    if (node != this && !HasParentInHierarchy(node)) return false;
    core::FLog::KilnError("refusing to add node '" + node->Name + "' below itself under '" + Name + "'");
    return true;
}

bool FNode::LogForeignParent(FNode* node) {
    FNode* oldParent = node->Parent();
    if (!oldParent || oldParent == this) return false;
    core::FLog::KilnError("trying to give node '" + node->Name + "' a duplicate parent '" + Name +
                          "', removing old one: ");
    oldParent->RemoveChild(node);
    return true;
}

void FNode::AttachNewChild(FNode* node) {
    if (mOnStage) {
        node->mStage = mStage;
        node->HandleAddedToStage();
    }
}

void FNode::AddChild(FNode* node) {
    if (!node || RefuseAncestor(node) || LogForeignParent(node)) return;
    const int current = GetChildIndex(node);
    if (current < 0) {
        node->HandleAddedToParent(this);
        mChildNodes.emplace_back(node);
        AttachNewChild(node);
    } else if (current != GetChildCount() - 1) {
        engine::Ref<FNode> keep(node);
        mChildNodes.erase(mChildNodes.begin() + current);
        mChildNodes.push_back(keep);
        if (mOnStage && Stage()) Stage()->HandleFacetsChanged();
    }
    node->AutoRecycleID = ++mChildGuid;
    node->MarkRecycleAddressDirtyRecursive();
}

void FNode::AddChildAtIndex(FNode* node, int newIndex) {
    if (!node || RefuseAncestor(node) || LogForeignParent(node)) return;
    if (newIndex < 0) throw std::out_of_range("AddChildAtIndex: negative index");
    const int target = std::min(newIndex, GetChildCount());
    const int current = GetChildIndex(node);
    if (current == target) return;
    if (current < 0) {
        node->HandleAddedToParent(this);
        mChildNodes.insert(mChildNodes.begin() + target, engine::Ref<FNode>(node));
        node->MarkRecycleAddressDirtyRecursive();
        AttachNewChild(node);
        return;
    }
    engine::Ref<FNode> keep(node);
    mChildNodes.erase(mChildNodes.begin() + current);
    mChildNodes.insert(mChildNodes.begin() + (current < target ? target - 1 : target), keep);
    if (mOnStage && Stage()) Stage()->HandleFacetsChanged();
}

bool FNode::AddChildBefore(FNode* node, FNode* referenceNode) {
    const int index = GetChildIndex(referenceNode);
    if (index < 0) return false;
    AddChildAtIndex(node, index);
    return true;
}

void FNode::RemoveChild(FNode* node) {
    if (!node) return;
    if (node->Parent() && node->Parent() != this) {
        core::FLog::KilnError("attempting to remove node '" + node->Name + "' from wrong parent '" + Name + "'");
        return;
    }
    engine::Ref<FNode> keep(node);
    node->HandleRemovedFromParent();
    if (FStage* stage = node->Stage(); stage && stage != this && stage != node) {
        auto& stageChildren = static_cast<FNode*>(stage)->mChildNodes;
        std::erase_if(stageChildren, [node](const engine::Ref<FNode>& child) { return child.Get() == node; });
    }
    if (mOnStage) {
        node->ClearTrackingRecursive();
        node->HandleRemovedFromStage();
        node->mStage = nullptr;
    }
    std::erase_if(mChildNodes, [node](const engine::Ref<FNode>& child) { return child.Get() == node; });
    node->MarkRecycleAddressDirtyRecursive();
}

void FNode::RemoveChildren() {
    while (!mChildNodes.empty()) RemoveChild(mChildNodes.front().Get());
}

void FNode::Unparent() {
    if (FNode* parent = Parent()) parent->RemoveChild(this);
}

void FNode::RemoveFromStage() {
    if (FStage* stage = Stage()) stage->RemoveChild(this);
}

void FNode::MoveToTop() {
    if (FNode* parent = Parent()) parent->AddChild(this);
}

void FNode::MoveToBottom() {
    if (FNode* parent = Parent()) parent->AddChildAtIndex(this, 0);
}

void FNode::SetParent(FNode* parent) {
    core::FAssert::That(parent != this, "You should not try to set a node as a parent of itself.");
    if (parent == this) return;
    if (parent) parent->AddChild(this);
}

int FNode::GetChildIndex(const FNode* node) const {
    for (std::size_t i = 0; i < mChildNodes.size(); ++i)
        if (mChildNodes[i].Get() == node) return static_cast<int>(i);
    return -1;
}

int FNode::GetRecursiveChildCount() const {
    int count = 0;
    for (const auto& child : mChildNodes) count += 1 + child->GetRecursiveChildCount();
    return count;
}

bool FNode::HasChild(const FNode* node) const {
    for (const auto& child : mChildNodes)
        if (child.Get() == node || child->HasChild(node)) return true;
    return false;
}

bool FNode::HasParentInHierarchy(const FNode* parentToCheck) const {
    for (FNode* ancestor = Parent(); ancestor; ancestor = ancestor->Parent())
        if (ancestor == parentToCheck) return true;
    return false;
}

FNode* FNode::FindChildWithName(std::string_view name, bool recurse) const {
    for (const auto& child : mChildNodes) {
        if (child->Name == name) return child.Get();
        if (recurse)
            if (FNode* found = child->FindChildWithName(name, true)) return found;
    }
    return nullptr;
}

FNode* FNode::GetSepiaUnderNode() {
    if (SepiaUnder) return this;
    for (auto it = mChildNodes.rbegin(); it != mChildNodes.rend(); ++it)
        if ((*it)->Visible())
            if (FNode* found = (*it)->GetSepiaUnderNode()) return found;
    return nullptr;
}

void FNode::HandleAddedToParent(FNode* parent) {
    if (parent == Parent()) return;
    if (FNode* old = Parent()) old->RemoveChild(this);
    mParent = parent;
    for (FNode* ancestor = parent; ancestor; ancestor = ancestor->Parent()) {
        if (!ancestor->SnapPosition()) {
            SetSnapPosition(false);
            break;
        }
    }
}

void FNode::HandleRemovedFromParent() {
    mParent = nullptr;
}

void FNode::HandleAddedToStage() {
    if (mOnStage) return;
    mOnStage = true;
    Tessera* driver = Tessera::Instance();
    if (mWantsFocus && driver) driver->AddFocusNode(this);
    // A child may leave the tree while the subtree arrives; walk a copy.
    const auto children = mChildNodes;
    for (const auto& child : children) {
        child->mStage = mStage;
        child->HandleAddedToStage();
    }
    if (mShouldSortByZ && !mMaking3D) Tessera::AddSignalUpdate(this, &FNode::HandleUpdate);
    RegisterActionsWhenPresent();
    RecursiveUpdateDepthMatrixAlphaAndForceDirty(true, true);
}

void FNode::HandleRemovedFromStage() {
    if (mOnStage) {
        mOnStage = false;
        const auto children = mChildNodes;
        for (const auto& child : children) {
            child->HandleRemovedFromStage();
            child->mStage = nullptr;
        }
    }
    Tessera* driver = Tessera::Instance();
    if (!driver) return;
    if (mWantsFocus) driver->RemoveFocusNode(this);
    UnregisterUpdates();
}

void FNode::UnregisterUpdates() {
    Tessera::RemoveSignalUpdate(this, &FNode::HandleUpdate);
    Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

// ---- Transform ----

Vector2 FNode::Position() {
    InternalUpdateConstraints();
    return mPosition;
}

void FNode::SetUserPositionOutsideLayout() {
    if (!mInternalExtentsMode) mUserPosition = true;
}

void FNode::SetPosition(Vector2 position) {
    // Under root motion the quads were written where the node stood before its first move.
    if (UseRootMotion && !RootInitialPosSet) RecordRootStart();
    SetUserPositionOutsideLayout();
    const Vector2 d = position - mPosition;
    if (d.x * d.x + d.y * d.y < cSameValueDistanceSquared) return;
    mPosition = position;
    if (UseRootMotion)
        RootPositionDirty = true;
    else
        mMatrixIsDirty = true;
}

void FNode::SetX(float value) {
    SetUserPositionOutsideLayout();
    if (mPosition.x == value) return;
    mPosition.x = value;
    mMatrixIsDirty = true;
}

void FNode::SetY(float value) {
    SetUserPositionOutsideLayout();
    if (mPosition.y == value) return;
    mPosition.y = value;
    mMatrixIsDirty = true;
}

void FNode::ClearUserPosition() {
    SetPosition({0.0f, 0.0f});
    mUserPosition = false;
}

void FNode::SetScaleX(float value) {
    if (mScaleX == value) return;
    mScaleX = value;
    mMatrixIsDirty = true;
}

void FNode::SetScaleY(float value) {
    if (mScaleY == value) return;
    mScaleY = value;
    mMatrixIsDirty = true;
}

void FNode::SetScale(float value) {
    if (mScaleX == value && mScaleY == value) return;
    mScaleX = value;
    mScaleY = value;
    mMatrixIsDirty = true;
}

void FNode::SetRotation(float degrees) {
    if (degrees > cFullTurnDegrees) degrees -= cFullTurnDegrees;
    if (degrees < -cFullTurnDegrees) degrees += cFullTurnDegrees;
    if (degrees != mRotation) mMatrixIsDirty = true;
    mRotation = degrees;
    const float radians = degrees * -cDegreesToRadians;
    mRotationSin = std::sin(radians);
    mRotationCos = std::cos(radians);
}

void FNode::SetSkewX(float degrees) {
    if (degrees == mSkewX) return;
    mSkewX = degrees;
    mSkewXTan = std::tan(degrees * cDegreesToRadians);
    mMatrixIsDirty = true;
}

void FNode::SetSkewY(float degrees) {
    if (degrees == mSkewY) return;
    mSkewY = degrees;
    mSkewYTan = std::tan(degrees * cDegreesToRadians);
    mMatrixIsDirty = true;
}

void FNode::SetMatrixDirtyRecursive() {
    mMatrixIsDirty = true;
    for (const auto& child : mChildNodes) child->SetMatrixDirtyRecursive();
}

void FNode::RebuildLocalMatrices() {
    mMatrix.SetScaleSkewRotateT(mPosition.x, mPosition.y, mScaleX, mScaleY, mSkewXTan, mSkewYTan, mRotationSin,
                                mRotationCos);
    if (FNode* parent = Parent())
        mConcatenatedMatrix.ConcatAndCopyValues(mMatrix, parent->ConcatenatedMatrix());
    else
        mConcatenatedMatrix.CopyValues(mMatrix);
}

void FNode::RecomputeSpecialMatrices() {
    mSpecial->inverse.InvertAndCopyValues(mConcatenatedMatrix);
    if (FStage* stage = Stage())
        mSpecial->screen.ConcatAndCopyValues(mConcatenatedMatrix, stage->ScreenMatrix());
    else
        mSpecial->screen.CopyValues(mConcatenatedMatrix);
    mSpecial->screenInverse.InvertAndCopyValues(mSpecial->screen);
}

void FNode::CreateSpecialMatrices() {
    mNeedSpecialMatrices = true;
    mSpecial = std::make_unique<SpecialMatrices>();
    RecomputeSpecialMatrices();
}

const FMatrix& FNode::InverseConcatenatedMatrix() {
    if (!mSpecial) CreateSpecialMatrices();
    return mSpecial->inverse;
}

const FMatrix& FNode::ScreenConcatenatedMatrix() {
    if (!mSpecial) CreateSpecialMatrices();
    return mSpecial->screen;
}

const FMatrix& FNode::ScreenInverseConcatenatedMatrix() {
    if (!mSpecial) CreateSpecialMatrices();
    return mSpecial->screenInverse;
}

void FNode::UpdateMatrix() {
    if (!mMatrixIsDirty) return;
    mMatrixIsDirty = false;
    RebuildLocalMatrices();
    if (mSpecial) RecomputeSpecialMatrices();
    UpdateLocalMatrix();
}

void FNode::UpdateDepthMatrixAlpha(bool shouldForceDirty, bool shouldUpdateDepth) {
    if (shouldUpdateDepth) mDepth = Stage() ? Stage()->TakeNextDepth() : 0;
    if (mMatrixIsDirty || shouldForceDirty) {
        mMatrixIsDirty = false;
        RebuildLocalMatrices();
        UpdateLocalMatrix();
    }
    if (mSpecial) RecomputeSpecialMatrices();
    if (mAlphaIsDirty || shouldForceDirty) {
        mAlphaIsDirty = false;
        FNode* parent = Parent();
        mConcatenatedAlpha = (mUseConcatenatedAlpha && parent) ? parent->ConcatenatedAlpha() * mAlpha : mAlpha;
        mConcatenatedColor = (mUseConcatenatedColor && parent) ? parent->ConcatenatedColor() * mColor : mColor;
    }
}

void FNode::RecursiveUpdateDepthMatrixAlphaAndForceDirty(bool shouldForceDirty, bool shouldUpdateDepth) {
    UpdateDepthMatrixAlpha(shouldForceDirty, shouldUpdateDepth);
    mMatrixIsDirty = true;
    mAlphaIsDirty = true;
    const auto children = mChildNodes;
    for (const auto& child : children)
        child->RecursiveUpdateDepthMatrixAlphaAndForceDirty(shouldForceDirty, shouldUpdateDepth);
}

Vector2 FNode::ScreenToLocal(Vector2 screenPixels) {
    const FScreen* screen = Tessera::Screen();
    if (!screen) return GlobalToLocal(screenPixels);
    const Vector2 global{(screenPixels.x - screen->OriginX() * screen->PixelWidth) / Tessera::DisplayScale,
                         (screenPixels.y - screen->OriginY() * screen->PixelHeight) / Tessera::DisplayScale};
    return GlobalToLocal(global);
}

Vector2 FNode::LocalToScreen(Vector2 local) {
    return Tessera::GlobalPosToScreen(LocalToGlobal(local));
}

// ---- Tint ----

void FNode::SetAlpha(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == mAlpha) return;
    mAlpha = value;
    mAlphaIsDirty = true;
}

void FNode::SetColor(engine::Color value) {
    if (DistanceSquared(value, mColor) < cSameValueDistanceSquared) return;
    mColor = value;
    mAlphaIsDirty = true;
}

void FNode::SetAdditiveTintColor(engine::Color value) {
    if (DistanceSquared(value, mAdditiveTintColor) < cSameValueDistanceSquared) return;
    mAdditiveTintColor = value;
    mAlphaIsDirty = true;
}

engine::Color FNode::ConcatenatedAdditiveTintColor() const {
    const FNode* parent = Parent();
    return parent ? AdditiveTintColor() + parent->ConcatenatedAdditiveTintColor() : AdditiveTintColor();
}

void FNode::SetVisible(bool value) {
    if (value == mVisible) return;
    mVisible = value;
    mAlphaIsDirty = true;
    if (!value) mChangedToInvis = true;
}

void FNode::SetVisibleRecursive(bool value) {
    if (value != mVisible) {
        mVisible = value;
        mAlphaIsDirty = true;
    }
    for (const auto& child : mChildNodes) child->SetVisibleRecursive(value);
}

void FNode::SetSnapPosition(bool value) {
    if (value != mSnapPosition) {
        mSnapPosition = value;
        mMatrixIsDirty = true;
    }
    if (!value)
        for (const auto& child : mChildNodes) child->SetSnapPosition(false);
}

bool FNode::AnyParentHasSnapOff() const {
    for (const FNode* ancestor = Parent(); ancestor; ancestor = ancestor->Parent())
        if (!ancestor->SnapPosition()) return true;
    return false;
}

void FNode::SetDebugMeRecursive(bool value) {
    DebugMe = value;
    for (const auto& child : mChildNodes) child->SetDebugMeRecursive(value);
}

// ---- Sorting ----

void FNode::SetShouldSortByZ(bool value) {
    if (value == mShouldSortByZ) return;
    mShouldSortByZ = value;
    if (!mOnStage) return;
    if (value)
        Tessera::AddSignalUpdate(this, &FNode::HandleUpdate);
    else
        Tessera::RemoveSignalUpdate(this, &FNode::HandleUpdate);
}

void FNode::HandleUpdate() {
    if (SortByZ() && Stage()) Stage()->HandleFacetsChanged();
}

bool FNode::SortByZ() {
    ListExtensions::InsertionSort(mChildNodes, [](const engine::Ref<FNode>& a, const engine::Ref<FNode>& b) {
        return ZComparison(a.Get(), b.Get());
    });
    // Wrapping arithmetic: only equality with the last hash matters.
    std::uint32_t hash = cOrderHashSeed;
    for (const auto& child : mChildNodes)
        hash = hash * cOrderHashFactor + static_cast<std::uint32_t>(std::hash<const void*>{}(child.Get()));
    const int newHash = static_cast<int>(hash);
    const bool changed = newHash != mOldChildNodesHash;
    mOldChildNodesHash = newHash;
    return changed;
}

int FNode::ZComparison(const FNode* a, const FNode* b) {
    const float d = a->sortZ() - b->sortZ();
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// ---- Redraw ----

bool FNode::CanCull() const {
    for (const auto& child : mChildNodes)
        if (!child->CanCull()) return false;
    return true;
}

// ---- Disposal ----

void FNode::Dispose(bool disposing) {
    const auto children = mChildNodes;
    for (const auto& child : children)
        if (child) child->Dispose(disposing);
    if (mDisposeQueued) return;
    mDisposeQueued = true;
    anim::FDelayedDestroyQueue::RequestDelayedDispose(this);
}

void FNode::DelayedDispose() {
    if (mDelayedDisposeDone) return;
    mDelayedDisposeDone = true;
    engine::Ref<FNode> keep(this);
    Unparent();
    RemoveConstraints();
    if (FStage* stage = Stage()) {
        if (stage != this) stage->RemoveChild(this);
        mStage = nullptr;
    }
    engine::TweenEngine::KillTweensOf(this);
}

void FNode::Cleanup(FNode* node) {
    if (!node) return;
    node->Unparent();
    node->RemoveConstraints();
    node->Dispose();
}

void FNode::KillTweens(bool recursive) {
    engine::TweenEngine::KillTweensOf(this);
    if (recursive)
        for (const auto& child : mChildNodes) child->KillTweens(true);
}

engine::Task FNode::LifespanTask(engine::Weak<FNode> node, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (FNode* alive = node.Get()) alive->Dispose();
}

void FNode::BeginLifespan(float timeInSeconds) {
    StartCoroutine(LifespanTask(engine::Weak<FNode>(this), timeInSeconds));
}

engine::TaskHandle FNode::StartCoroutine(engine::Task routine) {
    Tessera* driver = Tessera::Instance();
    if (!driver) {
        core::FLog::Error("A node's task needs the interface driver; it was not started: " + ToString());
        return {};
    }
    return driver->StartTask(std::move(routine));
}

// ---- Actions ----

void FNode::RegisterActionsWhenPresent() {
    if (mEntityActionList && mEntityActionList->Count() > 0 && !mMaking3D)
        Tessera::AddSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::AddAction(anim::FEntityAction* action) {
    if (!mEntityActionList) {
        core::FLog::Error("Node '" + Name + "' has no action list: the animation layer installs it at start-up");
        return;
    }
    if (!mEntityActionList->AddAction(action)) return;
    if (mEntityActionList->Count() == 1 && mOnStage) Tessera::AddSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::RemoveAction(anim::FEntityAction* action) {
    if (!mEntityActionList) return;
    mEntityActionList->RemoveAction(action);
    if (mEntityActionList->Count() <= 0) Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::UpdateActions() {
    if (!mEntityActionList) return;
    mEntityActionList->UpdateActions();
    if (mEntityActionList->Count() <= 0) Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

bool FNode::HasAction(anim::FEntityAction* action) const {
    return mEntityActionList && mEntityActionList->HasAction(action);
}

void FNode::StopAllActions(bool fromDamage) {
    if (!mEntityActionList) return;
    mEntityActionList->StopAllActions(fromDamage);
    if (mEntityActionList->Count() <= 0) Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::StopTweenActionsOfProperty(std::string_view propertyName) {
    if (!mEntityActionList) return;
    mEntityActionList->StopTweenActionsOfProperty(propertyName);
    if (mEntityActionList->Count() <= 0) Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::RemoveAllActions() {
    if (!mEntityActionList) return;
    int index = 0;
    while (index < mEntityActionList->Count())
        if (!mEntityActionList->RemoveActionAt(index)) ++index;
    if (mEntityActionList->Count() > 0) return;
    if (!Tessera::Instance()) {
        core::FAssert::Fail(
            "Tessera.Instance == null. This can happen if you stop editor during teaching flow.  need to decide if "
            "just a null check is ok here");
        return;
    }
    Tessera::RemoveSignalUpdate(this, &FNode::UpdateActions);
}

void FNode::RemoveAllActionsRecursive(bool stopActions) {
    if (stopActions) StopAllActions(false);
    RemoveAllActions();
    for (const auto& child : mChildNodes) child->RemoveAllActionsRecursive(stopActions);
}

// ---- Animation requests ----

float FNode::PlayAnim(std::string_view name, bool recursive) {
    float longest = 0.0f;
    if (!recursive) return longest;
    for (const auto& child : mChildNodes) longest = std::max(longest, child->PlayAnim(name, true));
    return longest;
}

float FNode::GetAnimLength(std::string_view name, bool recursive) {
    float longest = 0.0f;
    if (!recursive) return longest;
    for (const auto& child : mChildNodes) longest = std::max(longest, child->GetAnimLength(name, true));
    return longest;
}

engine::Ref<anim::IAnimState> FNode::PlayAnimType(int animType, float animSpeed, bool recursive,
                                                  anim::IAnimTagResponder* responder) {
    engine::Ref<anim::IAnimState> longest;
    if (!recursive) return longest;
    for (const auto& child : mChildNodes) {
        engine::Ref<anim::IAnimState> state = child->PlayAnimType(animType, animSpeed, true, responder);
        if (state && (!longest || state->Duration() > longest->Duration())) longest = state;
    }
    return longest;
}

void FNode::SetAnimSpeed(float speed, bool recursive) {
    if (!recursive) return;
    for (const auto& child : mChildNodes) child->SetAnimSpeed(speed, true);
}

void FNode::SetAnimatorBool(std::string_view paramName, bool value, bool recursive) {
    if (!recursive) return;
    for (const auto& child : mChildNodes) child->SetAnimatorBool(paramName, value, true);
}

void FNode::SetAnimatorFloat(std::string_view paramName, float value, bool recursive) {
    if (!recursive) return;
    for (const auto& child : mChildNodes) child->SetAnimatorFloat(paramName, value, true);
}

void FNode::SetAnimatorInt(std::string_view paramName, int value, bool recursive) {
    if (!recursive) return;
    for (const auto& child : mChildNodes) child->SetAnimatorInt(paramName, value, true);
}

// ---- Focus ----

void FNode::HandleGainFocus() {
    mHasFocus = true;
    Tessera::AddSignalKeyInput(this, &FNode::HandleKeyInput);
}

void FNode::HandleLoseFocus() {
    mHasFocus = false;
    Tessera::RemoveSignalKeyInput(this, &FNode::HandleKeyInput);
}

void FNode::HandleKeyInput(std::u16string) {}

}  // namespace ui2d
