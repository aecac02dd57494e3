// Edge-constraint layout of nodes: docking, the dirty walk, the cycle test and extents.
#include <deque>
#include <unordered_set>

#include "core/FAssert.h"
#include "ui2d/FNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Rect;
using engine::Vector2;

/// The four edges of a box placed against a reference, each as a reference side plus an offset.
struct FNode::EdgePlan {
    // A side says which line of the reference is measured from, and the offset is added to it with
    // its sign. Up is positive, so a negative top offset lies below that line.
    Sides left, right, bottom, top;
    float leftOffset, rightOffset, bottomOffset, topOffset;
};

namespace {
constexpr int cEdgeCount = 4;
constexpr const char* cDockInsideWithoutReference = "DockInside\t() - null refNode!";
using EdgePlan = FNode::EdgePlan;

// Both edges of an axis hang from the same reference side, so the box stays w by h whatever the
// size of the reference. TopRight with w 100, h 40, x -10 and y -5 gives left at Right - 110,
// right at Right - 10, bottom at Top - 45 and top at Top - 5.
EdgePlan InsidePlan(InnerDock type, float w, float h, float x, float y, bool& known) {
    known = true;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // The starting values already describe the left column, which is why its three cases only
    // break.
    Sides left = Sides::Left, right = Sides::Left;
    float lo = x, ro = x + w;
    switch (type) {
        case InnerDock::TopLeft:
        case InnerDock::Left:
        case InnerDock::BottomLeft: break;
        case InnerDock::Top:
        case InnerDock::Center:
        case InnerDock::Bottom:
            left = right = Sides::CenterX;
            lo = x - hw;
            ro = x + hw;
            break;
        case InnerDock::TopRight:
        case InnerDock::Right:
        case InnerDock::BottomRight:
            left = right = Sides::Right;
            lo = x - w;
            ro = x;
            break;
        // A value outside the enum clears the flag, and the callers then drop the returned plan,
        // whose numbers mean nothing in that case.
        default: known = false;
    }
    // The second switch settles the vertical axis on its own, starting from the top row: the box
    // hangs down from the reference's top by h.
    Sides bottom = Sides::Top, top = Sides::Top;
    float bo = y - h, to = y;
    switch (type) {
        case InnerDock::TopLeft:
        case InnerDock::Top:
        case InnerDock::TopRight: break;
        case InnerDock::Left:
        case InnerDock::Center:
        case InnerDock::Right:
            bottom = top = Sides::CenterY;
            bo = y - hh;
            to = y + hh;
            break;
        case InnerDock::BottomLeft:
        case InnerDock::Bottom:
        case InnerDock::BottomRight:
            bottom = top = Sides::Bottom;
            bo = y;
            to = y + h;
            break;
        default: known = false;
    }
    return {left, right, bottom, top, lo, ro, bo, to};
}

// Splits the dock into one horizontal and one vertical placement, then turns each into a side with
// two offsets. BottomAlignRight with w 100, h 40, x 0 and y -8 gives left at Right - 100, right at
// Right, top at Bottom - 8 and bottom at Bottom - 48, so the box hangs 8 units below the reference
// with the right edges in line.
EdgePlan OutsidePlan(OuterDock type, float w, float h, float x, float y, bool& known) {
    known = true;
    const float hw = w * 0.5f, hh = h * 0.5f;
    // Horizontal placement: beside on the left, centred, aligned left, aligned right, beside on the right.
    enum class H { Before, Centre, AlignLeft, AlignRight, After };
    // Vertical placement: above, centred, aligned top, aligned bottom, below.
    enum class V { Above, Centre, AlignTop, AlignBottom, Below };
    // An unknown dock keeps these values, so the switches below still build a plan; known tells
    // the caller not to apply it.
    H hp = H::Centre;
    V vp = V::Centre;
    switch (type) {
        case OuterDock::TopLeft: hp = H::Before, vp = V::Above; break;
        case OuterDock::Top: hp = H::Centre, vp = V::Above; break;
        case OuterDock::TopAlignLeft: hp = H::AlignLeft, vp = V::Above; break;
        case OuterDock::TopAlignRight: hp = H::AlignRight, vp = V::Above; break;
        case OuterDock::TopRight: hp = H::After, vp = V::Above; break;
        case OuterDock::Left: hp = H::Before, vp = V::Centre; break;
        case OuterDock::LeftAlignTop: hp = H::Before, vp = V::AlignTop; break;
        case OuterDock::LeftAlignBottom: hp = H::Before, vp = V::AlignBottom; break;
        case OuterDock::Right: hp = H::After, vp = V::Centre; break;
        case OuterDock::RightAlignTop: hp = H::After, vp = V::AlignTop; break;
        case OuterDock::RightAlignBottom: hp = H::After, vp = V::AlignBottom; break;
        case OuterDock::BottomLeft: hp = H::Before, vp = V::Below; break;
        case OuterDock::Bottom: hp = H::Centre, vp = V::Below; break;
        case OuterDock::BottomAlignLeft: hp = H::AlignLeft, vp = V::Below; break;
        case OuterDock::BottomAlignRight: hp = H::AlignRight, vp = V::Below; break;
        case OuterDock::BottomRight: hp = H::After, vp = V::Below; break;
        default: known = false;
    }
    EdgePlan plan{};
    // Before and AlignRight share their offsets, as do AlignLeft and After. Only the reference
    // side differs, and that decides whether the box lands beside the reference or over it.
    switch (hp) {
        case H::Before: plan.left = plan.right = Sides::Left, plan.leftOffset = x - w, plan.rightOffset = x; break;
        case H::Centre:
            plan.left = plan.right = Sides::CenterX, plan.leftOffset = x - hw, plan.rightOffset = x + hw;
            break;
        case H::AlignLeft: plan.left = plan.right = Sides::Left, plan.leftOffset = x, plan.rightOffset = x + w; break;
        case H::AlignRight: plan.left = plan.right = Sides::Right, plan.leftOffset = x - w, plan.rightOffset = x; break;
        case H::After: plan.left = plan.right = Sides::Right, plan.leftOffset = x, plan.rightOffset = x + w; break;
    }
    // The same pairing holds here: Above and AlignBottom both grow upwards from their line,
    // AlignTop and Below both grow downwards.
    switch (vp) {
        case V::Above: plan.bottom = plan.top = Sides::Top, plan.bottomOffset = y, plan.topOffset = y + h; break;
        case V::Centre:
            plan.bottom = plan.top = Sides::CenterY, plan.bottomOffset = y - hh, plan.topOffset = y + hh;
            break;
        case V::AlignTop: plan.bottom = plan.top = Sides::Top, plan.bottomOffset = y - h, plan.topOffset = y; break;
        case V::AlignBottom:
            plan.bottom = plan.top = Sides::Bottom, plan.bottomOffset = y, plan.topOffset = y + h;
            break;
        case V::Below: plan.bottom = plan.top = Sides::Bottom, plan.bottomOffset = y - h, plan.topOffset = y; break;
    }
    return plan;
}
}  // namespace

