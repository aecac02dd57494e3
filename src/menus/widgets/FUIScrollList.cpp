/*
 * Holds the items of a scrolling list and parents them to one container, the node that the scroll
 * node moves. Placing them is left to the derived forms: adding, removing or resizing here does
 * not lay anything out, so LayoutListContents has to follow. A form's layout starts with
 * BeginLayout, and its per-frame update ends with WheelAndScrollbar. The container exists only
 * once OnMade has run.
 */
#include "menus/widgets/FUIScrollList.h"

#include <algorithm>
#include <cmath>

#include "menus/widgets/FUIScrollListItem.h"
#include "menus/widgets/FUIScrollbar.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
// Gives the starting deselect distance: a list of 300 by 80 lets a drag move 40 before it counts
// as a scroll.
float HalfSmallerSide(engine::Vector2 size) {
    return std::min(size.x, size.y) / 2;
}
}  // namespace

FUIScrollList::FUIScrollList(std::string name, engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize)
    : FScrollNode(std::move(name)),
      DeselectDistance(HalfSmallerSide(defaultListSize)),
      mDefaultListSize(defaultListSize),
      mDefaultListItemSize(defaultListItemSize) {}

void FUIScrollList::OnMade() {
    FScrollNode::OnMade();
    SetCanZoom(false);
    SetMinZoomScale(1.0f);
    SetMaxZoomScale(1.0f);
    mListContainer = engine::Make<ui2d::FDimNode>(Name + "ListContainer");
    AddChild(mListContainer.Get());
    DockListContainer();
    SetNodeToScroll(mListContainer.Get());
}

// Gives the container the size of the window. The forms dock it again, at the size of their
// content, at the end of their layout.
void FUIScrollList::DockListContainer() {
    mListContainer->DockInside(this, ui2d::InnerDock::Top, mDefaultListSize);
}

FUIScrollListItem* FUIScrollList::GetItem(int index) const {
    if (index < 0 || index >= NumItems()) return nullptr;
    return mListItems[static_cast<std::size_t>(index)].Get();
}

bool FUIScrollList::AddItem(FUIScrollListItem* item) {
    if (!item || !mListContainer) return false;
    // An item held twice would be placed twice in a layout, the second place replacing the first
    // and leaving a gap, so duplicates are refused.
    const bool already = std::any_of(mListItems.begin(), mListItems.end(),
                                     [item](const engine::Ref<FUIScrollListItem>& held) { return held.Get() == item; });
    if (already) return false;
    mListItems.emplace_back(item);
    mListContainer->AddChild(item);
    item->SetList(this);
    item->MarkDirtyRecursive();
    item->SetParentContainerCollider(Collider());
    return true;
}

void FUIScrollList::RemoveItems(bool fullCleanUpNodes) {
    for (const engine::Ref<FUIScrollListItem>& item : mListItems) {
        if (fullCleanUpNodes) {
            ui2d::FNode::Cleanup(item.Get());
        } else {
            item->Unparent();
            // The item was docked inside the container by the layout; that tie is dropped along
            // with the parent, so that the item can be placed elsewhere.
            item->RemoveConstraints();
        }
    }
    // Cleared only after the loop, which walks this vector. This also drops the list's own
    // references, so an item meant for reuse needs another holder.
    mListItems.clear();
}

void FUIScrollList::UnselectAllItems() {
    for (const engine::Ref<FUIScrollListItem>& item : mListItems) item->Select(false, false);
}

void FUIScrollList::SelectItem(int index) {
    if (FUIScrollListItem* item = GetItem(index)) item->Select(true, false);
}

FUIScrollListItem* FUIScrollList::GetHoverItem() {
    const engine::Vector2 mouse = ui2d::Tessera::GetMousePosition();
    // Tested first because items scrolled out of the window keep their place in the container and
    // could otherwise be found under a mouse that is outside the list.
    if (!Collider()->ContainsPoint(mouse, nullptr)) return nullptr;
    for (const engine::Ref<FUIScrollListItem>& item : mListItems)
        if (item->IsMouseOver(mouse)) return item.Get();
    return nullptr;
}

