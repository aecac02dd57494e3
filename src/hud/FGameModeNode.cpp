/*
 * Builds one save slot's button from three children: a wrapped title at the top, a row of
 * character icons below it and a wrapped info text at the bottom. OnMade creates them once,
 * SelfResizeExtents places the title and the icon row, and SetSaveSlotInfo fills in what depends
 * on the slot. OnMade has to run before the other two, since they use the children without
 * checking them for null. SetSaveSlotInfo can be called again for another slot because it empties
 * the icon row before refilling it.
 */
#include "hud/FGameModeNode.h"

#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"

namespace game {

FGameModeNode::FGameModeNode(std::string name, std::string titleText)
    : FUIScrollListItemButton(std::move(name)), mTitleText(std::move(titleText)) {}

// The base class runs first here and in SelfResizeExtents, so the button's own set-up is done
// before the children are added or docked to it.
void FGameModeNode::OnMade() {
    FUIScrollListItemButton::OnMade();
    mCharactersUnlocked =
        engine::Make<ui2d::FNodeStack>(Name + ".CharactersUnlocked", ui2d::FNodeStack::Modes::CenteredX, cIconOverlap);
    mTitleLabel = engine::Make<text::FLabel>(Name + ".Title", std::string(cStyle), mTitleText, cTitlePointSize, true,
                                             true, false);
    mTitleLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::Top);
    mTitleLabel->SetWrap(true);
    mOtherInfoLabel = engine::Make<text::FLabel>(Name + ".OtherInfo", std::string(cStyle), std::string(),
                                                 cInfoPointSize, true, true, false);
    mOtherInfoLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::Bottom);
    mOtherInfoLabel->SetWrap(true);
    AddChild(mCharactersUnlocked.Get());
    AddChild(mTitleLabel.Get());
    AddChild(mOtherInfoLabel.Get());
}

// The info label is not docked here because its height depends on whether the slot holds a game,
// which only SetSaveSlotInfo knows.
void FGameModeNode::SelfResizeExtents() {
    FUIScrollListItemButton::SelfResizeExtents();
    mTitleLabel->DockInside(this, ui2d::InnerDock::Top, InfoWidth(), cTitleHeight, 0.0f, -cTitleTopInset);
    // The row hangs from the title's lower edge, so the title must be docked first.
    mCharactersUnlocked->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, InfoWidth(), cIconRowHeight);
}

void FGameModeNode::SetSaveSlotInfo(const FPlayerState* currentSave, int type) {
    // Without this, a second call would stack the new icons after those of the slot shown before.
    mCharactersUnlocked->ClearStack(true);
    const float height = ItemSize().y;
    if (currentSave) {
        // The icon row takes its share of the height only in this branch. An item 400 high leaves
        // 400 - 96 - 64 = 240, less cInfoSpareHeight, for the text; an empty slot leaves 336, less
        // the same.
        mOtherInfoLabel->DockInside(this, ui2d::InnerDock::Bottom, InfoWidth(),
                                    height - cIconRowHeight - cTitleHeight - cInfoSpareHeight, 0.0f, cInfoBottomInset);
        StackUnlockedCharacters();
        mOtherInfoLabel->SetText(
            text::FLoc::Format("TimeSpentFormatSingleLine", text::FLoc::GetFormattedTime(currentSave->TotalGameTime)) +
            "\n" + currentSave->GetPercentCompleteString(true));
    } else {
        // The save type matters only for an empty slot: 0 gives the normal mode's text, any other
        // value the classic one's.
        mOtherInfoLabel->SetText(
            text::FLoc::GetString(type != 0 ? "SelectGameMode.Classic.Details" : "SelectGameMode.Normal.Details"));
        mOtherInfoLabel->DockInside(this, ui2d::InnerDock::Bottom, InfoWidth(),
                                    height - cTitleHeight - cInfoSpareHeight, 0.0f, cInfoBottomInset);
    }
    // The texts were made before the button's background: without this they would lie beneath it.
    BringTextsToTop();
    MarkDirtyRecursive();
}

void FGameModeNode::StackUnlockedCharacters() {
    // Without the unit manager the row simply stays empty; the texts are still filled in.
    if (!FApp::ProtoUnitManager) return;
    for (const FProtoUnit* unit : FApp::ProtoUnitManager->GetProtoUnitsWithTag(cPlayerCharacterTag)) {
        // The unlock conditions are asked afresh on each call, so the statistics must already be
        // those of the slot being shown.
        if (!unit->CheckUnlockRequirements()) continue;
        auto icon =
            engine::Make<ui2d::FSprite>(Name + ".CharSprite." + unit->Name(), unit->Name() + std::string(cIconSuffix));
        mCharactersUnlocked->StackChild(icon.Get(), {cIconSize, cIconSize}, {0.0f, 0.0f});
    }
}

// Each call lifts its node above the others, so the order counts: the info text ends up in front
// of the icons, and the icons in front of the title.
void FGameModeNode::BringTextsToTop() {
    mTitleLabel->MoveToTop();
    mCharactersUnlocked->MoveToTop();
    mOtherInfoLabel->MoveToTop();
}

}  // namespace game
