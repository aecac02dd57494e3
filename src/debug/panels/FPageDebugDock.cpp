/*
 * Builds and runs the part of the docking test pages that does not depend on the kind of docking.
 * The constructor sizes the numbered slots, OnMade creates the shared nodes and has the derived
 * page add its own through MakeNodes, and LayoutPage docks the common parts from the top down
 * before it calls LayoutNodes. Key presses change the selection or the selected slot's stored size
 * and offset and then run LayoutPage again, so node positions and label texts always follow from
 * the slots.
 */
#include "debug/panels/FPageDebugDock.h"

#include <fmt/format.h>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cBackdropElement = "BlackSquare.png";
constexpr std::string_view cCloseElement = "ButtonClose.png";
constexpr const char* cTitleFont = "DefaultStyle";
constexpr const char* cPlainFont = "Plain";
constexpr std::string_view cCloseSound = "UIButtonClose";
constexpr engine::Color cInstructionsBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color cSelectedRed{1.0f, 0.0f, 0.0f, 1.0f};

// Without a screen the size is zero, so a layout pass in that state docks the backdrop and the
// text rows at no width.
engine::Vector2 ScreenSize() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
}

engine::Ref<text::FLabel> MakeText(const char* font, float pointSize) {
    return engine::Make<text::FLabel>(std::string(), std::string(font), std::string(), pointSize, true, true, false);
}
}  // namespace

FPageDebugDock::FPageDebugDock(std::string name, Look look) : FUIPage(std::move(name)), mLook(std::move(look)) {
    mNodes[0].Width = cReferenceSize.x;
    mNodes[0].Height = cReferenceSize.y;
    // The sizes go in before the numbered nodes exist, because the derived pages' MakeNodes reads
    // them back from the slots.
    for (std::size_t n = 1; n < mNodes.size(); ++n) {
        mNodes[n].Width = cNodeSize.x;
        mNodes[n].Height = cNodeSize.y;
    }
    TransitionStyle = TransitionStyles::Fade;
    TransitionDialogInEaseType = engine::Ease::ExpoOut;
    TransitionDialogOutEaseType = engine::Ease::SineIn;
    TransitionDialogInTime = cTransitionTime;
    TransitionDialogOutTime = cTransitionTime;
    TransitionFadeInTime = cTransitionTime;
    TransitionFadeOutTime = cTransitionTime;
    Modal = true;
}

void FPageDebugDock::OnMade() {
    FUIPage::OnMade();
    mBackground = engine::Make<ui2d::FUICollider>(mLook.colliderName, false);
    mBackground->SetParent(this);
    mDialog = engine::Make<ui2d::FSprite>(std::string(), cBackdropElement);
    mDialog->SetParent(this);
    mTitle = MakeText(cTitleFont, cTitlePointSize);
    mTitle->SetParent(mDialog.Get());
    mInstructions = MakeText(cPlainFont, mLook.instructionsPointSize);
    mInstructions->SetParent(mDialog.Get());
    mBackButton = engine::Make<ui2d::FUIButton>("ButtonClose");
    mBackButton->SetBackground(cCloseElement);
    mBackButton->AddHandleRelease(this, &FPageDebugDock::HandleBackButton);
    mBackButton->SetParent(mDialog.Get());
    mNodes[0].Node = engine::Make<ui2d::FNode>("Node0");
    mNodes[0].Node->SetParent(mDialog.Get());
    // This comes last because MakeNode parents to node 0 and MakeLabel to the backdrop. It must
    // also give node 0 its label, which is not made here but is docked by LayoutPage.
    MakeNodes();
}

// The entry returned has no label and zero offsets, and assigning it to a slot replaces the whole
// slot. Callers therefore read the size they want to keep first and call MakeLabel afterwards.
FPageDebugDock::DockedNode FPageDebugDock::MakeNode(engine::Vector2 size) const {
    DockedNode node;
    node.Node = engine::Make<ui2d::FNode>(std::string());
    node.Node->SetParent(mNodes[0].Node.Get());
    node.Width = size.x;
    node.Height = size.y;
    return node;
}

void FPageDebugDock::MakeLabel(DockedNode& node) const {
    node.Label = MakeText(cPlainFont, cLabelPointSize);
    node.Label->SetParent(mDialog.Get());
}

void FPageDebugDock::DockLabelBeside(DockedNode& node, ui2d::OuterDock side) {
    // The node's box is in node 0's space, the label's in the backdrop's: node 0's place carries the label along
    // when node 0 moves.
    node.Label->DockOutside(node.Node.Get(), side, cLabelSize, mNodes[0].Node->Position());
}

// The format comes from a table at run time, hence fmt::runtime in place of a compile-time check.
// A format picks its values by position: {0} width, {1} height, {2} and {3} the offsets.
void FPageDebugDock::WriteLabel(DockedNode& node, const std::string& format) {
    node.Label->SetText(fmt::format(fmt::runtime(format), node.Width, node.Height, node.OffsetX, node.OffsetY));
}

