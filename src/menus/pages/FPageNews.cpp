/*
 * Builds a modal page with a framed, scrolling list and fills it either with the feed's news or
 * with the notes of each build. OnMade creates the nodes and fills the list once, LayoutPage
 * places them, and HandleAddedToStage lays out again before the box fades in. Mode is read when
 * the list is filled, so a caller that changes it afterwards has to call AddNewsItemsToList for
 * the change to show. The close button and Escape both end in CloseDialog, which fades out the
 * same node that was faded in.
 */
#include "menus/pages/FPageNews.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "engine/platform/Input.h"
#include "hud/FUI.h"
#include "menus/pages/FNewsListItem.h"
#include "services/news/FNewsManager.h"
#include "text/FLoc.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr float cDefaultBorder = -1.0f;
constexpr std::size_t cIsoDateLength = 10;

/// The day of a build, as the string tables show dates.
std::string DateText(const core::FDateTime& date) {
    // The date part of an ISO string is its first ten characters: "2024-03-05T14:30:00" becomes
    // "2024-03-05".
    return date.ToIsoString().substr(0, cIsoDateLength);
}

}  // namespace

FPageNews::FPageNews() : FUIPage("News") {
    Modal = true;
    SepiaUnder = true;
}

void FPageNews::OnMade() {
    FUIPage::OnMade();
    mCollider = engine::Make<ui2d::FUICollider>("NewsCollider", false);
    // The collider hangs on the page and not on the box, so it can span the screen and takes no
    // part in the box's fade.
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>("NewsDialog");
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSlicedSprite>("Background", "UIBox001.png", cDefaultBorder);
    mBackground->SetParent(mDialog.Get());
    mBackgroundBorder = engine::Make<ui2d::FSlicedSprite>("BackgroundBorder", "UIBorder001.png", cDefaultBorder);
    mBackgroundBorder->SetParent(mDialog.Get());
    mTitleLabel = engine::Make<text::FLabel>("Title", std::string(cStyle), text::FLoc::GetString("NewsDialog.Title"),
                                             cTitlePointSize, false, true, false);
    mTitleLabel->SetParent(mDialog.Get());
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + "CloseButton");
    mCloseButton->SetBackground("ButtonClose.png");
    mCloseButton->AddHandleRelease(this, &FPageNews::HandleCloseButton);
    mCloseButton->SetParent(mDialog.Get());
    mScrollList = engine::Make<FUIScrollListVertical>("ScoreScrollList", cScrollListSize, cScrollListItemSize.y, true);
    mScrollList->SetParent(mDialog.Get());
    TransitionStyle = TransitionStyles::Fade;
    // This has to come last: filling the list uses mScrollList and mTitleLabel without a null
    // check.
    AddNewsItemsToList();
}

void FPageNews::AddNewsItemsToList() {
    // The old rows go first, because the fill below appends; without this a second call would show
    // every entry twice.
    mScrollList->RemoveItems(true);
    if (Mode == Modes::BuildNotes)
        AddBuildNotes();
    else
        AddNews();
    mScrollList->LayoutListContents();
    mScrollList->MarkDirtyRecursive();
    // The scroll limits are read after the new rows are laid out, and the list starts again from
    // its minimum position.
    mScrollList->SetScrollPosition(mScrollList->GetMinScrollX(), mScrollList->GetMinScrollY());
}

void FPageNews::AddItem(const std::string& title, const std::string& description, const std::string& url) {
    auto item = engine::Make<FNewsListItem>(mScrollList.Get(), cScrollListItemSize.x, title, description, url);
    mScrollList->AddItem(item.Get());
}

void FPageNews::AddBuildNotes() {
    mTitleLabel->SetText(text::FLoc::GetString("BuildNotesDialog.Title"));
    // The founders' entry is added unconditionally, so this mode shows one row even when there are
    // no build notes.
    AddItem(text::FLoc::GetString("BuildNotesDialog.FoundersBuildNotesTitle"),
            text::FLoc::GetString("BuildNotesDialog.FoundersBuildNotesText"), "");
    for (const FBuildNotes& notes : FNewsManager::BuildNotes()) {
        if (notes.Text.empty()) continue;
        // MinValue stands for a build without a date; such a build gets the title format that has
        // no date in it.
        const bool dated = notes.DateTime != core::FDateTime::MinValue();
        const std::string title = dated ? text::FLoc::Format("BuildNotesDialog.BuildWithDate", notes.CoreBuildNumber,
                                                             DateText(notes.DateTime))
                                        : text::FLoc::Format("BuildNotesDialog.Build", notes.CoreBuildNumber);
        AddItem(title, notes.Text, "");
    }
    const int highest = FNewsManager::GetHighestBuildNumber();
    // The number only moves up, and the player data is saved only when it did. With 120 seen and
    // 125 as the highest, 125 is stored and saved; the next fill compares 125 with 125 and writes
    // nothing.
    if (FApp::PlayerData && highest > FApp::PlayerData->HighestBuildNumberSeen) {
        FApp::PlayerData->HighestBuildNumberSeen = highest;
        FApp::PlayerData->Save();
    }
}

void FPageNews::AddNews() {
    mTitleLabel->SetText(text::FLoc::GetString("NewsDialog.Title"));
    for (int index = 0; index < FNewsManager::GetNumNewsItems(); ++index)
        if (const FNewsItem* news = FNewsManager::GetNewsItem(index))
            AddItem(news->Title, news->Description, news->URL);
}

void FPageNews::LayoutPage() {
    FUIPage::LayoutPage();
    const engine::Vector2 screenSize = FUI::Screens::Size();
    mCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mDialog->DockInside(this, ui2d::InnerDock::Center, cDialogSize);
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cDialogSize);
    mBackgroundBorder->DockInside(mDialog.Get(), ui2d::InnerDock::Center, cDialogSize);
    // Negative offsets move down from the top edge. In the 640 high box the title covers 32 to 104
    // from the top, and the list, 480 high and raised 32 from the bottom, begins at 128, which
    // leaves a gap of 24.
    mTitleLabel->DockInside(mDialog.Get(), ui2d::InnerDock::Top, cTitleSize, {0.0f, cTitleOffset});
    mTitleLabel->SetColor(FUI::Colors::UITitle());
    mCloseButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, FUI::Buttons::BackButtonSize,
                             FUI::Buttons::BackButtonOffset);
    mScrollList->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, cScrollListSize, {0.0f, cListOffset});
    for (const auto& item : mScrollList->ListItems())
        if (auto* news = dynamic_cast<FNewsListItem*>(item.Get())) news->RefreshItemSize();
    mScrollList->LayoutListContents();
    MarkDirtyRecursive();
    mScrollList->SetScrollPosition(mScrollList->GetMinScrollX(), mScrollList->GetMinScrollY());
}

void FPageNews::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    LayoutPage();
    TransitionIn(mDialog.Get());
}

bool FPageNews::HandleInput(float /*deltaTime*/) {
    // Escape counts as handled even while the box is already fading out; CloseDialog then returns
    // early.
    if (!engine::Input::KeyDown(engine::Key::Escape)) return false;
    CloseDialog();
    return true;
}

void FPageNews::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    CloseDialog();
}

void FPageNews::CloseDialog() {
    // One close: a second Escape while the box fades out does nothing more.
    if (TransitionOutInProgress) return;
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet("UIButtonClose");
    FUIPage::TransitionOut(mDialog.Get());
}

}  // namespace game
