/*
 * Shows a list's scroll state by polling it. Each update first fades the bar towards
 * ShouldBeVisible, then compares the list's scroll position and content size with the last ones
 * recorded, and places the thumb again only if they differ or mUpdateButtons asks for it. Updates
 * are subscribed while the bar is on the stage. The list is held weakly, so the public methods
 * check it before use, while the private helpers rely on HandleUpdate having done so.
 */
#include "menus/widgets/FUIScrollbar.h"

#include <algorithm>

#include "core/FAssert.h"
#include "engine/Time.h"
#include "menus/widgets/FUIScrollList.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr float cBordersFromAtlas = -1.0f;
}  // namespace

FUIScrollbar::FUIScrollbar(std::string name, FUIScrollList* list, engine::Vector2 size, bool horizontal)
    : FNode(std::move(name)), mList(list), mSize(size), mHorizontal(horizontal) {
    core::FAssert::That(list != nullptr, "list == null");
    mMobileScrollbarStyle = true;
    mButtonSize = horizontal ? FUIHorizontalScrollbar::cDefaultButtonSizeMobile : cDefaultButtonSizeMobile;
}

FUIScrollList* FUIScrollbar::List() const {
    return mList.Get();
}

void FUIScrollbar::OnMade() {
    FNode::OnMade();
    CalculateGutterSize();
    // The thumb starts square, as thick as the gutter.
    const float thickness = mHorizontal ? mGutterSize.y : mGutterSize.x;
    mThumbSize = {thickness, thickness};

    mGutter = engine::Make<ui2d::FSlicedSprite>(std::string(), cDefaultGutterSprite, cBordersFromAtlas);
    AddChild(mGutter.Get());
    mGutter->SetColor(cDefaultGutterColor);
    mGutter->DockInside(this, ui2d::InnerDock::Center, mGutterSize);

    mThumb = engine::Make<ui2d::FUIButton>(Name + "Thumb");
    mGutter->AddChild(mThumb.Get());
    mThumb->SetBackground(cDefaultThumbSprite);
    mThumb->DockInside(mGutter.Get(), ui2d::InnerDock::Center, mThumbSize);
    // The thumb is a button only for its background; with the collider off it cannot be dragged.
    mThumb->Collider()->Enabled = false;
}

// Also clears ShouldBeVisible, so after a resize the bar fades out until the flag is set again.
void FUIScrollbar::CalculateGutterSize() {
    mGutterSize = mSize - 2.0f * cDefaultThumbMargin;
    ShouldBeVisible = false;
}

void FUIScrollbar::UpdateSize(engine::Vector2 size) {
    mSize = size;
    CalculateGutterSize();
    if (mGutter) mGutter->DockInside(this, ui2d::InnerDock::Center, mGutterSize);
}

// Moves by one full list height, and does nothing at the top or once the list is gone.
void FUIScrollbar::PageUp() {
    if (FUIScrollList* list = List(); list && !list->IsAtTop()) list->ScrollUp(list->Height());
}

void FUIScrollbar::PageDown() {
    if (FUIScrollList* list = List(); list && !list->IsAtBottom()) list->ScrollDown(list->Height());
}

void FUIHorizontalScrollbar::PageLeft() {
    if (FUIScrollList* list = List(); list && !list->IsAtLeft()) list->ScrollLeft(list->Width());
}

void FUIHorizontalScrollbar::PageRight() {
    if (FUIScrollList* list = List(); list && !list->IsAtRight()) list->ScrollRight(list->Width());
}

void FUIScrollbar::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Removing first keeps a single subscription even if the bar was already subscribed; a second
    // one would run the fade twice per frame.
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIScrollbar::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FUIScrollbar::HandleUpdate);
    mUpdateButtons = true;
}

void FUIScrollbar::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIScrollbar::HandleUpdate);
}

void FUIScrollbar::HandleUpdate() {
    FNode::HandleUpdate();
    if (!List()) return;
    // Runs before the early return, since a bar must go on fading while its list rests.
    Fade(engine::Time::DeltaTime());
    if (!mUpdateButtons && !ListMovedOrResized()) return;
    FUIScrollList& list = *List();
    mLastScrollPosition = list.ScrollPosition();
    mLastScrollNodeSize = {list.ScrollNodeWidth(), list.ScrollNodeHeight()};
    mUpdateButtons = false;
    PlaceThumb();
    MarkDirtyRecursive();
}

// Alpha changes linearly with time: a frame of 0.05 s adds 0.05 / 0.25 = 0.2 on the way in and
// takes off 0.05 / 1 = 0.05 on the way out, stopping at 1 and 0.
void FUIScrollbar::Fade(float frameTime) {
    if (ShouldBeVisible && Alpha() < 1.0f)
        SetAlpha(std::min(Alpha() + frameTime / cScrollBarFadeInDuration, 1.0f));
    else if (!ShouldBeVisible && Alpha() > 0.0f)
        SetAlpha(std::max(Alpha() - frameTime / cScrollBarFadeOutDuration, 0.0f));
}

bool FUIScrollbar::ListMovedOrResized() const {
    FUIScrollList& list = *List();
    const engine::Vector2 position = list.ScrollPosition();
    if (mHorizontal) return position.x != mLastScrollPosition.x || list.ScrollNodeWidth() != mLastScrollNodeSize.x;
    return position.y != mLastScrollPosition.y || list.ScrollNodeHeight() != mLastScrollNodeSize.y;
}

void FUIScrollbar::PlaceThumb() {
    FUIScrollList& list = *List();
    const float content = mHorizontal ? list.ScrollNodeWidth() : list.ScrollNodeHeight();
    // Guards the divisions by content below; the thumb stays as it was.
    if (content <= 0.0f) return;
    const float view = mHorizontal ? list.Width() : list.Height();
    const float gutter = mHorizontal ? mGutterSize.x : mGutterSize.y;
    // A reference, so that only the side along the scroll axis changes and the other keeps the
    // gutter's thickness.
    float& length = mHorizontal ? mThumbSize.x : mThumbSize.y;
    const float ratio = view / content;
    if (ratio >= 1.0f) {
        length = gutter;
        mThumb->DockInside(mGutter.Get(), ui2d::InnerDock::Center, mThumbSize);
        SetVisible(false);
        return;
    }
    SetVisible(true);
    length = ratio * gutter;
    // Clamped first, so that a rubber band beyond the limits keeps the thumb inside the gutter.
    const float scroll = mHorizontal ? std::clamp(list.ScrollPosition().x, list.GetMinScrollX(), list.GetMaxScrollX())
                                     : std::clamp(list.ScrollPosition().y, list.GetMinScrollY(), list.GetMaxScrollY());
    // Scroll is measured from the content's centre, so half the hidden length is added to count
    // from the end. With a view of 200, content of 800 and a gutter of 200, the thumb is 50 long;
    // scroll 0 gives 300 / 800 * 200 = 75, which centres it, and scroll 300 gives 150, which puts
    // it at the far end. On the horizontal bar a growing scroll moves the thumb left from the
    // right end.
    const float offset = ((content - view) / 2 + scroll) / content * gutter;
    if (mHorizontal)
        mThumb->DockInside(mGutter.Get(), ui2d::InnerDock::Right, mThumbSize, {-offset, 0.0f});
    else
        mThumb->DockInside(mGutter.Get(), ui2d::InnerDock::Top, mThumbSize, {0.0f, -offset});
}

}  // namespace game
