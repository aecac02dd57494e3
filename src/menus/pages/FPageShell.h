#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hud/FUIPage.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The base of a modal full-screen menu page: a screen-sized dialog node with an optional background picture and
/// touch area, links to the previous and next page of a menu flow, actions run when its transitions end, and the
/// pre-game scene area shown while it is up. Its stacked-button size is the one menu columns use.
class FPageShell : public FUIPage {
public:
    using Action = std::function<void()>;

    static constexpr engine::Vector2 cStackSize{420.0f, 450.0f};
    static constexpr engine::Vector2 cStackMargin{32.0f, 32.0f};
    static constexpr engine::Vector2 cStackButtonSize{420.0f, 108.0f};
    static constexpr engine::Vector2 cStackButtonMargin{8.0f, 16.0f};

    std::string_view ClassName() const override { return "FPageShell"; }

    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FUICollider* DialogCollider() const { return mDialogCollider.Get(); }
    ui2d::FSprite* Background() const { return mBackground.Get(); }
    engine::Vector2 DialogSize() const { return mDialogSize; }
    FPageShell* BackPage() const { return mBackPage.Get(); }
    void SetBackPage(FPageShell* page) { mBackPage = page; }
    FPageShell* NextPage() const { return mNextPage.Get(); }
    void SetNextPage(FPageShell* page) { mNextPage = page; }
    virtual const std::string& TitleText() const { return mTitleText; }
    const std::string& TitleDetailsText() const { return mTitleDetailsText; }
    void SetTitleDetailsText(std::string text) { mTitleDetailsText = std::move(text); }

    /// The pre-game scene area shown when the page arrives, when valid; an empty name hides them all.
    std::string PregameArea;
    bool PregameAreaValid = false;

    virtual void SetupSpindle() {}
    virtual void DataCleared() {}
    virtual bool HasNewStuff() { return false; }

    void LayoutPage() override;
    void HandleAddedToStage() override;
    void TransitionIn() override;
    void TransitionOut() override;
    using FUIPage::TransitionIn;
    using FUIPage::TransitionOut;
    /// Runs the action, held once, when the transition ends, and transitions.
    void TransitionIn(Action action);
    void TransitionOut(Action action);
    void OnCompleteTransitionIn(engine::TweenBase* tween) override;
    void OnCompleteTransitionOut(engine::TweenBase* tween) override;
    void StopAllTransitions() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageShell(std::string name, std::string backgroundImage, bool useCollider);
    void OnMade() override;

    engine::Vector2 mDialogSize{0.0f, 0.0f};
    engine::Ref<ui2d::FUICollider> mDialogCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSprite> mBackground;
    engine::Weak<FPageShell> mBackPage;
    engine::Weak<FPageShell> mNextPage;
    std::string mBackgroundImage;
    std::string mTitleText;
    std::string mTitleDetailsText;
    Action mTransitionInComplete;
    Action mTransitionOutComplete;

private:
    bool mUseCollider = false;
};

}  // namespace game
