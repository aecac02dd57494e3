/*
 * Drives the scroll lists through a real stage: each test builds a list, docks it at the stage's
 * centre, fills it, lays it out and then reads back extents, scroll positions or recorded
 * callbacks. The stage's origin is its centre and y grows upwards, so a list 100 tall spans 50 to
 * -50, and the expected numbers follow from that. Items count only once LayoutListContents has
 * placed them, so the layout call comes after the adding and before any measurement. Touch tests
 * send fingers through the fixture, while mouse and wheel tests write to the fake platform and
 * step a frame.
 */
#include "menus/widgets/FUIScrollList.h"

#include <gtest/gtest.h>

#include "menus/widgets/FUIScrollListGrid.h"
#include "menus/widgets/FUIScrollListHorizontal.h"
#include "menus/widgets/FUIScrollListItemButton.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "menus/widgets/WidgetStageFixture.h"
#include "ui2d/FLogLines.h"

namespace game {
namespace {

using engine::Make;
using engine::Ref;
using engine::Vector2;

/// An item with a size of its own and no touch area.
class PlainItem final : public FUIScrollListItem {
public:
    explicit PlainItem(Vector2 size) { SetItemSize(size); }
    // Overridden as a no-op because the inherited version logs a complaint when the item is added
    // to a list.
    void SetParentContainerCollider(ui2d::FUICollider*) override {}
};

/// An item that forgot to say how its colliders answer.
class CarelessItem final : public FUIScrollListItem {};

// Holds what the tests share: the list under test and the indices its buttons have reported. Typed
// as the base list, mList can keep a vertical or a horizontal one.
class FUIScrollListTest : public game_tests::WidgetFixture {
protected:
    void TearDown() override {
        // The reference is dropped first, so that the test no longer holds a list while the base
        // takes the stage down.
        mList = nullptr;
        WidgetFixture::TearDown();
    }

    /// A vertical list at the stage's centre.
    FUIScrollListVertical& Vertical(Vector2 size, float itemHeight, bool scrollbar = false) {
        auto list = Make<FUIScrollListVertical>("List", size, itemHeight, scrollbar);
        Stage().AddChild(list.Get());
        // Docking is relative to the stage, so the list is made its child beforehand.
        list->DockInside(&Stage(), ui2d::InnerDock::Center, size);
        // The local reference ends with this function; this one keeps the returned list alive
        // until TearDown or the next call.
        mList = list.Get();
        return *list;
    }
    /// `count` buttons of the list's default item size, indexed from `firstIndex`, which note their releases.
    void AddButtons(FUIScrollList& list, int count, int firstIndex = 0) {
        for (int k = 0; k < count; ++k) {
            auto item = Make<FUIScrollListItemButton>("Row");
            // The index handed over here is what the release callback reports, and it need not
            // match the item's position in the list: with firstIndex 10, the item at position 1
            // reports 11.
            item->Initialize(firstIndex + k, list.DefaultListItemSize(), {}, "Item.png", "ItemSelected.png",
                             [this](int index, ui2d::FTouch) { mReleased.push_back(index); });
            list.AddItem(item.Get());
        }
        // Layout waits until all the buttons are in. A frame then runs before and after the jump
        // to the top, so tests start from a settled position.
        list.LayoutListContents();
        StepOne();
        list.ScrollToTop();
        StepOne();
    }
    // The item's upper edge in stage coordinates, where a lower row has a smaller value. The index
    // must be in range, as GetItem gives null outside it.
    static float TopOf(FUIScrollList& list, int index) { return list.GetItem(index)->Extents().YMax(); }

