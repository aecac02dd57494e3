/*
 * Runs a HUD page's time on the stage, its layout and the animation of its dialog node.
 * TransitionIn and TransitionOut raise a progress flag and start one tween on the dialog, whose
 * completion callback lowers the flag again; the end of an out transition also has the HUD remove
 * the page. The letterbox bars are built in OnMade and sized in LayoutPage, so OnMade must have
 * run before any layout. Bars stay unparented until the page's effects show them.
 */
#include "hud/FUIPage.h"

#include "app/FApp.h"
#include "core/FLog.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr std::string_view cBarElement = "WhiteSquare.png";

// Without a screen the size is zero, so page extents and letterbox bars collapse to nothing
// instead of a null pointer being read.
engine::Vector2 ScreenSize() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
}

// Relies on the order of the enum: Fade (1) to ScalePosition (9) animate, None (0) does not. A
// style added after ScalePosition would count as not moving until the upper bound here is changed.
bool IsMovingStyle(FUIPage::TransitionStyles style) {
    const int value = static_cast<int>(style);
    return value >= static_cast<int>(FUIPage::TransitionStyles::Fade) &&
           value <= static_cast<int>(FUIPage::TransitionStyles::ScalePosition);
}

}  // namespace

FUIPage::FUIPage(std::string name) : FNode(std::move(name)) {
    SetDefaultTransitionInFade();
}

void FUIPage::OnMade() {
    FNode::OnMade();
    BuildLetterboxBar(mLetterboxTopBar, mLetterboxTopBarCollider, mLetterBoxTopBarBackground);
    BuildLetterboxBar(mLetterboxBottomBar, mLetterboxBottomBarCollider, mLetterboxBottomBarBackground);
}

// Fills the three references passed in. The collider and the black background become children of
// the bar and have no size yet; LayoutPage stretches them.
void FUIPage::BuildLetterboxBar(engine::Ref<ui2d::FNode>& bar, engine::Ref<ui2d::FUICollider>& collider,
                                engine::Ref<ui2d::FSprite>& background) {
    bar = engine::Make<ui2d::FNode>(Name + ".LetterboxBar");
    collider = engine::Make<ui2d::FUICollider>("", false);
    bar->AddChild(collider.Get());
    background = engine::Make<ui2d::FSprite>(std::string(cBarElement), cBarElement);
    background->SetColor(engine::Color::Black());
    bar->AddChild(background.Get());
}

bool FUIPage::IsTopPage() const {
    return FApp::HUD && FApp::HUD->TopPage() == this;
}

void FUIPage::SetDefaultTransitionInFade() {
    TransitionStyle = TransitionStyles::Fade;
    TransitionInPosition = {0.0f, 0.0f};
    TransitionOutPosition = {0.0f, 0.0f};
    TransitionDialogInEaseType = engine::Ease::BackOut;
    TransitionDialogOutEaseType = engine::Ease::BackIn;
    TransitionDialogInTime = 0.25f;
    TransitionFadeInTime = 0.15f;
    TransitionDialogOutTime = 0.25f;
    TransitionFadeOutTime = 0.1f;
}

// Leaves TransitionInPosition and TransitionOutPosition as they were, because the Right style
// rests at the origin and takes its outer position from the dialog's extents.
void FUIPage::SetDefaultTransitionInRight() {
    TransitionStyle = TransitionStyles::Right;
    TransitionDialogInEaseType = engine::Ease::ExpoOut;
    TransitionDialogOutEaseType = engine::Ease::SineIn;
    TransitionDialogInTime = 0.25f;
    TransitionFadeInTime = 0.1f;
    TransitionDialogOutTime = 0.25f;
    TransitionFadeOutTime = 0.1f;
}

// Where the dialog rests once it is in. Only the three Position styles use the configured point;
// the others rest at the page's origin.
engine::Vector2 FUIPage::GetTransitionInPosition(ui2d::FNode* /*node*/, TransitionStyles style) const {
    switch (style) {
        case TransitionStyles::Position:
        case TransitionStyles::FadePosition:
        case TransitionStyles::ScalePosition: return TransitionInPosition;
        default: return {0.0f, 0.0f};
    }
}

