#pragma once

#include <string>
#include <vector>

#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "text/FTextEntry.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The dialog in which the player names themself and describes a problem before a bug report goes out: a name
/// field, a details field and a submit button that stays dark until both are filled. The bug buttons and F11
/// bring it up; its submit hands both texts to the plugin relay, which takes the screenshot and sends the report.
/// While it is on stage, keys go to its fields and not to the game's shortcuts.
class FPageBugReport final : public FUIPage {
public:
    static constexpr std::string_view cPageName = "PageBugReport";
    static constexpr float cMargin = 24.0f;
    static constexpr float cTitleBarHeight = 96.0f;
    static constexpr float cNameNodeHeight = 96.0f;
    static constexpr float cSubmitButtonHeight = 96.0f;
    static constexpr engine::Vector2 cDialogSize{1200.0f, 800.0f};
    static constexpr float cNameLabelShare = 0.2f;
    static constexpr float cSubmitButtonWidthFactor = 3.0f;
    static constexpr int cDetailsMaxLength = 512;

    std::string_view ClassName() const override { return "FPageBugReport"; }

    void LayoutPage() override;
    /// True while the page is on stage.
    bool IsTextEntryOn() const { return On; }
    /// Scales the dialog out; the page leaves the stack when that ends.
    void TransitionOut() override;
    using FUIPage::TransitionOut;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

    /// Hide and show the dialog again for a screenshot; nothing while the page is not on stage.
    void ScreenShotOn();
    void ScreenShotOff();

    // The widgets' handlers.
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleSubmitButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleTab(ui2d::FNode* node, std::string text, bool forward);
    void HandleEscape(ui2d::FNode* node, std::string text);
    void HandleEnter(ui2d::FNode* node, std::string text);
    void HandleChildWantFocus(ui2d::FNode* node);

    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FUIButton* SubmitButton() const { return mSubmitButton.Get(); }
    text::FTextEntry* NameTextEntry() const { return mNameTextEntry.Get(); }
    text::FTextEntry* DetailsTextEntry() const { return mDetailsTextEntry.Get(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    ui2d::FNode* FocusNode() const { return mFocusNode.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageBugReport(std::string name = std::string(cPageName));
    void OnMade() override;

private:
    void BuildTitleBar();
    void BuildFields();
    engine::Ref<text::FLabel> MakeCaption(const std::string& suffix, const std::string& stringId);
    engine::Ref<ui2d::FSlicedSprite> MakeFieldBackground(const std::string& suffix);
    engine::Ref<text::FTextEntry> MakeField(const std::string& suffix, int maxLength);
    void LayoutRows(float contentsWidth, float contentsHeight);
    /// The dialog's size on a screen of that many points: its full size where that fits with a margin around it.
    static engine::Vector2 DialogSizeFor(engine::Vector2 screenSize);

    void CloseDialog();
    void SubmitBug();
    void SaveBugReporterName();
    void RestoreStoredName();
    void SetInitialFocus();
    void SetFocus(ui2d::FNode* node);
    int GetTabIndex(const ui2d::FNode* node) const;
    static std::string StoredName();
    static void PlaySound(std::string_view soundSet);

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FNode> mTitleBar;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<ui2d::FNodeStack> mContents;
    engine::Ref<ui2d::FNode> mNameNode;
    engine::Ref<text::FLabel> mNameLabel;
    engine::Ref<ui2d::FSlicedSprite> mNameTextBackground;
    engine::Ref<text::FTextEntry> mNameTextEntry;
    engine::Ref<ui2d::FNode> mDetailsNode;
    engine::Ref<text::FLabel> mDetailsLabel;
    engine::Ref<ui2d::FSlicedSprite> mDetailsTextBackground;
    engine::Ref<text::FTextEntry> mDetailsTextEntry;
    engine::Ref<ui2d::FUIButton> mSubmitButton;
    std::vector<engine::Weak<ui2d::FNode>> mTabNodes;
    engine::Weak<ui2d::FNode> mFocusNode;
};

}  // namespace game
