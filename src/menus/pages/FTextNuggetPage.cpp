/*
 * Runs a modal box that shows one category of text nuggets in a scrolling list. OnMade builds the
 * fixed parts, FillList turns the entries into items through the subclass's MakeItem, and
 * LayoutPage docks everything and measures the items again. The close button and Escape both end
 * in CloseDialog, which starts the fade out.
 */
#include "menus/pages/FTextNuggetPage.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/platform/Input.h"
#include "hud/FUI.h"
#include "menus/pages/FTextNuggetItem.h"
#include "menus/pages/FTextNuggets.h"
#include "menus/widgets/FUIScrollbar.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

FTextNuggetPage::FTextNuggetPage(std::string name, std::string category, Shape shape)
    : FUIPage(std::move(name)), mCategory(std::move(category)), mShape(std::move(shape)) {
    Modal = true;
    TransitionStyle = TransitionStyles::Fade;
}

void FTextNuggetPage::OnMade() {
    FUIPage::OnMade();
    mCollider = engine::Make<ui2d::FUICollider>(mShape.colliderName, false);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(mShape.dialogName);
    mDialog->SetParent(this);
    // Called before the close button and the list join the box, so that the picture comes first
    // among its children.
    AddBackground(*mDialog);
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + "CloseButton");
    mCloseButton->SetBackground("ButtonClose.png");
    mCloseButton->AddHandleRelease(this, &FTextNuggetPage::HandleCloseButton);
    mCloseButton->SetParent(mDialog.Get());
    mScrollList = engine::Make<FUIScrollListVertical>(mShape.listName, mShape.scrollListSize, cListItemHeight, true);
    mScrollList->SetParent(mDialog.Get());
}

void FTextNuggetPage::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    CloseDialog();
}

// Leaves room for the scrollbar: if the list were 600 wide and the bar 40, items would be 560
// wide. The height is only a starting value, as each item sets its own from its text.
engine::Vector2 FTextNuggetPage::ItemSize() const {
    return {mShape.scrollListSize.x - FUIScrollbar::cDefaultButtonSizeMobile.x, cListItemHeight};
}

void FTextNuggetPage::FillList() {
    // Clearing first lets the list be filled again without doubling its entries.
    mScrollList->RemoveItems(true);
    for (const FTextNuggets::Entry& entry : FTextNuggets::Read(mCategory)) {
        const engine::Ref<FTextNuggetItem> item = MakeItem(entry.title, entry.text);
        mScrollList->AddItem(item.Get());
    }
    // Stacking waits until all items are in, because their heights differ with their texts.
    mScrollList->LayoutListContents();
    mScrollList->MarkDirtyRecursive();
    ScrollToStart();
}

void FTextNuggetPage::ScrollToStart() {
    mScrollList->SetScrollPosition(mScrollList->GetMinScrollX(), mScrollList->GetMinScrollY());
}

void FTextNuggetPage::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // The collider spans the whole screen and not just the box, so it also covers the area around
    // the dialog.
    mCollider->DockInside(this, ui2d::InnerDock::Center, screen ? screen->Size() : engine::Vector2{});
    mDialog->DockInside(this, ui2d::InnerDock::Center, mShape.dialogSize);
    mCloseButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, FUI::Buttons::BackButtonSize,
                             FUI::Buttons::BackButtonOffset);
    mScrollList->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, mShape.scrollListSize, mShape.scrollListOffset);
    // Runs after the shared parts are docked, so a subclass can place its own parts against them.
    LayoutExtras();
    // Items must have their new heights before LayoutListContents stacks them, or they would be
    // placed by the old ones.
    for (const auto& item : mScrollList->ListItems())
        if (auto* nugget = dynamic_cast<FTextNuggetItem*>(item.Get())) nugget->RefreshItemSize();
    mScrollList->LayoutListContents();
    MarkDirtyRecursive();
    // Each layout returns the list to its start, so a new layout while the page is open loses the
    // reader's place.
    ScrollToStart();
}

void FTextNuggetPage::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // The box gets its place and size before its transition starts.
    LayoutPage();
    TransitionIn(mDialog.Get());
}

bool FTextNuggetPage::HandleInput(float /*deltaTime*/) {
    if (!engine::Input::KeyDown(engine::Key::Escape)) return false;
    CloseDialog();
    // Escape counts as handled even when CloseDialog ignores it because the page is already
    // closing.
    return true;
}

void FTextNuggetPage::CloseDialog() {
    // One close per showing: a second Escape or press while the box fades out does nothing.
    if (TransitionOutInProgress || !On) return;
    // Comes after the guard, so repeated presses do not repeat the sound.
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSound);
    FUIPage::TransitionOut(mDialog.Get());
}

}  // namespace game