// The edge's number is used as the index without a range check, so AddConstraintInternal tests it
// before coming here.
std::optional<FConstraint>& FNode::Slot(ConstraintEdge edge) {
    return mConstraints[static_cast<int>(edge)];
}

const std::optional<FConstraint>& FNode::GetConstraint(ConstraintEdge edge) const {
    return mConstraints[static_cast<int>(edge)];
}

// A null plan stands for an unknown dock: the constraints already set stay as they are, but the
// cycle test and the dirty walk still run.
void FNode::DockByPlan(FNode* refNode, const EdgePlan* plan) {
    if (plan) {
        AddConstraintInternal(ConstraintEdge::Left, refNode, plan->left, plan->leftOffset);
        AddConstraintInternal(ConstraintEdge::Right, refNode, plan->right, plan->rightOffset);
        AddConstraintInternal(ConstraintEdge::Bottom, refNode, plan->bottom, plan->bottomOffset);
        AddConstraintInternal(ConstraintEdge::Top, refNode, plan->top, plan->topOffset);
    }
    // The test waits until the four edges are in place. Run between them, it would judge a mix of
    // old and new references and could report a cycle that the finished dock does not have.
    DoesConstraintGraphHaveACircularDependency(this);
    MarkDirtyRecursive();
}

void FNode::DockInside(FNode* refNode, InnerDock type, float width, float height, float xOffset, float yOffset) {
    core::FAssert::That(refNode != nullptr, cDockInsideWithoutReference);
    bool known = false;
    const EdgePlan plan = InsidePlan(type, width, height, xOffset, yOffset, known);
    // The plan's address is passed only for a known dock. It points at a local, which is enough
    // because DockByPlan reads it during the call and does not keep it.
    DockByPlan(refNode, known ? &plan : nullptr);
}

