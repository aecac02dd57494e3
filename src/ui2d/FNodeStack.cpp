/*
 * Places stacked nodes by docking each to the stack or to a neighbour. The entry list holds size
 * and offset per node, and SetModeValues picks the layout method that turns those into
 * constraints. Changes to entries only edit the list and mark the stack dirty; docking itself
 * happens in SelfResizeExtents, through the chosen method pointer. Y grows upwards throughout, so
 * stepping down a column means a negative offset.
 */
#include "ui2d/FNodeStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui2d {

// The method pointer starts out null and a resize skips a null one, so the mode has to be resolved
// here for the stack to lay out anything.
FNodeStack::FNodeStack(std::string name, Modes mode, float betweenItemDefaultMargin)
    : FDimNode(std::move(name)), BetweenItemDefaultMargin(betweenItemDefaultMargin), mMode(mode) {
    SetModeValues();
}

void FNodeStack::SetMode(Modes mode) {
    mMode = mode;
    SetModeValues();
}

void FNodeStack::SetModeValues() {
    LayoutFunc layout = nullptr;
    switch (mMode) {
        case Modes::FromBottom: layout = &FNodeStack::LayoutFromBottom; break;
        case Modes::FromTop: layout = &FNodeStack::LayoutFromTop; break;
        case Modes::CenteredY: layout = &FNodeStack::LayoutCenteredY; break;
        case Modes::FromLeft: layout = &FNodeStack::LayoutFromLeft; break;
        case Modes::FromRight: layout = &FNodeStack::LayoutFromRight; break;
        case Modes::CenteredX: layout = &FNodeStack::LayoutCenteredX; break;
        case Modes::FannedX: layout = &FNodeStack::LayoutFannedX; break;
        case Modes::FannedXInverted: layout = &FNodeStack::LayoutFannedXInverted; break;
    }
    // A value outside the enum keeps the previous alignment and layout method.
    if (!layout) return;
    const bool vertical = mMode == Modes::FromBottom || mMode == Modes::FromTop || mMode == Modes::CenteredY;
    // Entries copy this when they are stacked, so a later mode change does not alter the alignment
    // stored in existing ones.
    mAlignment = vertical ? Sides::CenterX : Sides::CenterY;
    LayoutStackedNodesFunc = layout;
}

// ---- Entries ----

FStackEntry* FNodeStack::FindEntry(const FNode* node) {
    // The returned pointer goes into the vector, so it is good only until entries are added or
    // erased.
    auto it = std::find_if(mStackEntries.begin(), mStackEntries.end(),
                           [node](const FStackEntry& entry) { return entry.Node.Get() == node; });
    return it == mStackEntries.end() ? nullptr : &*it;
}

void FNodeStack::StackChild(FNode* node, engine::Vector2 size, engine::Vector2 offset) {
    if (!node) return;
    // Holds a reference across the detaching below, which could otherwise release the last one
    // before the node is added here.
    engine::Ref<FNode> keep(node);
    if (node->Parent() == this)
        RemoveStackEntry(node);
    else if (node->HasParent())
        node->Unparent();
    // A node already in this stack lost its old entry above, so restacking moves it to the end
    // instead of listing it twice.
    mStackEntries.emplace_back(node, mAlignment, size, offset);
    AddChild(node);
    MarkDirtyRecursive();
}

void FNodeStack::RemoveStackEntry(FNode* node) {
    auto it = std::find_if(mStackEntries.begin(), mStackEntries.end(),
                           [node](const FStackEntry& entry) { return entry.Node.Get() == node; });
    if (it == mStackEntries.end()) return;
    mStackEntries.erase(it);
    // The entries after it were docked against it: the next resize docks them against their new neighbours.
    MarkDirty();
}

void FNodeStack::RemoveChild(FNode* node) {
    if (!node) return;
    // The entry goes first, while the caller's node is still a child; a child without an entry
    // passes through unchanged.
    RemoveStackEntry(node);
    FDimNode::RemoveChild(node);
}

void FNodeStack::UpdateChildOffset(FNode* node, engine::Vector2 offset) {
    if (FStackEntry* entry = FindEntry(node)) {
        entry->Offset = offset;
        MarkDirty();
    }
}

