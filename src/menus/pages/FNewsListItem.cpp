/*
 * Builds one entry of the news list from a title, a description and a link that may be empty, and
 * fits its height to its text. The constructor only stores the texts and widths; OnMade makes the
 * labels and the button with provisional heights, and RefreshItemSize then replaces these with
 * measured ones and sets the item's size. An empty link hides the button, leaves the title the
 * full width and makes a press do nothing.
 */
#include "menus/pages/FNewsListItem.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "hud/FUI.h"
#include "menus/widgets/FUIScrollList.h"
#include "services/links/FCustomLinks.h"
#include "text/FLoc.h"

namespace game {

namespace {
constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cButtonElement = "ButtonInternal.png";
}  // namespace

// The label widths come from the parameter and not from cItemWidth, which is declared after them
// and so is not yet set when they are computed. A width of 800 gives a title of 770 and a
// description of 720.
FNewsListItem::FNewsListItem(FUIScrollList* scrollList, float width, std::string title, std::string description,
                             std::string url)
    : FUIScrollListItem("NewsListItem"),
      mScrollList(scrollList),
      mTitle(std::move(title)),
      mDescription(std::move(description)),
      cTitleLabelWidth(width - 2.0f * cTitleBorder),
      cTextLabelWidth(width - 2.0f * cTextBorder),
      cItemWidth(width),
      mURL(std::move(url)) {}

void FNewsListItem::OnMade() {
    FUIScrollListItem::OnMade();
    mMoreInfoButton = engine::Make<ui2d::FUIButton>("MoreInfoButton");
    mMoreInfoButton->SetParent(this);
    mMoreInfoButton->AddHandleRelease(this, &FNewsListItem::HandleMoreInfoButton);
    mMoreInfoButton->SetBackground(cButtonElement);
    // A drag that starts on the button scrolls the list.
    if (FUIScrollList* list = mScrollList.Get())
        mMoreInfoButton->Collider()->SetParentContainerCollider(list->Collider());
    mMoreInfoButton->SetText(text::FLoc::GetString("NewsDialog.MoreInfoButton"), std::string(cStyle), cButtonPointSize,
                             cButtonTextBorder);
    mMoreInfoButton->DockInside(this, ui2d::InnerDock::TopRight, cMoreInfoButtonWidth, cMoreInfoButtonHeight,
                                -cTitleBorder, 0.0f);
    mMoreInfoButton->SetVisible(!mURL.empty());

    mTitleLabel = engine::Make<text::FLabel>("TitleLabel", std::string(cStyle), "", cTitlePointSize, true, true, false);
    mTitleLabel->SetParent(this);
    mTitleLabel->SetColor(FUI::Colors::UIEmphasis());
    mTitleLabel->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    mTitleLabel->SetText(mTitle);
    mTitleLabel->DockInside(this, ui2d::InnerDock::Left, TitleWidth(), cTitleHeight, cTitleBorder, 0.0f);

    mDescriptionLabel = engine::Make<text::FLabel>("DescriptionLabel", std::string(cStyle), "", cDescriptionPointSize,
                                                   false, true, false);
    mDescriptionLabel->SetParent(this);
    mDescriptionLabel->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    mDescriptionLabel->SetColor(engine::Color::White());
    mDescriptionLabel->SetWrap(true);
    mDescriptionLabel->SetText(mDescription);
    mDescriptionLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, cTextLabelWidth, cDescriptionHeight,
                                   0.0f, -cTitleBorder);
    // Must come last: it measures both labels, so they need their texts first.
    RefreshItemSize();
}

// With a link the title leaves room for the button: at an item width of 800 it gets 770 - 250 =
// 520 instead of 770.
float FNewsListItem::TitleWidth() const {
    return mURL.empty() ? cTitleLabelWidth : cTitleLabelWidth - cMoreInfoButtonWidth;
}

void FNewsListItem::RefreshItemSize() {
    // An empty text counts as no height, whatever the label would measure for it.
    const float titleHeight = mTitleLabel->Text().empty() ? 0.0f : mTitleLabel->TextHeight();
    mTitleLabel->DockInside(this, ui2d::InnerDock::Top, TitleWidth(), titleHeight, -cTitleBorder, 0.0f);
    const float descriptionHeight = mDescriptionLabel->Text().empty() ? 0.0f : mDescriptionLabel->TextHeight();
    mDescriptionLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, cTextLabelWidth, descriptionHeight, 0.0f,
                                   -cTitleBorder);
    // The title's measured height does not enter the sum; the fixed 95 stands for its line and the
    // gap. A description 120 high gives 120 + 95 + 60 = 275.
    SetItemSize({cItemWidth, descriptionHeight + cItemHeightAboveDescription + cBetweenItemSpacing});
}

void FNewsListItem::HandleMoreInfoButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (mURL.empty()) return;
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet("UIButton");
    FCustomLinks::HandleCustomURL(mURL);
}

}  // namespace game
