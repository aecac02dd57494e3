/*
 * Builds one card of the string picker and reports a tap on it back to the picker. The constructor
 * stores the choice's data, and OnMade then creates the collider, box, icon and labels, each
 * docked against parts made before it. The picker is held weakly, so both the layout and the tap
 * handler check that it still exists.
 */
#include "menus/pages/FStringPickerEntry.h"

#include "hud/FUI.h"
#include "menus/pages/FPageStringPicker.h"
#include "ui2d/FAtlasManager.h"

namespace game {
namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cBoxElement = "UIBox001.png";
/// The element's own borders.
constexpr float cElementBorders = -1.0f;
/// The name label's height before its text has been measured.
constexpr float cFirstNameHeight = 48.0f;

}  // namespace

FStringPickerEntry::FStringPickerEntry(FPageStringPicker* picker, int index, std::string name, std::string visibleName,
                                       std::string details, std::string icon, bool current, bool selectable)
    : mEntryName(std::move(name)),
      mVisibleName(std::move(visibleName)),
      mDetails(std::move(details)),
      mIconName(std::move(icon)),
      mCurrent(current),
      mPageStringPickerParent(picker),
      mIndex(index),
      mSelectable(selectable) {}

void FStringPickerEntry::OnMade() {
    FUIScrollListItem::OnMade();
    const FPageStringPicker* picker = mPageStringPickerParent.Get();
    // Without a picker the margin and size are zero, so the card collapses instead of reading a
    // null pointer.
    const engine::Vector2 margin = picker ? picker->EntryMargin() : engine::Vector2{};
    const engine::Vector2 size = picker ? picker->EntrySize() : engine::Vector2{};

    mCollider = engine::Make<ui2d::FUICollider>("StringPickerEntryCollider", false);
    mCollider->AddSignalRelease(this, &FStringPickerEntry::HandleRelease, cReleaseDistance);
    mCollider->SetParent(this);
    mCollider->ExpandToFill(this);

    mBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cBoxElement, cElementBorders);
    mBackground->SetParent(this);
    mBackground->DockInside(this, ui2d::InnerDock::Center, size);

    mIcon = engine::Make<ui2d::FSprite>();
    mIcon->SetParent(this);
    // An icon name the atlas does not know is treated like an empty one: the sprite is hidden and
    // the labels start at the card's left edge.
    const bool hasIcon =
        !mIconName.empty() && ui2d::FAtlasManager::Shared().GetElementWithName(mIconName, true) != nullptr;
    if (hasIcon)
        mIcon->SetSprite(mIconName);
    else
        mIcon->SetVisible(false);
    // The icon is square and follows the card's height: a card 100 high gives a side of 100 - 8 =
    // 92.
    const float iconSide = size.y - cIconInset;
    mIcon->DockInside(this, ui2d::InnerDock::Left, {iconSide, iconSide}, {2.0f * margin.x, 0.0f});

    // Being unselectable is tested first, so a current choice that cannot be picked shows in grey
    // and not in the emphasis colour.
    const engine::Color color = !mSelectable ? cUnselectableColor
                                : mCurrent   ? FUI::Colors::UIEmphasis()
                                             : FUI::Colors::UITitle();
    mEntryLabel = engine::Make<text::FLabel>(std::string(cStyle), mVisibleName, cNamePointSize, false, true, false);
    mEntryLabel->ShrinkToFitContainer(true);
    mEntryLabel->SetColor(color);
    mEntryLabel->SetParent(this);
    // Name and details share this left edge, the icon's right side or the card's left, which keeps
    // the two lined up.
    ui2d::FNode* leftNode = hasIcon ? static_cast<ui2d::FNode*>(mIcon.Get()) : this;
    const ui2d::HorizSide leftSide = hasIcon ? ui2d::HorizSide::Right : ui2d::HorizSide::Left;
    // Places the name between two offsets from the top of the box. With a vertical margin of 10
    // and a height of 48, its top is at -10 and its bottom at -58.
    const auto dockName = [&](float height) {
        mEntryLabel->DockCustom(leftNode, leftSide, margin.x, this, ui2d::HorizSide::Right, -margin.x,
                                mBackground.Get(), ui2d::VertSide::Top, -margin.y, mBackground.Get(),
                                ui2d::VertSide::Top, -(height + margin.y));
    };
    // Docked twice on purpose: the first pass gives the label a width to fit its text into, and
    // the second sets the box to the height then measured.
    dockName(cFirstNameHeight);
    dockName(mEntryLabel->TextHeight());

    mDetailsLabel = engine::Make<text::FLabel>(std::string(cStyle), mDetails, cDetailsPointSize, false, true, false);
    mDetailsLabel->SetWrap(true);
    mDetailsLabel->SetClipWidth(size.x - mIcon->Extents().width - 2.0f * margin.x);
    mDetailsLabel->SetColor(color);
    mDetailsLabel->SetParent(this);
    // The details take what the name leaves, from its bottom edge down to the margin above the
    // card's bottom, so a taller name leaves them less room.
    mDetailsLabel->DockCustom(leftNode, leftSide, margin.x, this, ui2d::HorizSide::Right, -margin.x, mEntryLabel.Get(),
                              ui2d::VertSide::Bottom, 0.0f, this, ui2d::VertSide::Bottom, margin.y);
    SetItemSize(size);
}

// Needs the collider that OnMade creates, so it must not be called before then.
void FStringPickerEntry::SetParentContainerCollider(ui2d::FUICollider* parentCollider) {
    mCollider->SetParentContainerCollider(parentCollider);
}

void FStringPickerEntry::HandleRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    FPageStringPicker* picker = mPageStringPickerParent.Get();
    // A card that cannot be picked still has its collider, but a release on it ends here.
    if (picker && mSelectable) picker->SelectEntry(mIndex, mEntryName);
}

}  // namespace game