void FNodeStack::UpdateChildSize(FNode* node, engine::Vector2 size) {
    if (FStackEntry* entry = FindEntry(node)) {
        entry->Size = size;
        MarkDirty();
    }
}

void FNodeStack::ClearStack(bool cleanup) {
    // Detaching a node drops its entry: walk a copy.
    const std::vector<FStackEntry> entries = mStackEntries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        FNode* node = it->Node.Get();
        if (!node) continue;
        if (cleanup)
            FNode::Cleanup(node);
        else
            node->Unparent();
    }
    // Also drops entries whose node has already gone, which the loop skips.
    mStackEntries.clear();
    MarkDirty();
}

void FNodeStack::SelfResizeExtents() {
    // The base class resizes first, then the entries are docked again from the current list, so
    // edits to sizes, offsets, margin or mode all take effect here.
    FDimNode::SelfResizeExtents();
    if (LayoutStackedNodesFunc) (this->*LayoutStackedNodesFunc)();
}

// ---- Layouts ----
// Entries whose node has gone are passed over; each docks against the entry placed before it.

void FNodeStack::LayoutChain(bool fromLast, InnerDock firstPlace, OuterDock nextPlace, engine::Vector2 marginStep) {
    // The last living node placed, not simply the previous entry: if the middle one of three has
    // gone, the third docks against the first.
    FNode* placed = nullptr;
    const auto place = [&](const FStackEntry& entry) {
        FNode* node = entry.Node.Get();
        if (!node) return;
        // The margin applies between neighbours only, so the first node gets just its own offset.
        // With a margin of 10 and a step of {0, -1}, each later node is shifted 10 points down
        // from the one above it.
        if (!placed)
            node->DockInside(this, firstPlace, entry.Size, entry.Offset);
        else
            node->DockOutside(placed, nextPlace, entry.Size, entry.Offset + marginStep * BetweenItemDefaultMargin);
        placed = node;
    };
    if (fromLast)
        std::for_each(mStackEntries.rbegin(), mStackEntries.rend(), place);
    else
        std::for_each(mStackEntries.begin(), mStackEntries.end(), place);
}

void FNodeStack::LayoutFromTop() {
    LayoutChain(false, InnerDock::Top, OuterDock::Bottom, {0.0f, -1.0f});
}

void FNodeStack::LayoutFromBottom() {
    // Walks from the last entry upwards, so the list still reads top to bottom as in FromTop, but
    // is anchored at the lower edge.
    LayoutChain(true, InnerDock::Bottom, OuterDock::Top, {0.0f, 1.0f});
}

void FNodeStack::LayoutFromLeft() {
    LayoutChain(false, InnerDock::Left, OuterDock::Right, {1.0f, 0.0f});
}

void FNodeStack::LayoutFromRight() {
    // The last entry takes the right edge and earlier ones go to its left, which keeps the list in
    // left-to-right order.
    LayoutChain(true, InnerDock::Right, OuterDock::Left, {-1.0f, 0.0f});
}

namespace {
/// Half the length of a centred stack along one axis: the entries with their offsets and the margins between them.
float HalfStackLength(const std::vector<FStackEntry>& entries, float margin, float engine::Vector2::*axis) {
    // The size is unsigned, so an empty list would wrap to a huge count; both callers return
    // before that. Two entries of 40 with a margin of 10 give 5 + 20 + 20 = 45.
    float half = margin * static_cast<float>(entries.size() - 1) / 2;
    for (const FStackEntry& entry : entries) half += (entry.Size.*axis + entry.Offset.*axis) / 2;
    return half;
}
}  // namespace

void FNodeStack::LayoutCenteredY() {
    if (mStackEntries.empty()) return;
    const float m = BetweenItemDefaultMargin;
    const float half = HalfStackLength(mStackEntries, m, &engine::Vector2::y);
    FNode* previous = nullptr;
    for (const FStackEntry& entry : mStackEntries) {
        FNode* node = entry.Node.Get();
        if (!node) continue;
        const float w = entry.Size.x, h = entry.Size.y;
        const float ox = entry.Offset.x, oy = entry.Offset.y;
        FNode* topRef = previous ? previous : this;
        const VertSide topSide = previous ? VertSide::Bottom : VertSide::CenterY;
        // Only the first node is measured from the stack's centre; later ones hang from the bottom
        // of the node before. With two heights of 40, a margin of 10 and no offsets, the first
        // spans 45 to 5 and the second -5 to -45.
        const float top = previous ? -m - oy : half + oy;
        node->DockCustom(this, HorizSide::CenterX, ox - w / 2, this, HorizSide::CenterX, ox + w / 2, topRef, topSide,
                         top, topRef, topSide, top - h);
        previous = node;
    }
}

