#pragma once

#include <string>

#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

/// The page through which a text field is edited on a touch device: a small box slides up from the bottom of
/// the screen and mirrors what is typed on the operating system's keyboard, which it opens. Confirming hands the
/// text to the field; cancelling, or a tap outside the box, hands back what was typed so far as not done.
/// The HUD makes one and binds the framework's keyboard hook to it.
class FPageKeyboard final : public FUIPage {
public:
    using FinishCallback = ui2d::Tessera::KeyboardFinished;

    static constexpr std::string_view cPageName = "PageKeyboard";
    static constexpr engine::Vector2 cDialogSize{600.0f, 200.0f};
    static constexpr engine::Vector2 cDialogOffset{0.0f, 40.0f};
    static constexpr engine::Vector2 cEntryTextSize{560.0f, 60.0f};
    static constexpr engine::Vector2 cEntryTextOffset{0.0f, -20.0f};
    static constexpr engine::Vector2 cInstructionTextSize{560.0f, 36.0f};
    static constexpr engine::Vector2 cInstructionTextOffset{0.0f, 20.0f};
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr float cEntryPointSize = 48.0f;
    static constexpr float cInstructionPointSize = 24.0f;
    static constexpr float cInSeconds = 0.5f;
    static constexpr float cInFadeSeconds = 0.25f;
    static constexpr float cOutSeconds = 0.1f;
    static constexpr float cOutFadeSeconds = 0.1f;

    std::string_view ClassName() const override { return "FPageKeyboard"; }

    /// Stores what the field asks for and pushes the HUD's own keyboard page, whichever page this is.
    void OpenKeyboard(FinishCallback onFinish, ui2d::FKeyboardOptions options, std::string text,
                      std::string placeholderText);
    /// Closes as cancelled on the box's next action update, not inside the touch handling.
    void DoClose();
    /// Finishes at once as cancelled.
    void VoidCloseKeyboard();
    void DisableCollider() {}

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void LayoutPage() override;
    /// Slides the box out; the page leaves the stack when that ends.
    void TransitionOut() override;
    using FUIPage::TransitionOut;
    /// Slides out without telling the field anything.
    bool HandleBackKey() override;

    bool KeyboardOpen() const { return mKeyboardOpen; }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FSlicedSprite* Box() const { return mBackground.Get(); }
    text::FLabel* EntryText() const { return mEntryText.Get(); }
    text::FLabel* InstructionText() const { return mInstructionText.Get(); }
    ui2d::FUICollider* ScreenCollider() const { return mScreenCollider.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageKeyboard(std::string name = std::string(cPageName));
    void OnMade() override;

private:
    void Finish(bool didFinish);
    void HideKeyboard();
    void HandleScreenRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);
    static void PlaySound(std::string_view soundSet);

    engine::Ref<ui2d::FUICollider> mScreenCollider;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<text::FLabel> mEntryText;
    engine::Ref<text::FLabel> mInstructionText;
    FinishCallback OnKeyboardFinish;
    std::string mDefaultText;
    std::string mPlaceholderText;
    ui2d::FKeyboardOptions mKeyboardOptions;
    bool mKeyboardOpen = false;
};

}  // namespace game