void FPageDebugDock::LayoutPage() {
    FUIPage::LayoutPage();
    const engine::Vector2 screen = ScreenSize();
    mBackground->SetSize(screen);
    mBackground->DockInside(this, ui2d::InnerDock::Center, screen);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screen);
    mTitle->SetText(mLook.title);
    mTitle->SetColor(TitleColor());
    mTitle->DockInside(mDialog.Get(), ui2d::InnerDock::Top, screen.x, cTitleHeight);
    mInstructions->SetText(mLook.instructions);
    mInstructions->SetColor(cInstructionsBlue);
    mInstructions->DockOutside(mTitle.Get(), ui2d::OuterDock::Bottom, screen.x, cTitleHeight);
    mBackButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopLeft, FUI::Buttons::BackButtonSize,
                            FUI::Buttons::BackButtonOffset);
    // Node 0 is docked before LayoutNodes runs, since DockLabelBeside reads its position for the
    // other labels. Its own label hangs below the key help and so stays put when node 0 moves.
    DockedNode& reference = mNodes[0];
    reference.Node->DockInside(mDialog.Get(), ui2d::InnerDock::Center, reference.Size(), reference.Offset());
    reference.Label->DockOutside(mInstructions.Get(), ui2d::OuterDock::Bottom, cLabelSize);
    LayoutNodes();
    SetCurrentDebugNode(mCurrentDebugNode);
    MarkDirtyRecursive();
}

void FPageDebugDock::SetCurrentDebugNode(int n) {
    // The range is tested before HasNode, so a page's override is asked only about numbers from 0
    // to 9.
    const bool known = n >= 0 && n < cNodeCount && HasNode(n);
    if (known) mCurrentDebugNode = n;
    // Numbers the page does not have are skipped because their slots hold no node to tint.
    for (int i = 0; i < cNodeCount; ++i)
        if (HasNode(i)) Numbered(i).Node->SetColor(i == n && known ? cSelectedRed : engine::Color::White());
}

// Changes only the stored values; the layout pass then applies them and rewrites the label.
// Shift+Right on a node 100 wide stores 105 and leaves its offset alone.
void FPageDebugDock::StepSelected(float dx, float dy, float dWidth, float dHeight) {
    DockedNode& node = Numbered(mCurrentDebugNode);
    node.OffsetX += dx;
    node.OffsetY += dy;
    node.Width += dWidth;
    node.Height += dHeight;
    LayoutPage();
}

bool FPageDebugDock::ApplyKeys() {
    using engine::Input;
    using engine::Key;
    if (Input::KeyDown(Key::Escape)) {
        Close();
        return true;
    }
    for (int n = 0; n < cNodeCount; ++n) {
        // Relies on the ten keypad keys having consecutive values: n = 7 gives Keypad0 + 7. If two
        // of them go down in one frame, the lower number wins.
        const Key key = static_cast<Key>(static_cast<int>(Key::Keypad0) + n);
        if (HasNode(n) && Input::KeyDown(key)) {
            SetCurrentDebugNode(n);
            LayoutPage();
            return true;
        }
    }
    // Offsets follow the framework's axes, y upwards: Up moves a node up.
    struct Rule {
        Key key;
        bool shift;
        float dx, dy, dWidth, dHeight;
    };
    static constexpr Rule cRules[] = {
        {Key::Up, false, 0, cStep, 0, 0},    {Key::Down, false, 0, -cStep, 0, 0}, {Key::Left, false, -cStep, 0, 0, 0},
        {Key::Right, false, cStep, 0, 0, 0}, {Key::Up, true, 0, 0, 0, cStep},     {Key::Down, true, 0, 0, 0, -cStep},
        {Key::Left, true, 0, 0, -cStep, 0},  {Key::Right, true, 0, 0, cStep, 0},
    };
    // The first matching row ends the search, so one call makes at most one step. Shift+Left
    // passes over the plain Left row because the shift state differs, then matches the row that
    // takes 5 off the width.
    for (const Rule& rule : cRules) {
        // Shift counts as the arrow went down, not at the frame's end: it may be let go within the same frame.
        if (!Input::KeyDown(rule.key) || Input::KeyDownWithShift(rule.key) != rule.shift) continue;
        StepSelected(rule.dx, rule.dy, rule.dWidth, rule.dHeight);
        return true;
    }
    return false;
}

bool FPageDebugDock::HandleInput(float /*deltaTime*/) {
    return ApplyKeys();
}

void FPageDebugDock::HandleBackButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Close();
}

// Shared by Escape and the close button; both return straight afterwards without using the page
// again. The sound and the removal are each skipped when their manager is absent.
void FPageDebugDock::Close() {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSound);
    if (FHUD* hud = FApp::HUD.Get()) hud->RemovePage(this);
}

}  // namespace game
