#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUICollider.h"

namespace game {

/// One cell of an inventory grid: a picture, a text and a touch area over both, which hands drags on to the grid
/// so that the grid still scrolls under a finger that lands on a cell.
class FUIInventoryCell : public FUIScrollListItem {
public:
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr float cPointSize = 24.0f;

    std::string_view ClassName() const override { return "FUIInventoryCell"; }

    void SetParentContainerCollider(ui2d::FUICollider* parentCollider) override;
    /// The cell's parts fill it; nothing else to arrange.
    void Layout() {}

    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    ui2d::FSprite* Icon() const { return mIcon.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIInventoryCell(std::string name, std::string icon);
    void OnMade() override;
    /// A release on the cell.
    virtual void HandleRelease() {}
    /// The element, or the black square when the atlases lack it.
    static std::string_view IconOrFallback(std::string_view icon);

    std::string mIconName;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FSprite> mIcon;

private:
    void HandleColliderRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);
};

/// A tool, an ammunition count or an upgrade of the inventory tab: its icon with its text on a line of its own
/// under it, and a text that a tap shows below the sections.
class FUIInventoryItem : public FUIInventoryCell {
public:
    using ReleaseAction = std::function<void(const std::string& details)>;
    /// The height of the text's line at the cell's bottom; the icon keeps the square above it.
    static constexpr float cCaptionHeight = 22.0f;

    std::string_view ClassName() const override { return "FUIInventoryItem"; }

    int Index = 0;
    std::string Details;
    bool Collected = true;
    bool Selected = false;

    /// Shows the icon (its selected form when selected) and the text when collected, and hides both otherwise.
    virtual void UpdateStatus(bool collected, const std::string& icon, const std::string& labelText, bool selected);
    text::FLabelDropshadow* Label() const { return mLabel.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIInventoryItem(int index, std::string icon, std::string labelText, std::string details, ReleaseAction onRelease);
    void OnMade() override;
    void HandleRelease() override;

    std::string mLabelText;
    engine::Ref<text::FLabelDropshadow> mLabel;
    ReleaseAction mOnRelease;
};

/// A quest item of the inventory tab, lit while its quest can be handed in.
class FUIInventoryQuestItem final : public FUIInventoryItem {
public:
    std::string_view ClassName() const override { return "FUIInventoryQuestItem"; }

    int DBID = 0;

    /// As the item's, without hiding anything, then the one-argument form.
    void UpdateStatus(bool collected, const std::string& icon, const std::string& labelText, bool selected) override;
    void UpdateStatus(bool collected);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIInventoryQuestItem(int index, int dbid, std::string icon, std::string details, ReleaseAction onRelease);
};

/// A numbered cell of the collection grids: its number on an empty cell until the collectible is held, then the
/// collectible's picture, brighter while selected.
class FUINumberedItem : public FUIInventoryCell {
public:
    using ReleaseAction = std::function<void(int index)>;

    std::string_view ClassName() const override { return "FUINumberedItem"; }

    int Index = 0;
    bool Collected = false;
    bool Selected = false;

    void UpdateStatus(bool collected, bool selected);
    text::FLabel* Label() const { return mLabel.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUINumberedItem(std::string kind, int index, bool collected, bool selected, std::string icon,
                    std::string selectedIcon, ReleaseAction onRelease);
    void OnMade() override;
    void HandleRelease() override;
    void ShowStatus();

    std::string mSelectedIconName;
    engine::Ref<text::FLabel> mLabel;
    ReleaseAction mOnRelease;
};

/// A figurine of the figurines tab.
class FUIFigurineItem final : public FUINumberedItem {
public:
    std::string_view ClassName() const override { return "FUIFigurineItem"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIFigurineItem(int index, bool collected, bool selected, ReleaseAction onRelease)
        : FUINumberedItem("Figurine", index, collected, selected, "HUDFigurine.png", "HUDFigurine.Selected.png",
                          std::move(onRelease)) {}
};

/// A Crispel, a dungeon's reward, of the Crispels tab.
class FUICrispelItem final : public FUINumberedItem {
public:
    std::string_view ClassName() const override { return "FUICrispelItem"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUICrispelItem(int index, bool collected, bool selected, ReleaseAction onRelease)
        : FUINumberedItem("Crispel", index, collected, selected, "HUDCrispel.png", "HUDCrispel.Selected.png",
                          std::move(onRelease)) {}
};

/// A character's second outfit, of the Crispels tab; once found it shows that character's outfit icon.
class FUIOutfitItem final : public FUINumberedItem {
public:
    std::string_view ClassName() const override { return "FUIOutfitItem"; }

    void UpdateStatus(bool collected, bool selected, const std::string& characterName);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIOutfitItem(int index, bool collected, bool selected, ReleaseAction onRelease)
        : FUINumberedItem("Outfit", index, collected, selected, "GarrickUpgrade000_Icon.png",
                          "GarrickUpgrade000_Icon.png", std::move(onRelease)) {}
};

/// A heart piece of the hearts tab; it only shows whether it was found.
class FUIHeartPieceItem final : public FUINumberedItem {
public:
    std::string_view ClassName() const override { return "FUIHeartPieceItem"; }

    bool IsSelected = false;

    void UpdateStatus(bool collected) { FUINumberedItem::UpdateStatus(collected, false); }
    void Select(bool v, bool /*force*/) override { IsSelected = v; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIHeartPieceItem(int index, bool collected)
        : FUINumberedItem("HeartPiece", index, collected, false, "HUDHeartPiece.png", "HUDHeartPiece.png", {}) {}
};

}  // namespace game
