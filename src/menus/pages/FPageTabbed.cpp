/*
 * Lays out a panel with a row of tabs and a content area, and slides the whole panel in and out in
 * place of the shell's dialog. Derived pages supply the tabs through AddTabs and the content
 * through LayoutContent. SetMode records the mode, moves the highlight and calls OnSetMode, which
 * lays both out again. The slides start from or end at a resting position recorded on the first
 * transition in. One wait dialog at a time is tracked through a weak reference.
 */
#include "menus/pages/FPageTabbed.h"

#include <fmt/format.h>

#include "app/FApp.h"
#include "core/FLog.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "menus/pages/FPageOkDialog.h"
#include "text/FLoc.h"

namespace game {
namespace {

constexpr std::string_view cBackgroundElement = "Backgrounds/SpindlePage";
/// The element's own borders.
constexpr float cElementBorders = -1.0f;

}  // namespace

// The shell gets no picture and no collider, so it creates neither. The mode is assigned directly
// because no tabs exist yet to highlight; until SetMode runs, it shows only in the tab sizes.
FPageTabbed::FPageTabbed(std::string name, int defaultTabMode) : FPageShell(std::move(name), std::string(), false) {
    Modal = true;
    mMode = defaultTabMode;
    SetDefaultTransitionInFade();
}

void FPageTabbed::OnMade() {
    FPageShell::OnMade();
    mWholeNode = engine::Make<ui2d::FNode>(Name + ".WholeNode");
    mWholeNode->SetParent(mDialog.Get());
    mWholeNodeBackground =
        engine::Make<ui2d::FSlicedSprite>(Name + ".CenterNode.Background", cBackgroundElement, cElementBorders);
    mWholeNodeBackground->SetParent(mWholeNode.Get());
    mContents = engine::Make<ui2d::FNode>(Name + ".Contents");
    mContents->SetParent(mWholeNodeBackground.Get());
    mButtonTabStack =
        engine::Make<ui2d::FNodeStack>(Name + ".ButtonTabStack", ui2d::FNodeStack::Modes::CenteredX, cTabMargin.x);
    mButtonTabStack->SetParent(mWholeNode.Get());
    // Comes last so that an override finds the tab stack and the contents node already made.
    AddTabs();
}

void FPageTabbed::LayoutPage() {
    FPageShell::LayoutPage();
    // Panel size and side inset scale with the screen's width alone: 540 points gives 0.5, a panel
    // of 450 by 960 and an inset of 36. The tabs and the top and bottom insets keep their fixed
    // sizes.
    const float scale = FUI::Screens::Size().x / cReferenceWidth;
    mWholeNodeSize = cWholeNodeReferenceSize * scale;
    mWholeNode->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mWholeNodeSize);
    mWholeNodeBackground->DockInside(mWholeNode.Get(), ui2d::InnerDock::Center, mWholeNodeSize);
    ui2d::FNode* back = mWholeNodeBackground.Get();
    const float side = cContentSideInset * scale;
    mContents->DockCustom(back, ui2d::HorizSide::Left, side, back, ui2d::HorizSide::Right, -side, back,
                          ui2d::VertSide::Top, -cButtonTabSize.y, back, ui2d::VertSide::Bottom, cContentBottomInset);
    LayoutTabs();
    LayoutContent();
    MarkDirtyRecursive();
}

void FPageTabbed::LayoutTabs() {
    const auto count = static_cast<float>(mButtonTabs.size());
    // Gaps lie only between tabs: three need 214 * 3 + 32 * 2 = 706. The max keeps a page without
    // tabs at width 0 instead of -32.
    const float width = cButtonTabSize.x * count + cTabMargin.x * std::max(count - 1.0f, 0.0f);
    mButtonTabStack->DockInside(mWholeNode.Get(), ui2d::InnerDock::TopLeft, {width, cButtonTabSizeSelected.y},
                                cTabStackOffset);
    // The stack is emptied first because this runs on each layout and mode change, and the same
    // tabs are stacked again.
    mButtonTabStack->ClearStack(false);
    // Half the height difference, (226 - 174) / 2 = 26 points, brings one edge of a centred short
    // tab level with that of the selected one.
    const engine::Vector2 unselectedOffset{0.0f, (cButtonTabSizeSelected.y - cButtonTabSize.y) / 2.0f};
    for (std::size_t i = 0; i < mButtonTabs.size(); ++i) {
        ui2d::FUIButton& tab = *mButtonTabs[i];
        // The mode is compared with the tab's index here but with its Data in SetMode, so a tab's
        // Data must equal its index for size and highlight to agree.
        const bool selected = static_cast<int>(i) == mMode;
        mButtonTabStack->StackChild(&tab, selected ? cButtonTabSizeSelected : cButtonTabSize,
                                    selected ? engine::Vector2{} : unselectedOffset);
        tab.SetFocusSpriteExtent(selected ? cButtonTabGlowSizeSelected : cButtonTabGlowSize, {});
        tab.SetTextExtents(cButtonTabSize, cButtonTabTextOffset);
    }
}

