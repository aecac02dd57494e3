/*
 * Builds a speech balloon whose size follows its localised text. OnMade measures the wrapped text,
 * sizes the balloon around it and lays a collider over the balloon; a release on that collider
 * raises HandleTap. The tab and the flip are applied afterwards by the owner and work on the
 * finished balloon.
 */
#include "hud/pages/FNodeDialogBubble.h"

#include "hud/FUI.h"
#include "text/FLoc.h"

namespace game {

namespace {
constexpr float cElementBorders = -1.0f;
constexpr std::string_view cTapKey = "tap";
}  // namespace

FNodeDialogBubble::FNodeDialogBubble(std::string name, std::string locString, Action tapAction)
    : FNode(std::move(name)), mLocString(std::move(locString)), mTapAction(std::move(tapAction)) {}

void FNodeDialogBubble::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", cBackground, cElementBorders);
    mBackground->SetParent(this);
    mBackground->DockInside(this, ui2d::InnerDock::Center, cBGSize);
    mText =
        engine::Make<text::FLabel>("BubbleText", std::string(cFontStyle), text::FLoc::GetString(mLocString), cTextSize);
    mText->ClipAndWrap(true);
    mText->SetColor(FUI::Colors::Black());
    mText->SetParent(this);
    // The label first gets the largest area allowed, since wrapping needs a width before the text
    // can be measured. Its measured size then replaces that area.
    mText->DockInside(this, ui2d::InnerDock::Center, cTextMaxSize);
    // The balloon grows around what the text takes of its most.
    const bool empty = mText->Text().empty();
    const engine::Vector2 textSize =
        empty ? engine::Vector2{0.0f, 0.0f} : engine::Vector2{mText->TextWidth(), mText->TextHeight()};
    mText->DockInside(this, ui2d::InnerDock::Center, textSize);
    // A text of 300 by 60 gives a balloon of 350 by 85; an empty one leaves just the padding, 50
    // by 25.
    mBubbleSize = textSize + cTextPadding;
    mBackground->DockInside(this, ui2d::InnerDock::Center, mBubbleSize);
    mCollider = engine::Make<ui2d::FUICollider>("DialogBubbleCollider", false);
    mCollider->SetParent(this);
    // The collider fills the balloon rather than this node, so the padding around the text takes
    // taps too.
    mCollider->ExpandToFill(mBackground.Get());
    mCollider->AddSignalRelease(this, &FNodeDialogBubble::HandleRelease, cReleaseDistance);
    if (mTapAction) HandleTap.Add(this, cTapKey, mTapAction);
}

engine::Vector2 FNodeDialogBubble::GetBubbleSize() {
    return mBackground ? mBubbleSize : engine::Vector2{0.0f, 0.0f};
}

void FNodeDialogBubble::FlipBubble(bool flipX, bool flipY) {
    // With both flags false the scale is left alone, so an earlier flip stays. With one flag set,
    // the other axis goes back to unflipped.
    if (!mBackground || (!flipX && !flipY)) return;
    mBackground->SetScaleX(flipX ? -1.0f : 1.0f);
    mBackground->SetScaleY(flipY ? -1.0f : 1.0f);
}

void FNodeDialogBubble::SetTabLocation(ui2d::OuterDock type, float xOffset, float yOffset, bool flipX, bool flipY) {
    mTab = engine::Make<ui2d::FSprite>(Name + ".Tab", cTab);
    mTab->SetParent(this);
    // The tab docks to the balloon's edge, so its place depends on the size found in OnMade.
    mTab->DockOutside(mBackground.Get(), type, cTabSize, {xOffset, yOffset});
    if (flipX || flipY) mTab->FlipSprite(flipX, flipY);
}

void FNodeDialogBubble::HandleRelease(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    HandleTap.Raise();
}

}  // namespace game
