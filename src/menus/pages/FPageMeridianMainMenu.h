#pragma once

#include <array>
#include <string>

#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The title page: the lighthouse at dusk behind the brass letter plates of "Gloaming Vesper", which fly in from
/// off screen, the bars that grow out beside them, the subtitle, the blinking start button, the options button and
/// the legal line. It plays the title music while it is up. It is where the game starts and where it returns when
/// the player quits a world; it also merges the saves of older player-data files once, and after a save reset
/// offers to recover one of them.
class FPageMeridianMainMenu final : public FUIPage {
public:
    static constexpr float cTimeBetweenAlphaSwitch = 0.35f;
    static constexpr int cGloamLetters = 8;
    static constexpr int cVesperLetters = 6;
    static constexpr float cLetterFlightSeconds = 4.0f;
    static constexpr float cBarGrowthSeconds = 1.0f;
    static constexpr float cLetterFlightMinDistance = 800.0f;
    static constexpr float cLetterFlightMaxDistance = 1500.0f;
    static constexpr std::string_view cMusicSet = "MenuTheme";
    static constexpr float cMusicFadeSeconds = 0.25f;
    static constexpr float cMusicFadeOutOnLeaving = 0.1f;

    std::string_view ClassName() const override { return "FPageMeridianMainMenu"; }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void LayoutPage() override;

    void HandlePress(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void TryClearIntro();
    void HandleNewGameButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleOptionsButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void ShowMenuButton(bool show);

    /// Looks for at least two player-data files with progress and, when there are, asks whether to recover one.
    void CheckForLostSaves();
    /// Adds the first slot of each type of the file of the time before profiles to the player's, once per profile.
    void Silent_CheckForLostSaves();

    void DoIntroAnim();
    void DoSecondaryIntroAnim();
    void FinalizeIntroAnim();
    void StackGloamSprites();
    void StackVesperSprites();

    bool IntroFinished() const { return mIntroFinished; }
    ui2d::FNode* UIContainer() const { return mUIContainer.Get(); }
    ui2d::FUICollider* BGCollider() const { return mBGCollider.Get(); }
    ui2d::FSprite* Background() const { return mBG.Get(); }
    ui2d::FSprite* Stars() const { return mBGStars.Get(); }
    text::FLabel* CopyrightInfo() const { return mCopyrightInfo.Get(); }
    ui2d::FUIButton* NewGameButton() const { return mNewGameButton.Get(); }
    ui2d::FUIButton* OptionsButton() const { return mOptionsButton.Get(); }
    ui2d::FNodeStack* GloamStack() const { return mGloamStack.Get(); }
    ui2d::FNodeStack* VesperStack() const { return mVesperStack.Get(); }
    ui2d::FSprite* GloamSprite(int i) const { return mGloamSprites.at(static_cast<std::size_t>(i)).Get(); }
    ui2d::FSprite* VesperSprite(int i) const { return mVesperSprites.at(static_cast<std::size_t>(i)).Get(); }
    ui2d::FSprite* LeftBar() const { return mLeftBar.Get(); }
    ui2d::FSprite* RightBar() const { return mRightBar.Get(); }
    ui2d::FSprite* TopBar() const { return mTopBar.Get(); }
    text::FLabel* Subtitle() const { return mSubtitle.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageMeridianMainMenu(std::string name);
    void OnMade() override;

private:
    void MakeLetters();
    engine::Ref<text::FLabel> MakeRedLine(const std::string& suffix, const std::string& stringId, float pointSize);
    void ShowUntilIntro(bool show);
    void ShowOutOfDateNotice();
    void CheckPlayerDataOnArrival();
    void FlyLetterIn(ui2d::FSprite& letter);
    void GrowBarOutwards(ui2d::FSprite& bar, float fromOffset);
    void AddCallAfter(float seconds, void (FPageMeridianMainMenu::*method)());

    engine::Ref<ui2d::FNode> mUIContainer;
    engine::Ref<ui2d::FUICollider> mBGCollider;
    engine::Ref<ui2d::FSprite> mBGBackdrop;
    engine::Ref<ui2d::FSprite> mBG;
    engine::Ref<ui2d::FSprite> mBGStars;
    engine::Ref<text::FLabel> mCopyrightInfo;
    engine::Ref<ui2d::FUIButton> mNewGameButton;
    engine::Ref<ui2d::FUIButton> mOptionsButton;
    double mLastVisSwitch = 0.0;
    engine::Ref<ui2d::FNodeStack> mGloamStack;
    engine::Ref<ui2d::FNodeStack> mVesperStack;
    std::array<engine::Ref<ui2d::FSprite>, cGloamLetters> mGloamSprites;
    std::array<engine::Ref<ui2d::FSprite>, cVesperLetters> mVesperSprites;
    engine::Ref<ui2d::FSprite> mLeftBar;
    engine::Ref<ui2d::FSprite> mRightBar;
    engine::Ref<ui2d::FSprite> mTopBar;
    engine::Ref<text::FLabel> mSubtitle;
    bool mIntroFinished = true;
    /// Counts arrivals, so that the intro scheduled by an earlier one never starts over a later one.
    int mArrivals = 0;
};

}  // namespace game