    Ref<FUIScrollList> mList;
    // Indices in the order of their releases, so a repeated release would show as a second entry.
    std::vector<int> mReleased;
};

TEST_F(FUIScrollListTest, TheDeselectDistanceIsHalfTheSmallerSideUntilSetAndAgainAfterAResize) {
    FUIScrollListVertical& list = Vertical({600, 400}, 50);
    // The smaller of 600 and 400, halved.
    EXPECT_FLOAT_EQ(list.DeselectDistance, 200);
    list.AddSignalDeselect(
        this, "deselect", [] {}, 30);
    EXPECT_FLOAT_EQ(list.DeselectDistance, 30);
    list.UpdateSizes({500, 900}, {484, 50});
    // The resize discards the explicit 30 and derives the distance again: the smaller of 500 and
    // 900, halved.
    EXPECT_FLOAT_EQ(list.DeselectDistance, 250);
}

TEST_F(FUIScrollListTest, ItemsAreAddedOnceRemovedAliveOrDisposedAndLookedUpInRange) {
    FUIScrollListVertical& list = Vertical({200, 100}, 20);
    auto first = Make<PlainItem>(Vector2(10, 10));
    auto second = Make<PlainItem>(Vector2(10, 10));
    EXPECT_FALSE(list.AddItem(nullptr));
    EXPECT_TRUE(list.AddItem(first.Get()));
    // A duplicate is refused and leaves the count alone, which is why two items are counted below
    // after four calls.
    EXPECT_FALSE(list.AddItem(first.Get()));
    EXPECT_TRUE(list.AddItem(second.Get()));
    EXPECT_EQ(list.NumItems(), 2);
    EXPECT_EQ(first->List(), &list);
    EXPECT_EQ(first->Parent(), list.ListContainer());
    EXPECT_EQ(list.GetItem(1), second.Get());
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);

    // With false the items are detached but stay usable, so the same one can be added again below.
    list.RemoveItems(false);
    EXPECT_EQ(list.NumItems(), 0);
    EXPECT_FALSE(first->HasParent());
    EXPECT_FALSE(first->IsDisposed());
    EXPECT_TRUE(list.AddItem(first.Get()));
    list.RemoveItems(true);
    // The test's own reference keeps the object readable after its disposal.
    EXPECT_TRUE(first->IsDisposed());
}

TEST_F(FUIScrollListTest, AnItemWithoutItsOwnColliderHandlingIsReported) {
    FUIScrollListVertical& list = Vertical({200, 100}, 20);
    // Set up before the item is added, since the line is logged during AddItem.
    FLogLines log;
    auto careless = Make<CarelessItem>();
    list.AddItem(careless.Get());
    EXPECT_EQ(log.CountContaining("You must implment this function, even if it is a no-op"), 1u);
}

TEST_F(FUIScrollListTest, AnItemButtonIsItsSizeOverAHiddenBackdropAndShowsItsSelection) {
    auto item = Make<FUIScrollListItemButton>("Slot");
    // The index is -1 until Initialize gives one.
    EXPECT_EQ(item->Index(), -1);
    ASSERT_TRUE(item->Initialize(3, {400, 120}, {5, 5}, "Item.png", "ItemSelected.png", {}));
    Stage().AddChild(item.Get());
    item->DockInside(&Stage(), ui2d::InnerDock::Center, item->ItemSize());
    ui2d::FSprite& backdrop = *item->SelectionBackground();
    EXPECT_EQ(backdrop.ElementName(), "BlackSquare.png");
    EXPECT_FALSE(backdrop.Visible());
    // The backdrop exceeds the item by 12 on both axes: 400 + 12 and 120 + 12.
    EXPECT_FLOAT_EQ(backdrop.Extents().width, 412);
    EXPECT_FLOAT_EQ(backdrop.Extents().height, 132);
    // The name is put together from "Button", the item's own name and its index.
    EXPECT_EQ(item->Button()->Name, "ButtonSlot3");
    EXPECT_FLOAT_EQ(item->Button()->Extents().width, 400);
    EXPECT_FLOAT_EQ(item->Button()->Extents().height, 120);
    EXPECT_EQ(item->Button()->Background()->ElementName(), "Item.png");

    item->Select(false, false);
    EXPECT_FALSE(item->Selected());
    item->Select(true, false);
    EXPECT_TRUE(backdrop.Visible());
    EXPECT_EQ(item->Button()->Background()->ElementName(), "ItemSelected.png");
    // A second select is nothing new; a forced one applies the look again.
    item->Button()->SetBackground("Item.png");
    // The background was just changed by hand as a probe: if this call did any work,
    // "ItemSelected.png" would be back.
    item->Select(true, false);
    EXPECT_EQ(item->Button()->Background()->ElementName(), "Item.png");
    item->Select(true, true);
    EXPECT_EQ(item->Button()->Background()->ElementName(), "ItemSelected.png");
    item->Select(false, false);
    EXPECT_FALSE(backdrop.Visible());
    EXPECT_EQ(item->Button()->Background()->ElementName(), "Item.png");
}

TEST_F(FUIScrollListTest, SelectingOneItemLeavesTheOthersAndAnIndexOutsideDoesNothing) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 2);
    // The cast holds because AddButtons puts in nothing but FUIScrollListItemButton.
    auto item = [&list](int i) { return static_cast<FUIScrollListItemButton*>(list.GetItem(i)); };
    list.SelectItem(0);
    // Two items have positions 0 and 1, so 2 is the first index outside and must leave the
    // selection as it is.
    list.SelectItem(2);
    list.SelectItem(1);
    EXPECT_TRUE(item(0)->Selected());
    EXPECT_TRUE(item(1)->Selected());
    list.UnselectAllItems();
    EXPECT_FALSE(item(0)->Selected());
    EXPECT_FALSE(item(1)->Selected());
}

