#pragma once

#include <functional>
#include <string>

#include "menus/pages/FPageModalMenu.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The title screen's options: the about page, the sound-effects and music switches, and Reset Save, which after a
/// confirmation wipes every save slot and lets the title page look for saves worth recovering.
class FPagePregameOptions final : public FPageModalMenu {
public:
    static constexpr float cButtonMargin = 16.0f;
    static constexpr float cButtonPointSize = 32.0f;
    static constexpr std::string_view cResetRefused =
        "Reset Save cannot be done while you are in a game. Quit to the Main Menu.";

    /// The about page to push in place of the HUD's own, when set (tests set it).
    static inline std::function<FUIPage*()> AboutPage;

    std::string_view ClassName() const override { return "FPagePregameOptions"; }

    void HandleAddedToStage() override;

    void SyncButtonText();
    void HandleAboutButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleSoundFXButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleMusicButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleResetSaveButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void ConfirmResetSave();
    /// Hide and show the box while the page is up, for a clean screenshot of what lies below.
    void ScreenShotOn();
    void ScreenShotOff();
    /// Tool handlers that no button of the page uses: the console panel and the bug report.
    void HandleConsoleButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleBugButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    ui2d::FNodeStack* ButtonStack() const { return mButtonStack.Get(); }
    ui2d::FUIButton* SoundFXButton() const { return mSoundFXButton.Get(); }
    ui2d::FUIButton* MusicButton() const { return mMusicButton.Get(); }
    ui2d::FUIButton* AboutButton() const { return mAboutButton.Get(); }
    ui2d::FUIButton* ResetSaveButton() const { return mResetSaveButton.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPagePregameOptions(std::string name);
    void OnMade() override;
    void TapOutside() override { TransitionOut(); }
    void EscapeAction() override { TransitionOut(); }
    void LayoutContent() override;
    void RefillContent() override;

private:
    engine::Ref<ui2d::FUIButton> MakeButton(const std::string& suffix, const std::string& textId,
                                            void (FPagePregameOptions::*handler)(ui2d::FUIButton*, ui2d::FTouch));

    engine::Ref<ui2d::FNodeStack> mButtonStack;
    engine::Ref<ui2d::FUIButton> mSoundFXButton;
    engine::Ref<ui2d::FUIButton> mMusicButton;
    engine::Ref<ui2d::FUIButton> mAboutButton;
    engine::Ref<ui2d::FUIButton> mResetSaveButton;
};

}  // namespace game
