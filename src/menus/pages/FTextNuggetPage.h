#pragma once

#include <string>

#include "hud/FUIPage.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

class FTextNuggetItem;

/// What the about and credits pages share: a modal box with a close button and a scrolling list of the text
/// nuggets of one category. Escape and the close button close it with its box's transition.
class FTextNuggetPage : public FUIPage {
public:
    static constexpr float cListItemHeight = 200.0f;
    static constexpr std::string_view cCloseSound = "UIButtonClose";

    std::string_view ClassName() const override { return "FTextNuggetPage"; }

    /// Plays the closing sound and transitions the box out; the page then leaves the stack.
    void CloseDialog();

    void HandleAddedToStage() override;
    void LayoutPage() override;
    bool HandleInput(float deltaTime) override;

    const std::string& Category() const { return mCategory; }
    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    FUIScrollListVertical* ScrollList() const { return mScrollList.Get(); }

protected:
    struct Shape {
        std::string colliderName;
        std::string dialogName;
        std::string listName;
        engine::Vector2 dialogSize;
        engine::Vector2 scrollListSize;
        engine::Vector2 scrollListOffset;
    };

    FTextNuggetPage(std::string name, std::string category, Shape shape);
    void OnMade() override;

    /// Empties the list and fills it from the file with the page's kind of item.
    void FillList();
    /// The box's picture, filling the box, drawn under everything else on it.
    virtual void AddBackground(ui2d::FNode& dialog) = 0;
    virtual engine::Ref<FTextNuggetItem> MakeItem(const std::string& title, const std::string& text) = 0;
    /// The page's own parts of the layout; the box, close button and list are docked already.
    virtual void LayoutExtras() {}
    engine::Vector2 ItemSize() const;

    std::string mCategory;

private:
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void ScrollToStart();

    Shape mShape;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<FUIScrollListVertical> mScrollList;
};

}  // namespace game