void FNode::DockInside(FNode* refNode, InnerDock type, Vector2 size, Vector2 offset) {
    DockInside(refNode, type, size.x, size.y, offset.x, offset.y);
}

void FNode::DockOutside(FNode* refNode, OuterDock type, float width, float height, float xOffset, float yOffset) {
    core::FAssert::That(refNode != nullptr, "DockOutside() - null refNode!");
    bool known = false;
    const EdgePlan plan = OutsidePlan(type, width, height, xOffset, yOffset, known);
    DockByPlan(refNode, known ? &plan : nullptr);
}

void FNode::DockOutside(FNode* refNode, OuterDock type, Vector2 size, Vector2 offset) {
    DockOutside(refNode, type, size.x, size.y, offset.x, offset.y);
}

// The height is fixed and the width follows the reference. With margins 10 and 20 in a reference
// 300 wide, the node is 270 wide and stays 30 narrower when the reference grows.
void FNode::DockInsideVerticalExpandHorizontal(FNode* refNode, InnerDock type, float height, float leftMargin,
                                               float rightMargin, float yOffset) {
    core::FAssert::That(refNode != nullptr, cDockInsideWithoutReference);
    bool known = false;
    // Width and x offset are zero because only the vertical half of the plan is used; the
    // horizontal part of the dock type has no effect here.
    const EdgePlan plan = InsidePlan(type, 0.0f, height, 0.0f, yOffset, known);
    if (known) {
        AddConstraintInternal(ConstraintEdge::Bottom, refNode, plan.bottom, plan.bottomOffset);
        AddConstraintInternal(ConstraintEdge::Top, refNode, plan.top, plan.topOffset);
    }
    AddConstraintInternal(ConstraintEdge::Left, refNode, Sides::Left, leftMargin);
    // Margins count inwards, so the right one is negated to move the edge left of the reference's
    // right side.
    AddConstraintInternal(ConstraintEdge::Right, refNode, Sides::Right, -rightMargin);
}

// The additions apply to both sides of an axis: an additionalWidth of 10 around a node 100 wide
// gives 120. Negative values inset the node instead.
void FNode::ExpandToFill(FNode* nodeToFill, float additionalWidth, float additionalHeight) {
    AddConstraintInternal(ConstraintEdge::Left, nodeToFill, Sides::Left, -additionalWidth);
    AddConstraintInternal(ConstraintEdge::Right, nodeToFill, Sides::Right, additionalWidth);
    AddConstraintInternal(ConstraintEdge::Top, nodeToFill, Sides::Top, additionalHeight);
    AddConstraintInternal(ConstraintEdge::Bottom, nodeToFill, Sides::Bottom, -additionalHeight);
    DoesConstraintGraphHaveACircularDependency(this);
    MarkDirtyRecursive();
}

// Each edge may follow a different node. Offsets are taken as signed distances, not margins: to
// stay 20 inside a right side, pass -20.
void FNode::DockCustom(FNode* leftRefNode, HorizSide leftRefSide, float leftRefOffset, FNode* rightRefNode,
                       HorizSide rightRefSide, float rightRefOffset, FNode* topRefNode, VertSide topRefSide,
                       float topRefOffset, FNode* bottomRefNode, VertSide bottomRefSide, float bottomRefOffset) {
    core::FAssert::That(leftRefNode != nullptr, "DockCustom() - Null leftRefNode!");
    core::FAssert::That(rightRefNode != nullptr, "DockCustom() - Null rightRefNode!");
    core::FAssert::That(topRefNode != nullptr, "DockCustom() - Null topRefNode!");
    core::FAssert::That(bottomRefNode != nullptr, "DockCustom() - Null bottomRefNode!");
    AddConstraintInternal(ConstraintEdge::Left, leftRefNode, GetSideFromHorizSide(leftRefSide), leftRefOffset);
    AddConstraintInternal(ConstraintEdge::Right, rightRefNode, GetSideFromHorizSide(rightRefSide), rightRefOffset);
    AddConstraintInternal(ConstraintEdge::Top, topRefNode, GetSideFromVertSide(topRefSide), topRefOffset);
    AddConstraintInternal(ConstraintEdge::Bottom, bottomRefNode, GetSideFromVertSide(bottomRefSide), bottomRefOffset);
    DoesConstraintGraphHaveACircularDependency(this);
    MarkDirtyRecursive();
}

