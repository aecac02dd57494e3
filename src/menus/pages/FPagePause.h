#pragma once

#include <string>

#include "menus/pages/FPageModalMenu.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The pause menu over a running world: Quit to the title page (after a question), and the sound-effects and music
/// switches. A tap outside the box or Escape resumes play. The world page opens it and pauses the world.
class FPagePause final : public FPageModalMenu {
public:
    static constexpr engine::Vector2 cSize{600.0f, 700.0f};
    static constexpr engine::Vector2 cTextButtonSize{500.0f, 72.0f};
    static constexpr engine::Vector2 cButtonStackSize{552.0f, 564.0f};
    static constexpr float cButtonStackOffset = 24.0f;
    static constexpr float cButtonMargin = 16.0f;
    static constexpr float cButtonPointSize = 32.0f;
    static constexpr std::string_view cCloseSound = "UI.Inventory.Close";

    std::string_view ClassName() const override { return "FPagePause"; }

    /// Shows each switch's text for the volume it now has.
    void SyncButtonText();
    void HandleSoundFXButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleMusicButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// Back to play: the world runs again and the box scales out.
    void Resume();
    void HandleResumeButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleQuitButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// Drops the progress since the last save point, ends the world and leaves for the title page.
    void ConfirmMainMenu();
    /// The box hides while a screenshot that must not show it is taken.
    void ScreenShotOn();
    void ScreenShotOff();
    void HandleConsoleButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleBugButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    ui2d::FNodeStack* ButtonStack() const { return mButtonStack.Get(); }
    ui2d::FUIButton* QuitButton() const { return mQuitButton.Get(); }
    ui2d::FUIButton* SoundFXButton() const { return mSoundFXButton.Get(); }
    ui2d::FUIButton* MusicButton() const { return mMusicButton.Get(); }

    void HandleAddedToStage() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPagePause(std::string name);
    void OnMade() override;
    void TapOutside() override { Resume(); }
    void EscapeAction() override { Resume(); }
    void LayoutContent() override;

private:
    engine::Ref<ui2d::FUIButton> MakeTextButton(const std::string& suffix, const std::string& textId);

    engine::Ref<ui2d::FNodeStack> mButtonStack;
    engine::Ref<ui2d::FUIButton> mSoundFXButton;
    engine::Ref<ui2d::FUIButton> mMusicButton;
    engine::Ref<ui2d::FUIButton> mQuitButton;
};

}  // namespace game