void FPageTabbed::SetMode(int newMode) {
    core::FLog::KilnLog(fmt::format("{}: mode {} -> {}", Name, mMode, newMode));
    const int previous = mMode;
    // Set before OnSetMode, because LayoutTabs reads mMode to choose the larger tab.
    mMode = newMode;
    for (const auto& tab : mButtonTabs) {
        if (tab->Data == newMode)
            tab->HandleGainFocus();
        else
            tab->HandleLoseFocus();
    }
    OnSetMode(previous, newMode);
}

void FPageTabbed::OnSetMode(int /*prevMode*/, int /*currentMode*/) {
    LayoutTabs();
    LayoutContent();
    MarkDirtyRecursive();
}

void FPageTabbed::HandleAddedToStage() {
    FPageShell::HandleAddedToStage();
    if (mNextAddedToStageMode >= 0) {
        SetMode(mNextAddedToStageMode);
        // The request serves one arrival; later ones keep whatever mode the page has.
        mNextAddedToStageMode = -1;
    }
}

// Y grows upwards, so Bottom subtracts: on a screen 1920 points high it lies 1921 below the
// resting position. Styles without a case of their own move along x, as Left does.
engine::Vector2 FPageTabbed::OffScreenPosition(TransitionStyles style) const {
    const float screenHeight = FUI::Screens::Size().y;
    switch (style) {
        case TransitionStyles::Bottom: return mWholeNodePosition - engine::Vector2{0.0f, screenHeight + 1.0f};
        case TransitionStyles::Top: return mWholeNodePosition + engine::Vector2{0.0f, screenHeight + 1.0f};
        default: return mWholeNodePosition - engine::Vector2{mWholeNodeSize.x + 1.0f, 0.0f};
    }
}

// Ignores its arguments: the style comes from mTransitionInStyle and the time from the constant.
void FPageTabbed::TransitionIn(ui2d::FNode* /*dialog*/, float /*dialogTime*/, float /*fadeTime*/,
                               TransitionStyles /*style*/) {
    if (!mWholeNode) return;
    // Pending docking has to be resolved first, or the position read below would not be the docked
    // one.
    if (mWholeNode->Dirty()) mWholeNode->SafeUpdateConstraints();
    // Recorded once only, since after a slide out the panel's current position is no longer its
    // resting place.
    if (!mSetNodePositions) {
        mWholeNodePosition = mWholeNode->Position();
        mSetNodePositions = true;
    }
    TransitionInInProgress = true;
    mWholeNode->SetPosition(OffScreenPosition(mTransitionInStyle));
    engine::TweenEngine::To(mWholeNode.Get(), "Position", mWholeNodePosition, cTransitionInSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([page = engine::Weak<FPageTabbed>(this)](engine::TweenBase& done) {
            // The page may be gone when the tween ends; the weak reference then gives null and
            // nothing is called.
            if (FPageTabbed* self = page.Get()) self->OnCompleteTransitionIn(&done);
        });
}

void FPageTabbed::TransitionOut(ui2d::FNode* /*dialog*/, float /*dialogTime*/, float /*fadeTime*/,
                                TransitionStyles /*style*/) {
    if (!mWholeNode) return;
    TransitionOutInProgress = true;
    // The target is worked out from the position TransitionIn recorded, so a transition in has to
    // come first.
    engine::TweenEngine::To(mWholeNode.Get(), "Position", OffScreenPosition(mTransitionOutStyle), cTransitionOutSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([page = engine::Weak<FPageTabbed>(this)](engine::TweenBase& done) {
            if (FPageTabbed* self = page.Get()) self->OnCompleteTransitionOut(&done);
        });
}

void FPageTabbed::ShowWaitDialog(const std::string& title, const std::string& body, std::function<void()> cancelPress) {
    FHUD* hud = FApp::HUD.Get();
    // A second request while a dialog is tracked is dropped, along with its title and text.
    if (mWaitDialog || !hud) return;
    // Without a cancel action no cancel button is shown, so the wait ends only from the code's
    // side.
    const bool cancelButton = static_cast<bool>(cancelPress);
    mWaitDialog =
        hud->OpenWaitDialog(title, body, cancelPress, nullptr, cancelPress, TransitionStyles::Fade, cancelButton);
}

void FPageTabbed::ClearWaitDialog() {
    if (FPageOkDialog* dialog = mWaitDialog.Get()) dialog->Close();
    // Forgotten at once, so a new wait dialog can be opened without waiting for this one to
    // disappear.
    mWaitDialog = nullptr;
}

void FPageTabbed::EndWaitWithMessage(const std::string& message) {
    FPageOkDialog* dialog = mWaitDialog.Get();
    if (!dialog) return;
    dialog->SetButton0Visible(true);
    dialog->SetButton0Text(text::FLoc::GetString("OkButton"));
    dialog->AndroidBackButton = FPageOkDialog::AndroidBackButtonType::Button0;
    dialog->SetBodyText(message);
    dialog->TurnOffSpinner();
    // Let go without closing: a later ClearWaitDialog leaves the notice up for the player to read,
    // and ShowWaitDialog can open a new one.
    mWaitDialog = nullptr;
}

// Refreshes the content only; the tabs and the mode stay as they are.
void FPageTabbed::OnPlayerMetaStateReceived() {
    LayoutContent();
    MarkDirty();
}

}  // namespace game