// Where the dialog goes when out, which is also where a moving dialog starts on its way in. The
// sliding styles move it by its own size plus one unit: a dialog 600 wide ends at x = 601 for
// Right and x = -601 for Left.
engine::Vector2 FUIPage::GetTransitionOutPosition(ui2d::FNode* node, TransitionStyles style) {
    const engine::Rect extents = node ? node->Extents() : engine::Rect{};
    switch (style) {
        case TransitionStyles::Left: return {-1.0f - extents.width, 0.0f};
        case TransitionStyles::Right: return {extents.width + 1.0f, 0.0f};
        case TransitionStyles::Top: return {0.0f, extents.height + 1.0f};
        case TransitionStyles::Bottom: return {0.0f, -1.0f - extents.height};
        case TransitionStyles::Position:
        case TransitionStyles::FadePosition:
        case TransitionStyles::ScalePosition: return TransitionOutPosition;
        default: return {0.0f, 0.0f};
    }
}

// ---- Stage ----

void FUIPage::HandleAddedToStage() {
    // A flag can still be set from an earlier showing whose tween never ran or finished, and
    // IsTransitioning would go on reporting it.
    TransitionInInProgress = false;
    TransitionOutInProgress = false;
    // Removing first keeps a single registration even if the page is added again without having
    // been removed.
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIPage::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FUIPage::HandleUpdate);
    FNode::HandleAddedToStage();
    On = true;
    SetColor(engine::Color::White());
    FApp::TrackScreenView(Name);
}

void FUIPage::HandleRemovedFromStage() {
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIPage::HandleUpdate);
    FNode::HandleRemovedFromStage();
    On = false;
}

void FUIPage::HandleUpdate() {
    FNode::HandleUpdate();
}

void FUIPage::SelfResizeExtents() {
    const engine::Vector2 size = ScreenSize();
    // Centres the rectangle on the origin: a 1920 by 1080 screen gives a corner at -960, -540.
    SetExtents(-size.x / 2.0f, -size.y / 2.0f, size.x, size.y);
}

void FUIPage::LayoutPage() {
    const engine::Vector2 size = ScreenSize();
    const engine::Vector2 barSize{size.x, cLetterboxHeight};
    mLetterboxTopBar->DockInside(this, ui2d::InnerDock::Top, barSize);
    mLetterboxBottomBar->DockInside(this, ui2d::InnerDock::Bottom, barSize);
    // The children fill the bar's own rectangle, so this must follow the docking that gives the
    // bar its size.
    for (ui2d::FNode* bar : {mLetterboxTopBar.Get(), mLetterboxBottomBar.Get()})
        for (const auto& child : bar->Children()) child->ExpandToFill(bar);
    MarkDirtyRecursive();
    SetExtents(-size.x / 2.0f, -size.y / 2.0f, size.x, size.y);
}

bool FUIPage::HandleInput(float /*deltaTime*/) {
    return false;
}

// ---- Transitions ----

void FUIPage::TransitionIn(ui2d::FNode* dialog) {
    TransitionIn(dialog, TransitionDialogInTime, TransitionFadeInTime, TransitionStyle);
}

void FUIPage::TransitionIn(ui2d::FNode* dialog, float dialogTime, float /*fadeTime*/, TransitionStyles style) {
    // Skipping works once: the flag is turned back on here, so the following transition animates
    // unless SetDoTransition(false) is called again. The dialog and the progress flags are left
    // untouched.
    if (!mDoTransition) {
        if (!On) core::FLog::KilnWarning("Page " + Name + " skipping TransitionIn, but it's not On.");
        mDoTransition = true;
        return;
    }
    TransitionInInProgress = true;
    const engine::Vector2 inPos = GetTransitionInPosition(dialog, style);
    const engine::Vector2 outPos = GetTransitionOutPosition(dialog, style);
    // Without a node or a style the flag stays set until the page is next added or forced complete.
    if (!dialog || !IsMovingStyle(style)) return;
    StartTransitionInTween(*dialog, dialogTime, style, inPos, outPos);
}