// Replaces any distance given to AddSignalDeselect with the one derived from the new size. The
// container goes back to the window's size until the next LayoutListContents.
void FUIScrollList::UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize) {
    mDefaultListSize = defaultListSize;
    mDefaultListItemSize = defaultListItemSize;
    DeselectDistance = HalfSmallerSide(defaultListSize);
    DockListContainer();
}

engine::Vector2 FUIScrollList::SizeOf(const FUIScrollListItem& item) const {
    return item.HasItemSize() ? item.ItemSize() : mDefaultListItemSize;
}

void FUIScrollList::BeginLayout() {
    Collider()->ExpandToFill(this);
    mListContainer->SetPosition({0.0f, 0.0f});
}

void FUIScrollList::StopScrolling() {
    mGliding = false;
    mDragging = false;
    mVelocityEntries.clear();
    mVelocity = {};
}

void FUIScrollList::SelfResizeExtents() {
    const engine::Vector2 position = ScrollPosition();
    FScrollNode::SelfResizeExtents();
    SetScrollPosition(position);
}

void FUIScrollList::HandleTapMove(ui2d::FUICollider* collider, ui2d::FTouch touch) {
    FScrollNode::HandleTapMove(collider, touch);
    if (!mTouchStarted || mSignalDeselect.Empty()) return;
    const engine::Vector2 moved = ScrollPosition() - mDragStartScrollPos;
    // Compares squares, which spares a square root. A move of (30, 40) gives 2500; with a distance
    // of 50 that is equal, not greater, so nothing is raised yet.
    if (moved.x * moved.x + moved.y * moved.y > DeselectDistance * DeselectDistance) mSignalDeselect.Raise();
}

void FUIScrollList::DockScrollbar(FUIScrollbar& scrollbar, bool alongBottom, float thickness) {
    using ui2d::HorizSide;
    using ui2d::VertSide;
    AddChild(&scrollbar);
    // Offsets grow to the right and upwards, hence minus `thickness` from the right edge but plus
    // `thickness` from the bottom one. The bar lies within the list's bounds and takes no width or
    // height from it.
    if (alongBottom)
        scrollbar.DockCustom(this, HorizSide::Left, 0, this, HorizSide::Right, 0, this, VertSide::Bottom, thickness,
                             this, VertSide::Bottom, 0);
    else
        scrollbar.DockCustom(this, HorizSide::Right, -thickness, this, HorizSide::Right, 0, this, VertSide::Top, 0,
                             this, VertSide::Bottom, 0);
}

void FUIScrollList::WheelAndScrollbar(FUIScrollbar* scrollbar, bool alongX, float wheelStep) {
    const float wheel = ui2d::Tessera::MouseWheel();
    if (wheel != 0.0f) {
        const engine::Vector2 local = ScreenToLocal(ui2d::Tessera::Instance()->Platform().MousePosition());
        // Local coordinates have their origin at the list's centre, so each half size is the limit
        // on either side.
        const bool inside = std::abs(local.x) <= Width() / 2 && std::abs(local.y) <= Height() / 2;
        // Only the sign of the wheel counts: a reading of 3 in one frame scrolls a single step, as
        // 1 does.
        if (inside && alongX)
            wheel > 0 ? ScrollRight(wheelStep) : ScrollLeft(wheelStep);
        else if (inside)
            wheel > 0 ? ScrollUp(wheelStep) : ScrollDown(wheelStep);
    }
    // A form made without a scrollbar passes null; the wheel has already been handled by then.
    if (!scrollbar) return;
    const float glide = alongX ? Velocity().x : Velocity().y;
    scrollbar->ShouldBeVisible = Dragging() || std::abs(glide) > cBeginFadeoutMinGlideVelocity;
}

}  // namespace game
