#pragma once

#include <string>
#include <string_view>
#include "ui2d/FSprite.h"
#include "ui2d/FUICollider.h"

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "ui2d/FNode.h"

namespace engine {
class TweenBase;
}

namespace game {

/// One screen of the game: a menu, a dialog, the play HUD, the world map. A page fills the screen, is shown by
/// being pushed on the HUD's page stack (which puts it on the "UI" stage) and leaves it when removed. The base
/// gives every page its stack flags, the grey tint of a covered page, the in and out animations of its dialog
/// node (the out animation removes the page when it ends), letterbox bars and two floating-text effects.
class FUIPage : public ui2d::FNode {
public:
    enum class TransitionStyles {
        None = 0,
        Fade,
        Left,
        Right,
        Top,
        Bottom,
        Position,
        FadePosition,
        Scale,
        ScalePosition
    };

    static constexpr float cLetterboxAnimTime = 0.35f;
    static constexpr float cLetterboxHeight = 150.0f;
    static inline const engine::Color cDarkenedTint{0.5f, 0.5f, 0.5f, 1.0f};

    std::string_view ClassName() const override { return "FUIPage"; }

    // Stack flags.
    bool On = false;
    /// The HUD's input walk stops at this page.
    bool Modal = false;
    /// Pages below are greyed and the world dimmed while this page is in the stack.
    bool DarkenLower = false;
    bool Darkened() const { return mDarkened; }
    bool IsTopPage() const;

    // Transition settings.
    TransitionStyles TransitionStyle = TransitionStyles::Fade;
    engine::Vector2 TransitionInPosition{0.0f, 0.0f};
    engine::Vector2 TransitionOutPosition{0.0f, 0.0f};
    engine::Ease TransitionDialogInEaseType = engine::Ease::BackOut;
    engine::Ease TransitionDialogOutEaseType = engine::Ease::BackIn;
    float TransitionDialogInTime = 0.25f;
    /// Kept with the page; the transitions time fades by the dialog times.
    float TransitionFadeInTime = 0.15f;
    float TransitionDialogOutTime = 0.25f;
    float TransitionFadeOutTime = 0.1f;
    bool TransitionInInProgress = false;
    bool TransitionOutInProgress = false;
    bool IsTransitioning() const { return TransitionInInProgress || TransitionOutInProgress; }
    /// Whether the next transition in animates; every push sets it.
    bool DoTransition() const { return mDoTransition; }
    void SetDoTransition(bool value) { mDoTransition = value; }

    void SetDefaultTransitionInFade();
    void SetDefaultTransitionInRight();
    engine::Vector2 GetTransitionInPosition(ui2d::FNode* node, TransitionStyles style) const;
    engine::Vector2 GetTransitionOutPosition(ui2d::FNode* node, TransitionStyles style);

    // What pages override.
    /// Every override calls this first: letterbox bars docked, page extents set to the screen.
    virtual void LayoutPage();
    /// True when the frame's input was consumed.
    virtual bool HandleInput(float deltaTime);
    virtual void TransitionIn() {}
    void TransitionIn(ui2d::FNode* dialog);
    virtual void TransitionIn(ui2d::FNode* dialog, float dialogTime, float fadeTime, TransitionStyles style);
    /// Closes the page; pages that can be closed call the one-argument form with their dialog node.
    virtual void TransitionOut() {}
    void TransitionOut(ui2d::FNode* dialog);
    virtual void TransitionOut(ui2d::FNode* dialog, float dialogTime, float fadeTime, TransitionStyles style);
    virtual void StopAllTransitions() {}
    /// Ends a transition in at once; a running tween is not stopped and completes again later.
    virtual void ForceTransitionComplete() { OnCompleteTransitionIn(nullptr); }
    virtual void OnCompleteTransitionIn(engine::TweenBase* tween);
    virtual void OnCompleteTransitionOut(engine::TweenBase* tween);
    void OnCompleteTransitionOut() { OnCompleteTransitionOut(nullptr); }
    virtual void TweenColor(engine::Color color, float duration);
    virtual void AnimateLetterboxBars(bool animIn, bool moveToBottom, float animTime);
    virtual void RemoveLetterboxBars();
    virtual void LetterboxBarsTransitionedIn() {}
    /// The back key went up while this page was on top; true when it was handled.
    virtual bool HandleBackKey() { return false; }
    virtual void PreloadImages() {}
    virtual void UnloadImages() {}
    /// Brings what the page shows up to date; the HUD asks every page from the top down.
    virtual void Refresh() {}
    virtual void Darken();
    virtual void UnDarken();

    void AddLetterboxBars();
    ui2d::FNode* LetterboxTopBar() const { return mLetterboxTopBar.Get(); }
    ui2d::FNode* LetterboxBottomBar() const { return mLetterboxBottomBar.Get(); }

    void FlyoffString(const std::string& font, int fontSize, const std::string& text, engine::Color color,
                      engine::Vector2 startPosition, engine::Vector2 endPosition, float endScale, float delay);
    void FlyoffString2(const std::string& font, int fontSize, const std::string& text, engine::Color color,
                       engine::Vector2 position, std::string_view icon, engine::Color iconColor);

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    bool HasConstraintError() const override { return false; }
    /// The whole screen, centred on the origin.
    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIPage(std::string name);
    void OnMade() override;

private:
    void BuildLetterboxBar(engine::Ref<ui2d::FNode>& bar, engine::Ref<ui2d::FUICollider>& collider,
                           engine::Ref<ui2d::FSprite>& background);
    void StartTransitionInTween(ui2d::FNode& dialog, float dialogTime, TransitionStyles style, engine::Vector2 inPos,
                                engine::Vector2 outPos);

    engine::Ref<ui2d::FNode> mLetterboxTopBar;
    engine::Ref<ui2d::FUICollider> mLetterboxTopBarCollider;
    engine::Ref<ui2d::FSprite> mLetterBoxTopBarBackground;
    engine::Ref<ui2d::FNode> mLetterboxBottomBar;
    engine::Ref<ui2d::FUICollider> mLetterboxBottomBarCollider;
    engine::Ref<ui2d::FSprite> mLetterboxBottomBarBackground;
    bool mDoTransition = false;
    bool mDarkened = false;
};

}  // namespace game