// HorizSide admits only the sides that make sense for a left or right edge. A value cast from
// outside the enum is reported and then treated as the centre.
Sides FNode::GetSideFromHorizSide(HorizSide hs) {
    switch (hs) {
        case HorizSide::Left: return Sides::Left;
        case HorizSide::Right: return Sides::Right;
        case HorizSide::CenterX: return Sides::CenterX;
    }
    core::FAssert::Fail("Invalid switch statement argument!");
    return Sides::CenterX;
}

Sides FNode::GetSideFromVertSide(VertSide vs) {
    switch (vs) {
        case VertSide::Bottom: return Sides::Bottom;
        case VertSide::Top: return Sides::Top;
        case VertSide::CenterY: return Sides::CenterY;
    }
    core::FAssert::Fail("Invalid switch statement argument!");
    return Sides::CenterY;
}

// Keeps the two directions of a link in step: this node's slot names the reference, and the
// reference lists this node as a constraint child so that MarkDirtyRecursive can find it. Changing
// one without the other would leave dependents with old extents.
void FNode::AddConstraintInternal(ConstraintEdge edge, FNode* refNode, Sides refSide, float offset) {
    if (!refNode) {
        core::FAssert::Fail("Adding constraint to null node.");
        return;
    }
    Invalidate();
    const int index = static_cast<int>(edge);
    if (index < 0 || index >= cEdgeCount) return;
    auto& slot = Slot(edge);
    if (!slot) {
        // The edge's index doubles as the Sides value stored in the constraint. CalculateExtents
        // checks that pairing, so the first four Sides must keep the order left, right, top,
        // bottom.
        slot = FConstraint(static_cast<Sides>(index), refNode, refSide, offset);
        refNode->AddConstraintChild(this);
        return;
    }
    // The old reference is read before the slot is overwritten, since afterwards nothing here
    // would lead to it.
    FNode* oldReference = slot->Constraint.Get();
    slot->Constraint = refNode;
    slot->ConstraintSide = refSide;
    slot->ConstraintOffset = offset;
    // With the same reference only the side or offset has changed, and the back link is already
    // there.
    if (oldReference == refNode) return;
    refNode->AddConstraintChild(this);
    // Another edge may still use the old reference, so its back link goes only when no slot names
    // it. The slot must already hold the new reference for this scan to be right.
    if (oldReference && !HasConstraint(oldReference)) oldReference->RemoveConstraintChild(this);
}

// A node docked by four edges to one reference is listed once.
void FNode::AddConstraintChild(FNode* child) {
    for (const auto& existing : mConstraintChildren)
        if (existing.Get() == child) return;
    mConstraintChildren.emplace_back(child);
}

void FNode::RemoveConstraintChild(FNode* child) {
    // Links whose child no longer exists are swept out in the same pass.
    std::erase_if(mConstraintChildren, [child](const engine::Weak<FNode>& c) { return c.Get() == child || !c; });
}

void FNode::RemoveConstraints() {
    for (auto& slot : mConstraints) {
        // Several slots may name the same reference; the repeated removals then find nothing left
        // to erase.
        if (slot && slot->Constraint) slot->Constraint->RemoveConstraintChild(this);
        slot.reset();
    }
}

// True only when the four edges have a living reference, unlike HasConstraint below, where one
// matching edge is enough.
bool FNode::HasConstraints() const {
    for (const auto& slot : mConstraints)
        if (!slot || !slot->Constraint) return false;
    return true;
}

