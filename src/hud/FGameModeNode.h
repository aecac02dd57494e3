#pragma once

#include <string>

#include "menus/widgets/FUIScrollListItemButton.h"
#include "text/FLabel.h"
#include "ui2d/FNodeStack.h"

namespace game {

class FPlayerState;

/// One entry of the game-mode choice: the mode's name, the faces of the characters already found in that journey,
/// and how long and how far it has been played; or, for a mode not begun yet, what the mode is.
class FGameModeNode final : public FUIScrollListItemButton {
public:
    static constexpr std::string_view cStyle = "DefaultStyle";
    static constexpr std::string_view cPlayerCharacterTag = "PlayerCharacter";
    static constexpr std::string_view cIconSuffix = "_Icon_Full.png";
    static constexpr float cTitlePointSize = 64.0f;
    static constexpr float cInfoPointSize = 24.0f;
    static constexpr float cSideInset = 32.0f;
    static constexpr float cTitleHeight = 64.0f;
    static constexpr float cTitleTopInset = 16.0f;
    static constexpr float cIconRowHeight = 96.0f;
    static constexpr float cIconSize = 64.0f;
    static constexpr float cIconOverlap = -4.0f;
    static constexpr float cInfoBottomInset = 16.0f;
    static constexpr float cInfoSpareHeight = 32.0f;

    std::string_view ClassName() const override { return "FGameModeNode"; }

    /// Fills the entry for one slot, or for a mode without one (`currentSave` null). The caller has made the slot
    /// current, so that the characters' unlocks are judged on it.
    void SetSaveSlotInfo(const FPlayerState* currentSave, int type);

    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* OtherInfoLabel() const { return mOtherInfoLabel.Get(); }
    ui2d::FNodeStack* CharactersUnlocked() const { return mCharactersUnlocked.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FGameModeNode(std::string name, std::string titleText);
    void OnMade() override;

private:
    void StackUnlockedCharacters();
    void BringTextsToTop();
    float InfoWidth() const { return ItemSize().x - cSideInset; }

    std::string mTitleText;
    engine::Ref<ui2d::FNodeStack> mCharactersUnlocked;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mOtherInfoLabel;
};

}  // namespace game