TEST_F(FUIScrollListTest, ATapReleasesTheItemWithItsOwnIndexAndADragReleasesNothing) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 6, 10);
    // The second row spans 10 to -30 with the list at its top.
    Tap({0, -10});
    EXPECT_EQ(mReleased, std::vector<int>{11});
    // Starts on the same button as the tap, but travels 40 up in four moves of 10. The release
    // then belongs to scrolling, and the record keeps its single entry.
    Drag({0, -10}, {0, 30}, 4);
    EXPECT_EQ(mReleased, std::vector<int>{11});
    EXPECT_GT(list.ScrollPosition().y, list.GetMinScrollY());
}

TEST_F(FUIScrollListTest, TheDeselectSignalFiresOnEveryMoveBeyondItsDistanceOnly) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 6);
    int calls = 0;
    list.AddSignalDeselect(
        this, "deselect", [&calls] { ++calls; }, 30);
    Down({0, 0});
    Deliver();
    // Finger height paired with the total of calls so far. The distance is measured from the touch
    // at 0 and must be exceeded: 30 is still silent, 31 fires, and further moves beyond it fire
    // again.
    const std::vector<std::pair<float, int>> fingerAndCalls = {{15, 0}, {30, 0}, {31, 1}, {35, 2}, {40, 3}};
    for (const auto& [finger, expected] : fingerAndCalls) {
        Move({0, finger});
        Deliver();
        EXPECT_EQ(calls, expected) << "finger at " << finger;
    }
    Up({0, 40});
    Deliver();
}

TEST_F(FUIScrollListTest, TheHoverItemIsTheOneUnderTheMouseInsideTheList) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 6);
    // The platform reports the mouse in screen coordinates, so the stage point is converted first.
    const auto mouseAt = [this](Vector2 point) { Platform().mouse = ui2d::Tessera::GlobalPosToScreen(point); };
    mouseAt({0, -10});
    EXPECT_EQ(list.GetHoverItem(), list.GetItem(1));
    EXPECT_TRUE(list.GetItem(1)->IsMouseOver());
    // Below the list the third row lies hidden under the clip.
    mouseAt({0, -60});
    // The third row spans -30 to -70 and so contains -60, but the list ends at -50. Testing the
    // rows alone would wrongly find it.
    EXPECT_EQ(list.GetHoverItem(), nullptr);
}

