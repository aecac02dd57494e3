#pragma once

#include <string>
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"

#include "hud/FUIPage.h"
#include "ui2d/FTouch.h"

namespace game {

/// The shape the front-end menus share (game-mode choice, save slots, save recovery, options, pause): a box of a
/// fixed size centred over the darkened pages below, a red title at its top and the page's own column below it. A
/// full-screen touch area behind the box takes every touch outside it. The box scales in when the page arrives
/// and scales out when it closes; Escape runs the page's close action.
///
/// Each close runs once: while the box scales out, or while another page is on top, neither a key nor a tap
/// outside does anything, so a second Escape cannot close (or confirm) twice.
class FPageModalMenu : public FUIPage {
public:
    static constexpr std::string_view cColliderName = "Pause";
    static constexpr std::string_view cBoxElement = "Dialog003.png";
    static constexpr float cTitlePointSize = 64.0f;
    static constexpr float cTitleHeight = 64.0f;
    static constexpr float cTitleInset = 24.0f;
    static constexpr float cContentSideMargin = 48.0f;
    static constexpr float cContentHeightTaken = 72.0f + 64.0f;
    static constexpr float cNoteSideMargin = 32.0f;
    static constexpr float cNoteHeight = 48.0f;
    static constexpr float cNoteOffset = 16.0f;
    static constexpr float cNotePointSize = 32.0f;
    static inline const engine::Color cTitleColor{1.0f, 0.0f, 0.0f, 1.0f};
    static inline const engine::Color cNoteColor{0.5f, 0.5f, 0.5f, 1.0f};

    std::string_view ClassName() const override { return "FPageModalMenu"; }

    void LayoutPage() override;
    /// Consumes a key-down of Escape, after running the close action once.
    bool HandleInput(float deltaTime) override;
    /// Scales the box out; the page leaves the stack when that ends.
    void TransitionOut() override;
    using FUIPage::TransitionOut;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    /// Whether a key or a tap may act now: on stage, on top and not closing.
    bool AcceptsActions() const;
    engine::Vector2 BoxSize() const { return mSize; }
    engine::Vector2 TextButtonSize() const { return mTextButtonSize; }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FSlicedSprite* Box() const { return mBackground.Get(); }
    text::FLabel* TitleText() const { return mTitleText.Get(); }
    ui2d::FUICollider* Collider() const { return mCollider.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    struct Shape {
        std::string boxName;
        std::string titleId;
        engine::Vector2 size;
        engine::Vector2 textButtonSize;
        /// Options and pause: an unfinished scale-out of an earlier visit must never complete later.
        bool killBoxTweensOnArrivalAndExit = false;
    };

    FPageModalMenu(std::string name, Shape shape);
    void OnMade() override;

    /// What a tap outside the box does.
    virtual void TapOutside() = 0;
    /// What Escape does.
    virtual void EscapeAction() = 0;
    /// Docks the page's content in the box; the base has docked the box and the title.
    virtual void LayoutContent() {}
    /// Fills the content again, at every layout.
    virtual void RefillContent() {}

    /// Takes the page off the HUD's stack at once, without the box's animation; the page must be on top.
    void PopAtOnce();

    /// A grey note docked at the bottom of the box.
    engine::Ref<text::FLabel> MakeNoteLabel(const std::string& noteId);
    void DockNoteLabel(text::FLabel& note);

private:
    void HandleScreenCollider(ui2d::FUICollider* collider, ui2d::FTouch touch);
    /// Whether the point lies on the box, measured where the box is laid out: in its container.
    bool InsideBox(engine::Vector2 globalPoint);

    Shape mShape;
    engine::Vector2 mSize;
    engine::Vector2 mTextButtonSize;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<text::FLabel> mTitleText;
};

}  // namespace game
