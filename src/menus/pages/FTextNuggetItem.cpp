/*
 * Lays out a title above a text and sets the list item's height from the two measured labels.
 * OnMade creates and docks the labels, then RefreshItemSize measures them and docks them again at
 * their real heights. The about and credits items differ only in the look they pass to the
 * constructor.
 */
#include "menus/pages/FTextNuggetItem.h"

#include "hud/FUI.h"
#include "ui2d/FColorNames.h"

namespace game {

namespace {
constexpr std::string_view cStyle = "DefaultStyle";

engine::Ref<text::FLabel> ItemLabel(const std::string& text, float pointSize, engine::Color color, bool wraps) {
    auto label = engine::Make<text::FLabel>(std::string(), std::string(cStyle), text, pointSize, false, true, false);
    label->SetColor(color);
    label->SetWrap(wraps);
    label->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    return label;
}
}  // namespace

FTextNuggetItem::FTextNuggetItem(engine::Vector2 size, std::string title, std::string text, Look look)
    : cItemWidth(size.x), mSize(size), mTitle(std::move(title)), mText(std::move(text)), mLook(look) {}

void FTextNuggetItem::OnMade() {
    FUIScrollListItem::OnMade();
    mTitleLabel = ItemLabel(mTitle, mLook.titlePointSize, mLook.titleColor, mLook.titleWraps);
    mTitleLabel->SetParent(this);
    mDescriptionLabel = ItemLabel(mText, mLook.textPointSize, engine::Color::White(), true);
    mDescriptionLabel->SetParent(this);
    // The given height is provisional. This docking sets the label widths, on which the wrapped
    // text's height depends, before RefreshItemSize measures it.
    mTitleLabel->DockInside(this, ui2d::InnerDock::Top, TitleLabelWidth(), mSize.y, 0.0f, -cLabelGap);
    mDescriptionLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, TextLabelWidth(), mSize.y, 0.0f,
                                   -cLabelGap);
    RefreshItemSize();
}

// Can be called again after OnMade, since it works from the stored strings and the existing
// labels. A title 40 high and a text 100 high make an item of 40 + 15 + 100 + 20 = 175.
void FTextNuggetItem::RefreshItemSize() {
    // An empty string counts as zero height whatever its label measures, but the gaps stay, so an
    // item with neither is still 35 high.
    const float titleHeight = mTitle.empty() ? 0.0f : mTitleLabel->TextHeight();
    const float textHeight = mText.empty() ? 0.0f : mDescriptionLabel->TextHeight();
    mTitleLabel->DockInside(this, ui2d::InnerDock::Top, TitleLabelWidth(), titleHeight, 0.0f, -cLabelGap);
    mDescriptionLabel->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, TextLabelWidth(), textHeight, 0.0f,
                                   -cLabelGap);
    SetItemSize({cItemWidth, titleHeight + cLabelGap + textHeight + cBottomGap});
}

// Titles wrap here, while those of the credits below do not.
FAboutListItem::FAboutListItem(engine::Vector2 size, std::string title, std::string text)
    : FTextNuggetItem(size, std::move(title), std::move(text),
                      {cTitlePointSize, ui2d::FColorNames::Get("MeridianRed"), true, cTextPointSize}) {}

FCreditsListItem::FCreditsListItem(engine::Vector2 size, std::string title, std::string text)
    : FTextNuggetItem(size, std::move(title), std::move(text),
                      {cTitlePointSize, FUI::Colors::UIEmphasis(), false, cTextPointSize}) {}

}  // namespace game