TEST_F(FUIScrollListTest, AVerticalListStacksItsRowsWithTheMarginAndGrowsItsContainer) {
    FUIScrollListVertical& list = Vertical({400, 300}, 50);
    // The default width leaves 16 of the 400 free, even though this list has no scrollbar.
    EXPECT_EQ(list.DefaultListItemSize(), Vector2(384, 50));
    list.ItemMargin = {30, 10};
    // The temporary reference ends with the statement, so from then on the list's hold keeps the
    // row alive.
    for (int k = 0; k < 3; ++k) list.AddItem(Make<PlainItem>(list.DefaultListItemSize()).Get());
    list.LayoutListContents();
    // Three rows need 3 x 50 + 2 x 10 = 170, less than the list, so the container keeps the list's
    // 300.
    EXPECT_FLOAT_EQ(list.ScrollNodeHeight(), 300);
    EXPECT_FLOAT_EQ(list.ScrollNodeWidth(), 400);
    for (int k = 0; k < 3; ++k) {
        // Rows are 50 + 10 apart, giving tops at 150, 90 and 30. The margin's x of 30 does not
        // indent them.
        EXPECT_FLOAT_EQ(TopOf(list, k), 150 - 60.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(list.GetItem(k)->Extents().x, -200);
    }
    for (int k = 3; k < 10; ++k) list.AddItem(Make<PlainItem>(list.DefaultListItemSize()).Get());
    list.LayoutListContents();
    // 10 x 50 + 9 x 10: the margin lies between rows, with none after the last.
    EXPECT_FLOAT_EQ(list.ScrollNodeHeight(), 590);
}

TEST_F(FUIScrollListTest, AHorizontalListRowsItsItemsWithTheMarginAndScrollsToThem) {
    auto list = Make<FUIScrollListHorizontal>("Row", Vector2(300, 100), 80.0f, false);
    Stage().AddChild(list.Get());
    list->DockInside(&Stage(), ui2d::InnerDock::Center, {300, 100});
    mList = list.Get();
    // The width is the one asked for; the height is the list's 100 less 32.
    EXPECT_EQ(list->DefaultListItemSize(), Vector2(80, 68));
    list->ItemMargin = {20, 50};
    for (int k = 0; k < 5; ++k) list->AddItem(Make<PlainItem>(Vector2(80, 68)).Get());
    list->LayoutListContents();
    // 5 x 80 + 4 x 20.
    EXPECT_FLOAT_EQ(list->ScrollNodeWidth(), 480);
    for (int k = 0; k < 5; ++k) {
        // A container 480 wide around the centre begins at -240, and items follow every 80 + 20.
        // The margin's y of 50 has no effect on their tops.
        EXPECT_FLOAT_EQ(list->GetItem(k)->Extents().x, -240 + 100.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(list->GetItem(k)->Extents().YMax(), 50);
    }
    // The last item's right edge at the centre is beyond the right end's limit; the first's centre is the left.
    list->ScrollToIndex(4, false);
    EXPECT_FLOAT_EQ(list->ScrollPosition().x, list->GetMinScrollX());
    list->ScrollToIndex(2, true);
    // Item 2 runs from -40 to 40 within the content, so its centre is already the content's
    // centre.
    EXPECT_FLOAT_EQ(list->ScrollPosition().x, 0);
    list->ScrollToIndex(0, true);
    EXPECT_FLOAT_EQ(list->ScrollPosition().x, list->GetMaxScrollX());
}

TEST_F(FUIScrollListTest, AGridWrapsItsRowsAtItsWidth) {
    struct Case {
        Vector2 margin;
        std::vector<float> widths;
        // Measured right and down from the container's top left corner, unlike stage coordinates.
        std::vector<Vector2> topLefts;
        float containerWidth;
    };
    const std::vector<Case> cases = {
        // Three fit exactly; the fourth starts a row below the tallest of the first plus the gap.
        {{0, 5}, {100, 100, 100, 100}, {{0, 0}, {100, 0}, {200, 0}, {0, 45}}, 300},
        // With gaps of 10 the third would need 100 + 220.
        {{10, 0}, {100, 100, 100}, {{0, 0}, {110, 0}, {0, 40}}, 300},
        // An item wider than the grid still takes its row and widens the content.
        {{0, 0}, {350, 100}, {{0, 0}, {0, 40}}, 350},
    };
    for (const Case& c : cases) {
        auto grid = Make<FUIScrollListGrid>("Grid", Vector2(300, 200), Vector2(100, 40), false);
        Stage().AddChild(grid.Get());
        grid->DockInside(&Stage(), ui2d::InnerDock::Center, {300, 200});
        grid->GridMargin = c.margin;
        // The first item is 40 tall and the others 30, so a row's height has to come from its
        // tallest item: 40 + 5 puts the next row at 45.
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            grid->AddItem(Make<PlainItem>(Vector2(c.widths[i], i == 0 ? 40.0f : 30.0f)).Get());
        grid->LayoutListContents();
        const float width = grid->ScrollNodeWidth(), height = grid->ScrollNodeHeight();
        EXPECT_FLOAT_EQ(width, c.containerWidth);
        for (std::size_t i = 0; i < c.topLefts.size(); ++i) {
            const engine::Rect extents = grid->GetItem(static_cast<int>(i))->Extents();
            // Moves the origin from the container's centre to its top left. In a container 350
            // wide, an item at -175 gives 0.
            EXPECT_FLOAT_EQ(extents.x + width / 2, c.topLefts[i].x) << "item " << i;
            EXPECT_FLOAT_EQ(height / 2 - extents.YMax(), c.topLefts[i].y) << "item " << i;
        }
        // Taken off the stage so that the grids of successive cases do not pile up.
        grid->Unparent();
    }
}

TEST_F(FUIScrollListTest, TheWheelScrollsAVerticalListOnlyWithTheMouseOverIt) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 6);
    const float top = list.GetMinScrollY();
    // The wheel is turned for a single frame and put back to 0, or later frames would scroll
    // again.
    const auto wheel = [this](Vector2 point, float amount) {
        Platform().mouse = ui2d::Tessera::GlobalPosToScreen(point);
        Platform().mouseWheel = amount;
        StepOne();
        Platform().mouseWheel = 0;
    };
    // The list's top is at 50, so 80 is outside it.
    wheel({0, 80}, -1);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, top);
    // Beyond the rows, which end at 84, but still inside the list, whose area is what counts. One
    // notch moves 20.
    wheel({90, -45}, -1);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, top + 20);
    wheel({0, 0}, -1);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, top + 40);
    wheel({0, 0}, 1);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, top + 20);
    wheel({0, 0}, 1);
    // The notch before already reached the top from 20 below it; this one must be stopped by the
    // limit.
    wheel({0, 0}, 1);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, top);
}

TEST_F(FUIScrollListTest, ScrollingToAnIndexShowsItWithinTheLimitsAndIgnoresMissingItems) {
    FUIScrollListVertical& list = Vertical({200, 100}, 40);
    AddButtons(list, 10);
    // The position is read without stepping a frame, so the jump has to take effect within the
    // call.
    list.ScrollToIndex(5, true);
    // Row 5's centre (220 down a content of 400) at the list's centre.
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, 20);
    list.ScrollToIndex(0, false);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, list.GetMinScrollY());
    list.ScrollToIndex(9, false);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, list.GetMaxScrollY());
    // Ten rows end at index 9, so the position stays where the previous call left it.
    list.ScrollToIndex(10, true);
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, list.GetMaxScrollY());
    EXPECT_FALSE(list.Gliding());
}

}  // namespace
}  // namespace game
