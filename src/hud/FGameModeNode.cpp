#include "hud/FGameModeNode.h"

#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"

namespace game {
namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cIconSuffix = "_Icon_Full.png";

}  // namespace

FGameModeNode::FGameModeNode(std::string name, std::string titleText)
    : FUIScrollListItemButton(std::move(name)), mTitleText(std::move(titleText)) {}

void FGameModeNode::OnMade() {
    FUIScrollListItemButton::OnMade();
    mCharactersUnlocked =
        engine::Make<ui2d::FNodeStack>(Name + ".CharactersUnlocked", ui2d::FNodeStack::Modes::CenteredX, cIconOverlap);
    mTitleLabel =
        engine::Make<text::FLabel>(Name + ".Title", std::string(cStyle), mTitleText, cTitleHeight, true, true, false);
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

void FGameModeNode::SelfResizeExtents() {
    FUIScrollListItemButton::SelfResizeExtents();
    mTitleLabel->DockInside(this, ui2d::InnerDock::Top, InnerWidth(), cTitleHeight, 0.0f, cTitleTopOffset);
    mCharactersUnlocked->DockOutside(mTitleLabel.Get(), ui2d::OuterDock::Bottom, InnerWidth(), cIconRowHeight);
}

void FGameModeNode::AddUnlockedCharacterIcons() {
    if (!FApp::ProtoUnitManager) return;
    for (const FProtoUnit* proto : FApp::ProtoUnitManager->GetProtoUnitsWithTag(cPlayerCharacterTag)) {
        if (!proto->CheckUnlockRequirements()) continue;
        auto icon = engine::Make<ui2d::FSprite>(Name + ".CharSprite." + proto->Name(),
                                                proto->Name() + std::string(cIconSuffix));
        mCharactersUnlocked->StackChild(icon.Get(), {cIconSize, cIconSize}, {0.0f, 0.0f});
    }
}

void FGameModeNode::SetSaveSlotInfo(const FPlayerState* currentSave, int type) {
    mCharactersUnlocked->ClearStack(true);
    const float itemHeight = ItemSize().y;
    if (currentSave) {
        mOtherInfoLabel->DockInside(this, ui2d::InnerDock::Bottom, InnerWidth(),
                                    itemHeight - cIconRowHeight - cTitleHeight - cSideMargin, 0.0f, cInfoBottomOffset);
        AddUnlockedCharacterIcons();
        const std::string playTime = text::FLoc::GetFormattedTime(static_cast<float>(currentSave->TotalGameTime));
        mOtherInfoLabel->SetText(text::FLoc::Format("TimeSpentFormatSingleLine", playTime) + "\n" +
                                 currentSave->GetPercentCompleteString(true));
        // Over the button's own background, which the list item made first.
        mTitleLabel->MoveToTop();
        mCharactersUnlocked->MoveToTop();
        mOtherInfoLabel->MoveToTop();
        return;
    }
    mOtherInfoLabel->SetText(
        text::FLoc::GetString(type != 0 ? "SelectGameMode.Classic.Details" : "SelectGameMode.Normal.Details"));
    mOtherInfoLabel->DockInside(this, ui2d::InnerDock::Bottom, InnerWidth(), itemHeight - cTitleHeight - cSideMargin,
                                0.0f, cInfoBottomOffset);
}

}  // namespace game