// Each case puts the dialog in its starting state before the tween is made, since the tween runs
// from the current value to the target. The caller has already ruled out None.
void FUIPage::StartTransitionInTween(ui2d::FNode& dialog, float dialogTime, TransitionStyles style,
                                     engine::Vector2 inPos, engine::Vector2 outPos) {
    engine::Tween* tween = nullptr;
    switch (style) {
        // The dialog stands at its resting position from the start and only its alpha changes,
        // over the dialog time.
        case TransitionStyles::Fade:
        case TransitionStyles::FadePosition:
            dialog.SetPosition(inPos);
            dialog.SetAlpha(0.0f);
            tween = engine::TweenEngine::To(&dialog, "Alpha", 1.0f, dialogTime)->SetEase(engine::Ease::Linear);
            break;
        case TransitionStyles::Scale:
            dialog.SetPosition(inPos);
            dialog.SetScale(0.0f);
            tween = engine::TweenEngine::To(&dialog, "Scale", 1.0f, dialogTime)->SetEase(TransitionDialogInEaseType);
            break;
        case TransitionStyles::ScalePosition:
            dialog.SetPosition(outPos);
            dialog.SetScale(0.01f);
            tween = engine::TweenEngine::To(&dialog, "Position", inPos, dialogTime)
                        ->AlsoTo("Scale", 1.0f)
                        ->SetEase(TransitionDialogInEaseType);
            break;
        // Left, Right, Top, Bottom and Position all slide from the outer position and differ only
        // in where that is.
        default:
            dialog.SetPosition(outPos);
            tween =
                engine::TweenEngine::To(&dialog, "Position", inPos, dialogTime)->SetEase(TransitionDialogInEaseType);
            break;
    }
    // The tween may outlive the page, so the callback holds it weakly and does nothing once it is
    // gone. The call is virtual, so a page's override runs.
    tween->OnComplete([page = engine::Weak<FUIPage>(this)](engine::TweenBase& done) {
        if (FUIPage* self = page.Get()) self->OnCompleteTransitionIn(&done);
    });
}

void FUIPage::TransitionOut(ui2d::FNode* dialog) {
    TransitionOut(dialog, TransitionDialogOutTime, TransitionFadeOutTime, TransitionStyle);
}

// Unlike the way in, nothing is reset first: the tween leaves from the dialog's present alpha,
// scale and position.
void FUIPage::TransitionOut(ui2d::FNode* dialog, float dialogTime, float /*fadeTime*/, TransitionStyles style) {
    TransitionOutInProgress = true;
    const engine::Vector2 outPos = GetTransitionOutPosition(dialog, style);
    // No tween means no completion callback, so the flag stays raised and the page stays with the
    // HUD until OnCompleteTransitionOut is called directly.
    if (!dialog || !IsMovingStyle(style)) return;
    engine::Tween* tween = nullptr;
    switch (style) {
        case TransitionStyles::Fade:
        case TransitionStyles::FadePosition:
            tween = engine::TweenEngine::To(dialog, "Alpha", 0.0f, dialogTime)->SetEase(engine::Ease::Linear);
            break;
        case TransitionStyles::Scale:
            tween = engine::TweenEngine::To(dialog, "Scale", 0.0f, dialogTime)->SetEase(TransitionDialogOutEaseType);
            break;
        case TransitionStyles::ScalePosition:
            tween = engine::TweenEngine::To(dialog, "Position", outPos, dialogTime)
                        ->AlsoTo("Scale", 0.0f)
                        ->SetEase(TransitionDialogOutEaseType);
            break;
        default:
            tween =
                engine::TweenEngine::To(dialog, "Position", outPos, dialogTime)->SetEase(TransitionDialogOutEaseType);
            break;
    }
    tween->OnComplete([page = engine::Weak<FUIPage>(this)](engine::TweenBase& done) {
        if (FUIPage* self = page.Get()) self->OnCompleteTransitionOut(&done);
    });
}

// The tween is null when ForceTransitionComplete calls this, and the call can come twice for one
// transition, so overrides must cope with both.
void FUIPage::OnCompleteTransitionIn(engine::TweenBase* /*tween*/) {
    TransitionInInProgress = false;
}

void FUIPage::OnCompleteTransitionOut(engine::TweenBase* /*tween*/) {
    // Lowered before the removal, so the page no longer counts as transitioning out while the HUD
    // takes it off.
    TransitionOutInProgress = false;
    if (FApp::HUD) FApp::HUD->RemovePage(this);
}

// ---- Tint ----

void FUIPage::Darken() {
    if (mDarkened) return;
    mDarkened = true;
    SetColor(cDarkenedTint);
}

void FUIPage::UnDarken() {
    // A page that was not darkened keeps its present colour, such as one set by TweenColor,
    // instead of being turned white.
    if (!mDarkened) return;
    mDarkened = false;
    SetColor(engine::Color::White());
}

}  // namespace game
