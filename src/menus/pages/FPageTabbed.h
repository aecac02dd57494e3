#pragma once

#include <string>
#include <vector>

#include "menus/pages/FPageShell.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"

namespace game {

class FPageOkDialog;

/// A menu page of several modes: a tall framed panel with a row of tab buttons along its top, one mode per tab, a
/// content area below them and a wait dialog for slow answers. The panel slides in and out by itself.
class FPageTabbed : public FPageShell {
public:
    static constexpr engine::Vector2 cSpindleMargin{32.0f, 16.0f};
    static constexpr engine::Vector2 cTabMargin{32.0f, 0.0f};
    static constexpr engine::Vector2 cButtonTabSize{214.0f, 174.0f};
    static constexpr engine::Vector2 cButtonTabGlowSize{304.0f, 228.0f};
    static constexpr engine::Vector2 cButtonTabSizeSelected{214.0f, 226.0f};
    static constexpr engine::Vector2 cButtonTabGlowSizeSelected{304.0f, 296.0f};
    static constexpr engine::Vector2 cButtonTabTextOffset{0.0f, 32.0f};
    /// The panel's size on a screen 1080 points wide; it scales with the width.
    static constexpr float cReferenceWidth = 1080.0f;
    static constexpr engine::Vector2 cWholeNodeReferenceSize{900.0f, 1920.0f};
    static constexpr float cContentSideInset = 72.0f;
    static constexpr float cContentBottomInset = 64.0f;
    static constexpr engine::Vector2 cTabStackOffset{96.0f, 4.0f};
    static constexpr float cTransitionInSeconds = 0.3f;
    static constexpr float cTransitionOutSeconds = 0.2f;

    std::string_view ClassName() const override { return "FPageTabbed"; }

    int Mode() const { return mMode; }
    /// Highlights the tab of that mode, and only it, then lets the page show the mode.
    void SetMode(int newMode);
    /// The mode to take on the next arrival; -1 for none.
    void SetNextAddedToStageMode(int mode) { mNextAddedToStageMode = mode; }
    const std::vector<engine::Ref<ui2d::FUIButton>>& ButtonTabs() const { return mButtonTabs; }
    ui2d::FNodeStack* ButtonTabStack() const { return mButtonTabStack.Get(); }
    ui2d::FNode* WholeNode() const { return mWholeNode.Get(); }
    ui2d::FNode* Contents() const { return mContents.Get(); }
    TransitionStyles TransitionInStyle() const { return mTransitionInStyle; }
    void SetTransitionInStyle(TransitionStyles style) { mTransitionInStyle = style; }
    TransitionStyles TransitionOutStyle() const { return mTransitionOutStyle; }
    void SetTransitionOutStyle(TransitionStyles style) { mTransitionOutStyle = style; }

    virtual void AddTabs() {}
    /// Lays the tabs and the content out again.
    virtual void OnSetMode(int prevMode, int currentMode);
    virtual bool SetMode(const std::string& /*modeString*/, bool /*immediate*/) { return false; }
    virtual void LayoutContent() {}

    void ShowWaitDialog(const std::string& title, const std::string& body, std::function<void()> cancelPress);
    void ClearWaitDialog();
    /// Turns the open wait dialog into a notice with an OK button, which the player closes.
    void EndWaitWithMessage(const std::string& message);
    FPageOkDialog* WaitDialog() const { return mWaitDialog.Get(); }
    void OnPlayerMetaStateReceived();

    void LayoutPage() override;
    void LayoutTabs();
    void HandleAddedToStage() override;
    using FPageShell::TransitionIn;
    using FPageShell::TransitionOut;
    void TransitionIn(ui2d::FNode* dialog, float dialogTime, float fadeTime, TransitionStyles style) override;
    void TransitionOut(ui2d::FNode* dialog, float dialogTime, float fadeTime, TransitionStyles style) override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageTabbed(std::string name, int defaultTabMode);
    void OnMade() override;

    engine::Ref<ui2d::FNode> mWholeNode;
    engine::Ref<ui2d::FNode> mContents;
    engine::Vector2 mWholeNodeSize{0.0f, 0.0f};
    engine::Vector2 mWholeNodePosition{0.0f, 0.0f};
    engine::Ref<ui2d::FSlicedSprite> mWholeNodeBackground;
    bool mSetNodePositions = false;
    int mMode = -1;
    int mNextAddedToStageMode = -1;
    engine::Ref<ui2d::FNodeStack> mButtonTabStack;
    std::vector<engine::Ref<ui2d::FUIButton>> mButtonTabs;
    engine::Weak<FPageOkDialog> mWaitDialog;
    TransitionStyles mTransitionInStyle = TransitionStyles::Left;
    TransitionStyles mTransitionOutStyle = TransitionStyles::Left;

private:
    /// Where the panel rests off the screen for a slide of that style.
    engine::Vector2 OffScreenPosition(TransitionStyles style) const;
};

}  // namespace game
