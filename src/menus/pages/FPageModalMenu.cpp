/*
 * Builds a modal page from a Shape and leaves its content and close actions to the derived page.
 * OnMade creates the nodes once; LayoutPage docks them from the outside in, then calls the derived
 * hooks. Escape and presses outside the box both pass through AcceptsActions before they reach
 * EscapeAction or TapOutside. Transitions act on the dialog node, which carries the box, title and
 * notes, while the touch area is its sibling under the page.
 */
#include "menus/pages/FPageModalMenu.h"

#include "app/FApp.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr float cElementBorders = -1.0f;
constexpr std::string_view cStyle = "DefaultStyle";
}  // namespace

FPageModalMenu::FPageModalMenu(std::string name, Shape shape)
    : FUIPage(std::move(name)), mShape(std::move(shape)), mSize(mShape.size), mTextButtonSize(mShape.textButtonSize) {
    Modal = true;
    DarkenLower = true;
    TransitionStyle = TransitionStyles::Scale;
}

void FPageModalMenu::OnMade() {
    FUIPage::OnMade();
    mCollider = engine::Make<ui2d::FUICollider>(std::string(cColliderName), false);
    mCollider->AddSignalPress(this, &FPageModalMenu::HandleScreenCollider);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(mShape.boxName);
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", cBoxElement, cElementBorders);
    mBackground->SetParent(mDialog.Get());
    mTitleText = engine::Make<text::FLabel>(Name + ".Title", std::string(cStyle), text::FLoc::GetString(mShape.titleId),
                                            cTitlePointSize, true, true, false);
    mTitleText->SetColor(cTitleColor);
    mTitleText->SetParent(mBackground.Get());
}

// The label hangs under the box but has no place until DockNoteLabel is called, so a derived page
// keeps the returned reference and docks it in LayoutContent. The name suffix is the same for
// every noteId.
engine::Ref<text::FLabel> FPageModalMenu::MakeNoteLabel(const std::string& noteId) {
    auto note = engine::Make<text::FLabel>(Name + ".Reset", std::string(cStyle), text::FLoc::GetString(noteId),
                                           cNotePointSize, true, true, false);
    note->SetColor(cNoteColor);
    note->SetParent(mBackground.Get());
    return note;
}

void FPageModalMenu::DockNoteLabel(text::FLabel& note) {
    note.DockInside(mBackground.Get(), ui2d::InnerDock::Bottom, mSize.x - cNoteSideMargin, cNoteHeight, 0.0f,
                    cNoteOffset);
}

// Each node is docked against a parent placed just before it, so the order matters. The dialog
// spans the screen and only the background has the box size: a box 800 wide gives a title 752
// wide. Without a screen the outer two get zero size, while the box keeps its own.
void FPageModalMenu::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 screenSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mSize);
    mTitleText->DockInside(mBackground.Get(), ui2d::InnerDock::Top, mSize.x - cContentSideMargin, cTitleHeight, 0.0f,
                           -cTitleInset);
    LayoutContent();
    RefillContent();
    MarkDirtyRecursive();
}

bool FPageModalMenu::AcceptsActions() const {
    return On && !TransitionOutInProgress && IsTopPage();
}

// While the page is closing or covered, Escape is left unconsumed and returns false.
bool FPageModalMenu::HandleInput(float /*deltaTime*/) {
    if (!engine::Input::KeyDown(engine::Key::Escape) || !AcceptsActions()) return false;
    EscapeAction();
    return true;
}

// Edges count as inside: with extents from x = -400 and width 800, a local x of 400 is in and 401
// is out.
bool FPageModalMenu::InsideBox(engine::Vector2 globalPoint) {
    const engine::Vector2 local = mDialog->GlobalToLocal(globalPoint);
    const engine::Rect box = mBackground->Extents();
    return local.x >= box.x && local.x <= box.x + box.width && local.y >= box.y && local.y <= box.y + box.height;
}

void FPageModalMenu::HandleScreenCollider(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    // The area lies behind the whole box: a press on the box between its buttons is not outside it.
    if (AcceptsActions() && !InsideBox(touch.Position)) TapOutside();
}

void FPageModalMenu::PopAtOnce() {
    if (FHUD* hud = FApp::HUD.Get()) hud->PopPage(this, false);
}

void FPageModalMenu::TransitionOut() {
    FUIPage::TransitionOut(mDialog.Get());
}

void FPageModalMenu::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // This must come before TransitionIn, or it would kill the arrival tween too.
    if (mShape.killBoxTweensOnArrivalAndExit) engine::TweenEngine::KillTweensOf(mDialog.Get());
    TransitionIn(mDialog.Get());
}

void FPageModalMenu::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    if (mShape.killBoxTweensOnArrivalAndExit) engine::TweenEngine::KillTweensOf(mDialog.Get());
}

}  // namespace game
