#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hud/FPageMeridian.h"
#include "hud/world/ICharacterList.h"
#include "text/FLabel.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The page on which the player picks the character to lead: a row of portraits, locked characters greyed, with
/// the chosen one's class, weapon, ammunition and upgrade, and under each portrait a button that switches that
/// character's outfit once the second one is found. Leaving the page makes the choice the player's character.
class FPageCharacterPicker final : public FPageMeridian, public ICharacterList {
public:
    static constexpr std::string_view cPageName = "PageCharacterPicker";
    static constexpr std::string_view cPlayerCharacterTag = "PlayerCharacter";
    static constexpr std::string_view cOpenSoundSet = "UI.CharSelect.Open";
    static constexpr std::string_view cSelectSoundSet = "UI.CharSelect.Select";
    static constexpr std::string_view cSuccessSoundSet = "UISuccess";
    static constexpr std::string_view cFailSoundSet = "UIFail";
    static constexpr std::string_view cOutfitSoundSet = "UIButton";
    static constexpr float cButtonSize = 128.0f;
    static constexpr float cButtonGap = 8.0f;
    static constexpr float cRowOffset = 48.0f;
    static constexpr float cNameHeight = 48.0f;
    static constexpr float cIconSize = 64.0f;
    static constexpr float cNamePointSize = 16.0f;
    static constexpr float cTextPointSize = 24.0f;
    static constexpr float cAmmoPointSize = 16.0f;

    std::string_view ClassName() const override { return "FPageCharacterPicker"; }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    /// Rebuilds the buttons of the characters and their outfits; the first character is selected again.
    void InitCharacterList() override;
    void LayoutCharacterStack();
    /// Selects an unlocked character; with `closeIfSame` choosing the selected one again closes the page.
    void SetCharacter(int charIndex, bool closeIfSame);
    /// Shows what a locked character lacks, leaving the selection as it is.
    void SetLockedCharacter(int charIndex);
    void HandleCharacterButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleOutfitButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    int CurrentCharIndex() const { return mCurrCharIndex; }
    engine::Vector2 CharSize() const { return mCharSize; }
    const std::vector<engine::Ref<ui2d::FUIButton>>& Characters() const { return mCharacters; }
    const std::vector<engine::Ref<ui2d::FUIButton>>& CharacterOutfits() const { return mCharacterOutfits; }
    text::FLabel* CharNameLabel() const { return mCharNameLabel.Get(); }
    text::FLabel* CharClassLabel() const { return mCharClassLabel.Get(); }
    text::FLabel* CharWeaponLabel() const { return mCharWeaponLabel.Get(); }
    text::FLabel* CharWeaponAmmo() const { return mCharWeaponAmmo.Get(); }
    text::FLabel* CharUpgradeLabel() const { return mCharUpgradeLabel.Get(); }
    ui2d::FSprite* CharWeaponSprite() const { return mCharWeaponSprite.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageCharacterPicker(std::string name);
    void OnMade() override;

private:
    void SkinUnlockedButtons(int selectedIndex);
    void PlaceNameLabel(int charIndex);
    void ShowWeapon(const std::string& characterName);
    int IndexOf(const ui2d::FUIButton* button) const;

    engine::Ref<text::FLabel> mCharNameLabel;
    engine::Ref<text::FLabel> mCharClassLabel;
    engine::Ref<ui2d::FSprite> mCharWeaponSprite;
    engine::Ref<text::FLabel> mCharWeaponAmmo;
    engine::Ref<text::FLabel> mCharWeaponLabel;
    engine::Ref<ui2d::FSprite> mCharUpgradeSprite;
    engine::Ref<text::FLabel> mCharUpgradeLabel;
    std::vector<engine::Ref<ui2d::FUIButton>> mCharacters;
    engine::Ref<ui2d::FNodeStack> mCharacterStack;
    std::vector<engine::Ref<ui2d::FUIButton>> mCharacterOutfits;
    engine::Ref<ui2d::FNodeStack> mCharacterOutfitStack;
    int mCurrCharIndex = 0;
    engine::Vector2 mCharSize{cButtonSize, cButtonSize};
};

}  // namespace game