// An expired reference reads as null, so a null argument would match it. AddConstraintInternal
// therefore tests its old reference before asking.
bool FNode::HasConstraint(const FNode* node) const {
    for (const auto& slot : mConstraints)
        if (slot && slot->Constraint.Get() == node) return true;
    return false;
}

bool FNode::HasConstraintChildren() const {
    for (const auto& child : mConstraintChildren)
        if (child) return true;
    return false;
}

// Returns a fresh list of the living children, so a caller can walk it while the links themselves
// change.
std::vector<FNode*> FNode::ConstraintChildren() const {
    std::vector<FNode*> children;
    for (const auto& child : mConstraintChildren)
        if (FNode* live = child.Get()) children.push_back(live);
    return children;
}

bool FNode::HasConstraintError() const {
    // A node without a parent may go without constraints; below a parent, a missing or expired
    // edge counts as an error.
    return Parent() ? !HasConstraints() : false;
}

// Depth-first search along references, with ancestors holding the path from the start to the
// current node. Only a node met again on its own path is a cycle; two branches that reach the same
// reference are not.
bool FNode::VisitForCycle(FNode* node, std::vector<FNode*>& ancestors) {
    if (std::find(ancestors.begin(), ancestors.end(), node) != ancestors.end()) {
        // The repeated node is added a second time so that the reported chain shows where the loop
        // closes.
        ancestors.push_back(node);
        return true;
    }
    // Gathers the distinct references first. A node usually docks its four edges to one reference,
    // and following each edge separately would multiply the walk by four at every level.
    std::array<FNode*, cEdgeCount> references{};
    int count = 0;
    for (ConstraintEdge edge :
         {ConstraintEdge::Left, ConstraintEdge::Right, ConstraintEdge::Top, ConstraintEdge::Bottom}) {
        const auto& slot = node->GetConstraint(edge);
        FNode* reference = slot ? slot->Constraint.Get() : nullptr;
        if (!reference ||
            std::find(references.begin(), references.begin() + count, reference) != references.begin() + count)
            continue;
        references[static_cast<std::size_t>(count++)] = reference;
    }
    for (int i = 0; i < count; ++i) {
        ancestors.push_back(node);
        // On success the path is left unpopped, because the caller builds its message from it.
        if (VisitForCycle(references[static_cast<std::size_t>(i)], ancestors)) return true;
        ancestors.pop_back();
    }
    return false;
}

// Reports a cycle but does not undo it, and the docking methods ignore the result, so other walks
// over these links must end on a cycle by themselves.
bool FNode::DoesConstraintGraphHaveACircularDependency(FNode* node) {
    if (!node) return false;
    std::vector<FNode*> ancestors;
    const bool cycle = VisitForCycle(node, ancestors);
    std::string chain;
    if (cycle) {
        // Read from the end: if A follows B, B follows C and C follows A, a test from A gives "A
        // <- C <- B <- A".
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
            if (!chain.empty()) chain += " <- ";
            chain += (*it)->Name;
        }
    }
    core::FAssert::That(!cycle, chain);
    return cycle;
}

void FNode::MarkDirtyRecursive() {
    // Breadth first along constraint links. Each node is marked once, so a cycle (a usage error, already
    // reported when it was made) ends the walk instead of running it for ever.
    std::deque<FNode*> queue{this};
    std::unordered_set<FNode*> seen{this};
    while (!queue.empty()) {
        FNode* node = queue.front();
        queue.pop_front();
        for (FNode* child : node->ConstraintChildren())
            if (seen.insert(child).second) queue.push_back(child);
        node->MarkDirty();
    }
}

void FNode::InternalUpdateConstraints() {
    if (!mDirty) return;
    const Vector2 remembered = mPosition;
    // Cleared before the references are visited. If a cycle leads back here, the node no longer
    // counts as dirty and the recursion stops.
    mDirty = false;
    for (ConstraintEdge edge :
         {ConstraintEdge::Left, ConstraintEdge::Right, ConstraintEdge::Top, ConstraintEdge::Bottom}) {
        const auto& slot = GetConstraint(edge);
        // References are brought up to date first, since this node's edges are computed from their
        // extents.
        if (FNode* reference = slot ? slot->Constraint.Get() : nullptr; reference && reference->Dirty())
            reference->InternalUpdateConstraints();
    }
    // While the flag is set, extents read from a dirty node resolve through this method instead of
    // starting ResizeConstraintsInGraph from within a layout.
    mInternalExtentsMode = true;
    SelfResizeExtents();
    mInternalExtentsMode = false;
    // SelfResizeExtents moves the node to the centre of its new extents. A position set by the
    // user wins over that, so it is put back, while the computed extents stay.
    if (mUserPosition) SetPosition(remembered);
}

