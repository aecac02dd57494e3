#pragma once

#include <string_view>
#include <vector>

#include "engine/Signal.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FScrollNode.h"
#include "ui2d/FUICollider.h"

namespace game {

class FUIScrollListItem;
class FUIScrollbar;

/// The list widget of the whole interface: a window through which a column, a row or a grid of items is dragged,
/// flung and wheeled. The forms place the items; this base holds them, selects them, and tells its listeners when
/// a press has turned into a scroll.
class FUIScrollList : public ui2d::FScrollNode {
public:
    std::string_view ClassName() const override { return "FUIScrollList"; }

    const std::vector<engine::Ref<FUIScrollListItem>>& ListItems() const { return mListItems; }
    int NumItems() const { return static_cast<int>(mListItems.size()); }
    engine::Vector2 ListContainerPosition() { return ScrollPosition(); }
    ui2d::FDimNode* ListContainer() const { return mListContainer.Get(); }
    engine::Vector2 DefaultListSize() const { return mDefaultListSize; }
    engine::Vector2 DefaultListItemSize() const { return mDefaultListItemSize; }
    float DeselectDistance = 0.0f;

    /// Called on every move while a drag holds the content farther than `distance` from where the touch began.
    template <class T, class M>
    void AddSignalDeselect(T* owner, M method, float distance) {
        mSignalDeselect.Add(owner, method);
        DeselectDistance = distance;
    }
    template <class T, class F>
    void AddSignalDeselect(T* owner, std::string_view key, F&& function, float distance) {
        mSignalDeselect.Add(owner, key, std::forward<F>(function));
        DeselectDistance = distance;
    }

    /// Null for an index outside the list.
    FUIScrollListItem* GetItem(int index) const;
    /// Appends the item without laying it out; false for null, a list without container or an item already here.
    bool AddItem(FUIScrollListItem* item);
    /// Disposes every item when `fullCleanUpNodes`, else only detaches them so that they can be added again.
    void RemoveItems(bool fullCleanUpNodes);
    void UnselectAllItems();
    /// Selects one item without touching the others.
    void SelectItem(int index);
    /// The first item under the mouse, or null.
    FUIScrollListItem* GetHoverItem();

    virtual void LayoutListContents() {}
    virtual void UpdateSizes(engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize);
    virtual void ScrollToIndex(int /*index*/, bool /*center*/) {}

    /// Keeps the scroll position across the resize; the rubber band pulls it back when it now lies outside.
    void SelfResizeExtents() override;
    void HandleTapMove(ui2d::FUICollider* collider, ui2d::FTouch touch) override;

    /// Glide speed above which a moving list shows its scrollbar.
    static constexpr float cBeginFadeoutMinGlideVelocity = 0.1f;
    /// How far one wheel event scrolls.
    static constexpr float cMouseWheelStep = 20.0f;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIScrollList(std::string name, engine::Vector2 defaultListSize, engine::Vector2 defaultListItemSize);
    void OnMade() override;

    /// The size an item is laid out with: its own, else the list's default.
    engine::Vector2 SizeOf(const FUIScrollListItem& item) const;
    /// Puts the collider back over the list and the content at the rest position, before the forms place items.
    void BeginLayout();
    void DockListContainer();
    /// Ends any glide or drag, so that a jump to an item stays where it was put.
    void StopScrolling();
    /// The forms' per-frame step after the scroll node's own: one wheel step while the mouse is over the list, and
    /// the scrollbar shown while the list is dragged or glides along `alongX` (or y).
    void WheelAndScrollbar(FUIScrollbar* scrollbar, bool alongX, float wheelStep);
    /// Docks a scrollbar of the given thickness along the right edge, or the bottom edge when `alongBottom`.
    void DockScrollbar(FUIScrollbar& scrollbar, bool alongBottom, float thickness);

    std::vector<engine::Ref<FUIScrollListItem>> mListItems;
    engine::Signal<> mSignalDeselect;
    engine::Vector2 mDefaultListSize;
    engine::Vector2 mDefaultListItemSize;
    engine::Ref<ui2d::FDimNode> mListContainer;
};

}  // namespace game
