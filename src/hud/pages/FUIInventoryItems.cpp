/*
 * Provides the touchable cells of the inventory lists: a base cell with a collider and an icon,
 * and kinds that add a caption or a number. Constructors only store values and OnMade builds the
 * nodes, so a status update, which writes to the icon and label, must come after it. A touch
 * released on the collider goes through HandleColliderRelease to the cell's own HandleRelease,
 * which decides whether the cell reacts and hands its details or index to the stored action. Icon
 * names pass through one lookup that puts a plain square in place of an unknown picture.
 */
#include "hud/pages/FUIInventoryItems.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/OutfitHandler.h"
#include "hud/FUI.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FColorNames.h"

namespace game {

namespace {

constexpr std::string_view cFallbackIcon = "BlackSquare.png";
constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cTapSoundSet = "UIButton";
constexpr std::string_view cNumberColor = "DarkGray";

void PlayTapSound() {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cTapSoundSet);
}

}  // namespace

// ---- The cell ----

FUIInventoryCell::FUIInventoryCell(std::string name, std::string icon)
    : FUIScrollListItem(std::move(name)), mIconName(std::move(icon)) {}

void FUIInventoryCell::OnMade() {
    FUIScrollListItem::OnMade();
    mCollider = engine::Make<ui2d::FUICollider>(Name + ".Collider", false);
    mCollider->SetParent(this);
    mCollider->ExpandToFill(this);
    mCollider->AddSignalRelease(this, &FUIInventoryCell::HandleColliderRelease, cReleaseDistance);
    mIcon = engine::Make<ui2d::FSprite>(Name + ".Icon", IconOrFallback(mIconName));
    mIcon->SetParent(this);
    mIcon->ExpandToFill(this);
}

// The result is a view of the argument or of the constant, never a copy. Callers here pass a
// temporary string and use the view within the same expression; storing it would leave it
// dangling.
std::string_view FUIInventoryCell::IconOrFallback(std::string_view icon) {
    const bool known = !icon.empty() && ui2d::FAtlasManager::Shared().GetElementWithName(icon, true);
    return known ? icon : cFallbackIcon;
}

// Needs the collider, so it may be called only after OnMade.
void FUIInventoryCell::SetParentContainerCollider(ui2d::FUICollider* parentCollider) {
    mCollider->SetParentContainerCollider(parentCollider);
}

void FUIInventoryCell::HandleColliderRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    HandleRelease();
}

// ---- Items of the inventory tab ----

FUIInventoryItem::FUIInventoryItem(int index, std::string icon, std::string labelText, std::string details,
                                   ReleaseAction onRelease)
    : FUIInventoryCell("InventoryItem." + std::to_string(index), std::move(icon)),
      Index(index),
      Details(std::move(details)),
      mLabelText(std::move(labelText)),
      mOnRelease(std::move(onRelease)) {}

void FUIInventoryItem::OnMade() {
    // Must come first: it makes the icon, which is docked anew below in place of the base cell's
    // full-size fill.
    FUIInventoryCell::OnMade();
    mLabel = engine::Make<text::FLabelDropshadow>(Name + ".Label", std::string(cStyle), mLabelText, cPointSize, true);
    mLabel->SetParent(this);
    // A name drawn over the picture hides both: the text takes the bottom line, the icon the square above it, in
    // every item alike so that a row's pictures keep one size.
    using ui2d::HorizSide;
    using ui2d::VertSide;
    mLabel->DockCustom(this, HorizSide::Left, 0.0f, this, HorizSide::Right, 0.0f, this, VertSide::Bottom,
                       cCaptionHeight, this, VertSide::Bottom, 0.0f);
    // Half the caption height comes off each side, so the icon loses as much width as height. With
    // a caption of 20, an item of 100 by 100 gets a picture of 80 by 80.
    const float squareInset = cCaptionHeight / 2.0f;
    mIcon->DockCustom(this, HorizSide::Left, squareInset, this, HorizSide::Right, -squareInset, this, VertSide::Top,
                      0.0f, this, VertSide::Bottom, cCaptionHeight);
}