void FNode::SelfResizeExtents() {
    // Without a complete set of constraints both the extents and the position keep their last
    // values.
    if (HasConstraints() && CalculateExtents()) SetPosition(mExtents.Center());
}

// Gives one edge as a coordinate. The caller must have checked that the reference is alive,
// because it is used here without a test.
float FNode::ReferenceExtent(const FConstraint& constraint, bool horizontal) {
    FNode* reference = constraint.Constraint.Get();
    const bool lend = mInternalExtentsMode;
    const bool previous = reference->mInternalExtentsMode;
    // The reference borrows this node's mode for the read, so a dirty one resolves in the same
    // way; its own setting is restored below.
    if (lend) reference->mInternalExtentsMode = true;
    float value = reference->GetExtent(constraint.ConstraintSide);
    // A child's coordinates are relative to its parent, so the parent's centre is taken off. A
    // parent spanning 100 to 300 has its left side at 100 and its centre at 200; with an offset of
    // 10 the edge lands at 100 - 200 + 10 = -90. Other references are used as they stand.
    if (reference == Parent()) {
        const Vector2 centre = LaysOutAgainstParentPosition() ? reference->Position() : reference->Extents().Center();
        value -= horizontal ? centre.x : centre.y;
    }
    if (lend) reference->mInternalExtentsMode = previous;
    return value + constraint.ConstraintOffset;
}

// Fails without touching mExtents if an edge is missing, its reference has expired or it sits in
// the wrong slot.
bool FNode::CalculateExtents() {
    const Sides expected[cEdgeCount] = {Sides::Left, Sides::Right, Sides::Top, Sides::Bottom};
    for (int i = 0; i < cEdgeCount; ++i) {
        const auto& slot = mConstraints[static_cast<std::size_t>(i)];
        if (!slot || !slot->Constraint || slot->Side != expected[i]) return false;
    }
    const float left = ReferenceExtent(*mConstraints[0], true);
    const float right = ReferenceExtent(*mConstraints[1], true);
    const float top = ReferenceExtent(*mConstraints[2], false);
    const float bottom = ReferenceExtent(*mConstraints[3], false);
    // The rectangle starts at its lower left corner: edges at -90 and 90 give x -90 and width 180.
    // Edges that cross are not reordered and give a negative size.
    mExtents = {left, bottom, right - left, top - bottom};
    return true;
}

// Layout happens on demand: reading a dirty node's extents resolves them first, so this getter can
// change the node and others in its graph.
Rect FNode::Extents() {
    if (mDirty) {
        if (mInternalExtentsMode)
            InternalUpdateConstraints();
        else
            ResizeConstraintsInGraph();
    }
    return mExtents;
}

float FNode::GetExtent(Sides side) {
    // One copy of the rectangle serves all cases, so a dirty node is resolved once per call.
    const Rect r = Extents();
    switch (side) {
        case Sides::Left: return r.x;
        case Sides::Right: return r.XMax();
        case Sides::Top: return r.YMax();
        case Sides::Bottom: return r.y;
        case Sides::CenterX: return r.Center().x;
        case Sides::CenterY: return r.Center().y;
    }
    return r.Center().x;
}

void FNode::SetExtentsToScreen() {
    const FScreen* screen = Tessera::Screen();
    if (!screen) return;
    // The origin is the middle of the screen: a width of 800 with a half width of 400 spans -400
    // to 400.
    mExtents = {-screen->HalfWidth, -screen->HalfHeight, screen->Width, screen->Height};
}

void FNode::ClearPosition() {
    // With the mark gone, the next layout leaves the node at the centre computed from its
    // constraints.
    mUserPosition = false;
    MarkDirty();
}

}  // namespace ui2d