void FNodeStack::LayoutCenteredX() {
    if (mStackEntries.empty()) return;
    const float m = BetweenItemDefaultMargin;
    const float half = HalfStackLength(mStackEntries, m, &engine::Vector2::x);
    FNode* previous = nullptr;
    for (const FStackEntry& entry : mStackEntries) {
        FNode* node = entry.Node.Get();
        if (!node) continue;
        const float w = entry.Size.x, h = entry.Size.y;
        const float ox = entry.Offset.x, oy = entry.Offset.y;
        FNode* leftRef = previous ? previous : this;
        const HorizSide leftSide = previous ? HorizSide::Right : HorizSide::CenterX;
        // The same scheme sideways: widths 100 and 50 with a margin of 10 give a half of 80, so
        // the first spans -80 to 20 and the second 30 to 80.
        const float left = previous ? m + ox : -half + ox;
        node->DockCustom(leftRef, leftSide, left, leftRef, leftSide, left + w, this, VertSide::CenterY, oy + h / 2,
                         this, VertSide::CenterY, oy - h / 2);
        previous = node;
    }
}

void FNodeStack::LayoutFanned(bool inverted) {
    const int n = static_cast<int>(mStackEntries.size());
    if (n == 0) return;
    const float m = BetweenItemDefaultMargin;
    const float extra = FanExtraWidth;
    float total = m * static_cast<float>(n - 1);
    for (const FStackEntry& entry : mStackEntries) total += entry.Size.x + entry.Offset.x;
    // Small hands get a proportional share of the width: with 500 available and a full fan of 5,
    // three entries may take 300.
    const float available =
        n >= cFullFanEntries ? FanDimensions.x : FanDimensions.x * static_cast<float>(n) / cFullFanEntries;
    const float span = std::min(total, available);
    // Scales the advance between entries, not their widths, so a crowded fan overlaps. A total of
    // 600 in 500 points advances by 5/6 of each width.
    const float squeeze = total > available ? available / total : 1.0f;
    const float endAngle = FanEndRotation;
    // Spreads the angles evenly from -endAngle to +endAngle: five entries with an end of 10
    // degrees get -10, -5, 0, 5 and 10. The check avoids dividing by zero for a lone entry.
    const float angleStep = n > 1 ? 2 * endAngle / static_cast<float>(n - 1) : 0.0f;
    const float sign = inverted ? -1.0f : 1.0f;
    const bool widened = extra > std::numeric_limits<float>::denorm_min() && n > 1;
    // Height of the arc at the outermost angle. Subtracting it gives the end entries a lift of
    // zero, and a lone entry too, since it keeps the starting angle.
    const float endHeight = FanRadius * std::cos(endAngle * cDegreesToRadians);

    float cursor = -span / 2;
    float angle = -endAngle;
    for (const FStackEntry& entry : mStackEntries) {
        const float w = entry.Size.x, h = entry.Size.y;
        const float ox = entry.Offset.x, oy = entry.Offset.y;
        if (FNode* node = entry.Node.Get()) {
            const float half = widened ? (extra + w) / 2 : 0.0f;
            const float left = cursor + ox - half;
            // With a radius of 1000 and an end of 10 degrees the middle entry rises about 3 * 15.2
            // = 45.6 points; the inverted fan lowers it by as much and mirrors the rotation.
            const float lift = sign * cFanLift * (FanRadius * std::cos(angle * cDegreesToRadians) - endHeight);
            node->DockCustom(this, HorizSide::CenterX, left, this, HorizSide::CenterX, left + extra + w, this,
                             VertSide::CenterY, lift + oy + h / 2, this, VertSide::CenterY, lift + oy - h / 2);
            if (n > 1) node->SetRotation(sign * angle);
        }
        // Advances even when the node has gone, so the remaining entries keep the places and
        // angles worked out for the full count.
        cursor += squeeze * (extra + w);
        angle += angleStep;
    }
}

}  // namespace ui2d
