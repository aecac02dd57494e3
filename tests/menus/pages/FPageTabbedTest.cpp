/*
 * Checks the base page for tabbed panels through a small subclass with three tabs. The subclass
 * supplies the tabs and counts content layouts, while the base keeps the mode, sizes the tab stack
 * and moves the panel. Layout and mode changes are tested on a page that was never pushed; the
 * last test pushes it to follow the slide in and out.
 */
#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "menus/pages/FPageTabbed.h"

namespace hud_tests {
namespace {

using game::FPageTabbed;

/// A tabbed page of three tabs, modes 0 to 2, that counts its content layouts.
class ThreeTabs final : public FPageTabbed {
public:
    int contentLayouts = 0;

    void AddTabs() override {
        for (int mode = 0; mode < 3; ++mode) {
            auto tab = engine::Make<ui2d::FUIButton>("Tab" + std::to_string(mode));
            // The mode stored in Data is what links a tab to SetMode.
            tab->Data = mode;
            tab->SetFocusSprite("WhiteSquare.png", cButtonTabGlowSize);
            mButtonTabs.push_back(tab);
        }
    }
    void LayoutContent() override { ++contentLayouts; }
    // A tab may own a focus sprite without showing it, so the sprite counts only while it is
    // attached to the tab.
    bool Highlighted(int index) const {
        ui2d::FUIButton& tab = *mButtonTabs.at(static_cast<std::size_t>(index));
        return tab.FocusSprite() && tab.FocusSprite()->Parent() == &tab;
    }

protected:
    // The constructor is protected, so engine::Make has to be a friend to build the page.
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    // The page starts in mode 1, which is why the middle tab is the selected one in the first
    // test.
    ThreeTabs() : FPageTabbed("Tabs", 1) {}
};

class FPageTabbedTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        page = engine::Make<ThreeTabs>();
        page->LayoutPage();
    }
    void TearDown() override {
        page = nullptr;
        HudFixture::TearDown();
    }
    engine::Ref<ThreeTabs> page;
};

TEST_F(FPageTabbedTest, TheSelectedTabStandsTallerAndThePanelScalesWithTheScreenWidth) {
    // The panel is sized for a width of 1080 and scaled to the 1334 wide screen, about 1.235, so
    // 900 becomes roughly 1111.7.
    const float scale = 1334.0f / 1080.0f;
    EXPECT_FLOAT_EQ(page->WholeNode()->Extents().width, 900.0f * scale);
    EXPECT_FLOAT_EQ(page->WholeNode()->Extents().height, 1920.0f * scale);
    // Three tabs of 214 and two gaps of 32 make 706; the stack's width is not scaled.
    EXPECT_FLOAT_EQ(page->ButtonTabStack()->Extents().width, 214.0f * 3 + 32.0f * 2);
    const auto& entries = page->ButtonTabStack()->StackEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Size, FPageTabbed::cButtonTabSizeSelected);
    EXPECT_EQ(entries[0].Size, FPageTabbed::cButtonTabSize);
    EXPECT_EQ(entries[0].Offset, (engine::Vector2{0.0f, 26.0f}));
    EXPECT_EQ(entries[2].Size, FPageTabbed::cButtonTabSize);
}

TEST_F(FPageTabbedTest, ChangingTheModeHighlightsOnlyItsTabAndLaysTheTabsOutAgain) {
    // SetUp has already laid the page out, so the count is compared with this value and not with
    // zero.
    const int before = page->contentLayouts;
    page->SetMode(2);
    EXPECT_EQ(page->Mode(), 2);
    EXPECT_FALSE(page->Highlighted(0));
    EXPECT_FALSE(page->Highlighted(1));
    EXPECT_TRUE(page->Highlighted(2));
    EXPECT_EQ(page->ButtonTabStack()->StackEntries()[2].Size, FPageTabbed::cButtonTabSizeSelected);
    EXPECT_GT(page->contentLayouts, before);

    // No tab has mode 7: the mode is accepted and the earlier highlight must go.
    page->SetMode(7);
    for (int tab = 0; tab < 3; ++tab) EXPECT_FALSE(page->Highlighted(tab)) << tab;
}

TEST_F(FPageTabbedTest, ThePanelSlidesInFromTheLeftTakesAPendingModeAndSlidesOutAgain) {
    // Mode 0 differs from the starting mode 1, so finding it after the push shows that the pending
    // mode was taken.
    page->SetNextAddedToStageMode(0);
    Hud().PushPage(page.Get(), true, false);
    EXPECT_EQ(page->Mode(), 0);
    EXPECT_TRUE(page->Highlighted(0));
    // Read before any time passes, so this is the position off the screen.
    const float start = page->WholeNode()->Position().x;
    StepSeconds(0.4);
    const float rest = page->WholeNode()->Position().x;
    // The panel travels its own width plus 1, about 1112.7 here.
    EXPECT_NEAR(rest - start, page->WholeNode()->Extents().width + 1.0f, 0.5f);
    EXPECT_FALSE(page->TransitionInInProgress);

    page->TransitionOut();
    StepSeconds(0.3);
    EXPECT_FALSE(Hud().PageOpen(page.Get()));
}

}  // namespace
}  // namespace hud_tests
