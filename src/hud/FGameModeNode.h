#pragma once

#include <string>

#include "menus/widgets/FUIScrollListItemButton.h"
#include "text/FLabel.h"
#include "ui2d/FNodeStack.h"

namespace game {

class FPlayerState;

/// The game-mode choice's button for one save slot: the mode's name, the faces of the characters unlocked in the
/// slot and its play time and completion, or what the mode is when the slot holds no game yet.
class FGameModeNode final : public FUIScrollListItemButton {
public:
    static constexpr float cSideMargin = 32.0f;
    static constexpr float cTitleHeight = 64.0f;
    static constexpr float cTitleTopOffset = -16.0f;
    static constexpr float cIconRowHeight = 96.0f;
    static constexpr float cIconSize = 64.0f;
    /// Neighbouring icons overlap by this much.
    static constexpr float cIconOverlap = -4.0f;
    static constexpr float cInfoPointSize = 24.0f;
    static constexpr float cInfoBottomOffset = 16.0f;
    static constexpr std::string_view cPlayerCharacterTag = "PlayerCharacter";

    std::string_view ClassName() const override { return "FGameModeNode"; }

    /// Fills the node for one slot, `currentSave` null when the slot holds no game; the caller has switched the
    /// statistics to the slot first, so that the characters' unlock conditions are asked of it. `type` is the
    /// slot's save type.
    void SetSaveSlotInfo(const FPlayerState* currentSave, int type);

    ui2d::FNodeStack* CharactersUnlocked() const { return mCharactersUnlocked.Get(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* OtherInfoLabel() const { return mOtherInfoLabel.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FGameModeNode(std::string name, std::string titleText);
    void OnMade() override;

private:
    float InnerWidth() const { return ItemSize().x - cSideMargin; }
    void AddUnlockedCharacterIcons();

    std::string mTitleText;
    engine::Ref<ui2d::FNodeStack> mCharactersUnlocked;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mOtherInfoLabel;
};

}  // namespace game
