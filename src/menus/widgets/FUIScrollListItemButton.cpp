/*
 * Builds a list entry from a hidden backdrop and a button docked over the same centre, and passes
 * the button's release on to the given action together with the item's index. Select swaps the
 * button's art and shows or hides the backdrop. The hover test and the collider hand-over both go
 * through the button's collider, so they have no effect until Initialize has made the button.
 */
#include "menus/widgets/FUIScrollListItemButton.h"

#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cButtonActionKey = "ButtonAction";
}  // namespace

bool FUIScrollListItemButton::Initialize(int index, engine::Vector2 size, engine::Vector2 margin,
                                         const std::string& background, const std::string& selectedBackground,
                                         ButtonAction buttonAction) {
    mIndex = index;
    SetItemSize(size);
    mMargin = margin;
    // An empty action is not registered, because calling an empty std::function throws
    // std::bad_function_call.
    if (buttonAction) mButtonAction.Add(this, cButtonActionKey, std::move(buttonAction));
    mBackground = background;
    mSelectedBackground = selectedBackground;

    mSelectionBackground = engine::Make<ui2d::FSprite>(std::string(), cSelectionBackdropElement);
    AddChild(mSelectionBackground.Get());
    // With a growth of 12, a 200 by 80 item gets a 212 by 92 backdrop, which leaves a rim of 6 on
    // each side of the button.
    mSelectionBackground->DockInside(this, ui2d::InnerDock::Center, size.x + cSelectionBackdropGrowth,
                                     size.y + cSelectionBackdropGrowth);
    mSelectionBackground->SetVisible(false);

    mButton = engine::Make<ui2d::FUIButton>(Name + std::to_string(index));
    AddChild(mButton.Get());
    if (!background.empty()) mButton->SetBackground(background);
    mButton->DockInside(this, ui2d::InnerDock::Center, size);
    mButton->AddHandleRelease(this, &FUIScrollListItemButton::HandleButton);
    // The button fills the item and stays its full size while held.
    mButton->ScalePressed = 1.0f;
    return true;
}

void FUIScrollListItemButton::HandleButton(ui2d::FUIButton* /*button*/, ui2d::FTouch touch) {
    mButtonAction.Raise(mIndex, touch);
}

// Does nothing before Initialize, nor when the state is unchanged, unless forced. Without selected
// art a selected item takes its normal art, and only the backdrop marks it.
void FUIScrollListItemButton::Select(bool v, bool force) {
    if (!mButton || (v == mSelected && !force)) return;
    if (v && !mSelectedBackground.empty())
        mButton->SetBackground(mSelectedBackground);
    else if (!mBackground.empty())
        mButton->SetBackground(mBackground);
    mSelected = v;
    mSelectionBackground->SetVisible(v);
    MarkDirtyRecursive();
}

ui2d::FUICollider* FUIScrollListItemButton::Collider() const {
    return mButton ? mButton->Collider() : nullptr;
}

bool FUIScrollListItemButton::IsMouseOver() {
    return IsMouseOver(ui2d::Tessera::GetMousePosition());
}

bool FUIScrollListItemButton::IsMouseOver(engine::Vector2 mousePos) {
    ui2d::FUICollider* collider = Collider();
    // Inside a list the collider answers only through the list's collider, so the test names that one as the way
    // in; asked without it, every item in a list would report the mouse elsewhere.
    return collider && collider->ContainsPoint(mousePos, collider->GetParentContainerCollider());
}

// A call made before the button exists is dropped, not remembered, so Initialize has to come
// before the list hands over its collider.
void FUIScrollListItemButton::SetParentContainerCollider(ui2d::FUICollider* parentCollider) {
    if (ui2d::FUICollider* collider = Collider()) collider->SetParentContainerCollider(parentCollider);
}

}  // namespace game
