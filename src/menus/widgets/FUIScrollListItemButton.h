#pragma once

#include <functional>
#include <string>

#include "engine/Signal.h"
#include "menus/widgets/FUIScrollListItem.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// A list entry that is one big button, such as a save slot or a string to pick: it reports its index when
/// released and, while selected, shows its selected background over a black backdrop a little larger than itself.
class FUIScrollListItemButton : public FUIScrollListItem {
public:
    using ButtonAction = std::function<void(int, ui2d::FTouch)>;

    static constexpr float cSelectionBackdropGrowth = 12.0f;
    static constexpr std::string_view cSelectionBackdropElement = "BlackSquare.png";

    std::string_view ClassName() const override { return "FUIScrollListItemButton"; }

    /// Called once, before the item is added to a list. `buttonAction` may be empty.
    virtual bool Initialize(int index, engine::Vector2 size, engine::Vector2 margin, const std::string& background,
                            const std::string& selectedBackground, ButtonAction buttonAction);

    void Select(bool v, bool force) override;
    bool IsMouseOver() override;
    bool IsMouseOver(engine::Vector2 mousePos) override;
    void SetParentContainerCollider(ui2d::FUICollider* parentCollider) override;

    ui2d::FUIButton* Button() const { return mButton.Get(); }
    int Index() const { return mIndex; }
    ui2d::FUICollider* Collider() const;
    bool Selected() const { return mSelected; }
    engine::Vector2 Margin() const { return mMargin; }
    ui2d::FSprite* SelectionBackground() const { return mSelectionBackground.Get(); }

    void HandleButton(ui2d::FUIButton* button, ui2d::FTouch touch);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIScrollListItemButton(std::string name) : FUIScrollListItem(std::move(name)) {}

private:
    int mIndex = -1;
    engine::Ref<ui2d::FUIButton> mButton;
    engine::Vector2 mMargin{0.0f, 0.0f};
    engine::Signal<int, ui2d::FTouch> mButtonAction;
    std::string mBackground;
    std::string mSelectedBackground;
    bool mSelected = false;
    engine::Ref<ui2d::FSprite> mSelectionBackground;
};

}  // namespace game