void FUIInventoryItem::HandleRelease() {
    // An item without details is inert and makes no sound. One with details clicks even when no
    // action is set.
    if (Details.empty()) return;
    PlayTapSound();
    if (mOnRelease) {
        const ReleaseAction action = mOnRelease;
        action(Details);
    }
}

void FUIInventoryItem::UpdateStatus(bool collected, const std::string& icon, const std::string& labelText,
                                    bool selected) {
    Collected = collected;
    Selected = selected;
    // The icon comes without its ending here: "Lamp" becomes "Lamp.png", or "Lamp.Selected.png"
    // when selected. Picture and text are set even for an uncollected item, which is then hidden.
    mIcon->SetElementByName(IconOrFallback(icon + (selected ? ".Selected.png" : ".png")));
    mLabel->SetText(labelText);
    mIcon->SetVisible(collected);
    mLabel->SetVisible(collected);
}

FUIInventoryQuestItem::FUIInventoryQuestItem(int index, int dbid, std::string icon, std::string details,
                                             ReleaseAction onRelease)
    : FUIInventoryItem(index, std::move(icon), "", std::move(details), std::move(onRelease)), DBID(dbid) {}

void FUIInventoryQuestItem::UpdateStatus(bool collected, const std::string& icon, const std::string& labelText,
                                         bool selected) {
    Selected = selected;
    mIcon->SetElementByName(IconOrFallback(icon + (selected ? ".Selected.png" : ".png")));
    mLabel->SetText(labelText);
    // Hands over to the one-argument form, which records the flag and leaves visibility alone, so
    // unlike the plain item this one is not hidden while uncollected.
    UpdateStatus(collected);
}

void FUIInventoryQuestItem::UpdateStatus(bool collected) {
    Collected = collected;
    mIcon->SetColor(FUI::Colors::White());
}

// ---- Numbered cells of the collection tabs ----

FUINumberedItem::FUINumberedItem(std::string kind, int index, bool collected, bool selected, std::string icon,
                                 std::string selectedIcon, ReleaseAction onRelease)
    : FUIInventoryCell(kind + "." + std::to_string(index), std::move(icon)),
      Index(index),
      Collected(collected),
      Selected(selected),
      mSelectedIconName(std::move(selectedIcon)),
      mOnRelease(std::move(onRelease)) {}

void FUINumberedItem::OnMade() {
    FUIInventoryCell::OnMade();
    // Index counts from zero and the label from one, so the cell with index 0 reads "1".
    mLabel =
        engine::Make<text::FLabel>(Name + ".Label", std::string(cStyle), std::to_string(Index + 1), cPointSize, true);
    mLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mLabel->SetColor(ui2d::FColorNames::Get(cNumberColor));
    mLabel->SetParent(this);
    mLabel->ExpandToFill(this);
    // Comes last because it touches both the icon and the label.
    ShowStatus();
}

void FUINumberedItem::UpdateStatus(bool collected, bool selected) {
    Collected = collected;
    Selected = selected;
    ShowStatus();
}

// Picture and number exclude each other: a collected cell shows its icon, an uncollected one its
// number.
void FUINumberedItem::ShowStatus() {
    mIcon->SetElementByName(IconOrFallback(Selected ? mSelectedIconName : mIconName));
    mIcon->SetVisible(Collected);
    mLabel->SetVisible(!Collected);
}

void FUINumberedItem::HandleRelease() {
    // An uncollected cell, or one with no action, ignores the touch without a sound.
    if (!Collected || !mOnRelease) return;
    PlayTapSound();
    // The action may rebuild the list and destroy this cell; a local copy keeps the function alive
    // until its call returns.
    const ReleaseAction action = mOnRelease;
    action(Index);
}

void FUIOutfitItem::UpdateStatus(bool collected, bool selected, const std::string& characterName) {
    // The names must be set before the base call, which reads them to pick the picture. While the
    // outfit is uncollected they keep their earlier values, as the icon is hidden anyway.
    if (collected) {
        mIconName = OutfitHandler::GetUnselectedSpriteforCharacter(characterName);
        mSelectedIconName = OutfitHandler::GetSelectedSpriteforCharacter(characterName);
    }
    FUINumberedItem::UpdateStatus(collected, selected);
}

}  // namespace game
