/*
 * Draws the bug-report, keyboard, news and build-notes pages in the game's own art and checks
 * sampled pixels, node sizes and saved state. A test opens its page, steps enough frames for it to
 * settle, then takes the frame and also saves it as a PNG. The pixel positions hold only for the
 * fixture's display size. Much of what the fixture sets up is shared by the whole process, so
 * TearDown has to undo it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScreenKeyboard.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/DataFolders.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "menus/pages/FNewsListItem.h"
#include "menus/pages/FPageNews.h"
#include "services/links/FCustomLinks.h"
#include "services/news/FNewsManager.h"
#include "services/relay/FPluginRelay.h"
#include "support/GameInterfaceArt.h"
#include "support/TempFolder.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUtil.h"
#include "ui2d/TouchFixture.h"

namespace hud_tests {
namespace {

using game::FApp;
using testing_support::Pixels;
using testing_support::PixelsNear;

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Channels
// must lie between 0 and 1, since nothing is clamped. Alpha is dropped and set to 255 for
// comparison with the finished frame.
engine::Color32 ToColor32(engine::Color colour) {
    const auto channel = [](float value) { return static_cast<std::uint8_t>(value * 255.0f + 0.5f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), 255};
}

/// The HUD drawing at the game's own size in the game's own art, fonts, colours and strings, with the plugin
/// relay, player data and a persistent folder of the test's own, and fingers for touches.
class ServicePagesPicturesTest : public ui2d_tests::FingerFixture<text::LabelStageFixture> {
protected:
    // The sample points and regions in the tests are written for this size; a change here moves
    // everything they look at.
    engine::Vector2Int DisplaySize() const override { return {1334, 750}; }

    void SetUp() override {
        FingerFixture::SetUp();
        anim::FNodeActionList::Install();
        // Disposed nodes wait in the queue for a frame, as in the game.
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        testing_support::UseGameInterfaceArt();
        engine::DataFolders::SetPersistentData(mData.Path());
        ui2d::FUtil::SetPersistentDataPathStem({});
        game::FPluginRelay::Init();
        FApp::PlayerData = std::make_unique<game::FPlayerData>();
        FApp::PlayerData->BugReportName = "Ann";
        // The HUD is made last, after the art, the data folder, the relay and the player data are
        // in place, and one frame is stepped so that it has run before the test begins.
        mHudObject = engine::GameObject::Create("HUD");
        FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepFrames(1);
    }
    void TearDown() override {
        engine::ScreenKeyboard::Reset();
        game::FNewsManager::Reset();
        game::FCustomLinks::Reset();
        FApp::PlayerData.reset();
        game::FPluginRelay::Reset();
        // The shared pointer to the HUD is cleared before mHudObject lets the object go, so it
        // never points at a destroyed component.
        FApp::HUD = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        mHudObject = nullptr;
        ui2d::FNode::SetActionListMaker({});
        // Comes after the HUD is released, because nodes disposed of along the way may still be
        // waiting in the queue.
        anim::FDelayedDestroyQueue::Reset();
        engine::DataFolders::Reset();
        ui2d::FUtil::SetPersistentDataPathStem({});
        LabelStageFixture::TearDown();
    }
    void StepOne() override { StepFrames(1); }
    game::FHUD& Hud() { return *FApp::HUD; }
    // A failed ASSERT leaves only this helper and not the calling test, which then goes on without
    // the news. The parsed document lives just for the length of the call.
    static void LoadNews(const std::string& xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml.c_str()));
        game::FNewsManager::LoadNewsXML(document.document_element());
    }
    // A file that is missing or cannot be decoded gives a Pixels of zero width, so callers check
    // the size before they sample a point.
    static Pixels ReadPicture(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Pixels pixels;
        const auto picture = engine::ImageCodec::Decode(bytes, nullptr);
        if (!picture) return pixels;
        pixels.width = picture->width;
        pixels.height = picture->height;
        // Four bytes make a pixel. The test on i + 3 stops before an incomplete one: with 8 bytes
        // it takes i = 0 and 4, since 4 + 3 is still below 8.
        for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4)
            pixels.data.push_back({picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2], picture->rgba[i + 3]});
        return pixels;
    }
    // Two rounds, key down and then key up, each with a frame of its own. The empty input frame
    // after each step ends the key's change, so that later frames do not see the same press again.
    void PressAndRelease(engine::Key key) {
        for (const bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedKey(key, down, false);
            engine::Input::EndFrame();
            StepFrames(1);
            engine::Input::BeginFrame();
            engine::Input::EndFrame();
        }
    }
    // The extents are relative to the parent, so the parent does the conversion and the node must
    // have one. A box at x 10 that is 40 wide has its centre at 10 + 20 = 30.
    static engine::Vector2 CentreOf(ui2d::FNode& node) {
        const engine::Rect box = node.Extents();
        return node.Parent()->LocalToGlobal({box.x + box.width / 2.0f, box.y + box.height / 2.0f});
    }

    testing_support::TempFolder mData{"persistent"};
    engine::Ref<engine::GameObject> mHudObject;
};

// The name field's right end, clear of its text, in screen pixels from the bottom left.
constexpr int cNameFieldX = 1200;
constexpr int cNameFieldY = 534;

TEST_F(ServicePagesPicturesTest, TheBugReportPageAndAScreenshotThatLeavesItOut) {
    game::FPluginRelay::ReportBug();
    StepFrames(20);
    game::FPageBugReport& page = *Hud().PageBugReport;
    // The name field already holds "Ann" from the player data; with details as well, the page has
    // what it needs for the submit button to be enabled.
    page.DetailsTextEntry()->SetText("The harbour lamp went dark at dusk", false);
    StepFrames(1);
    const Pixels frame = Frame();
    testing_support::SavePng(frame, "services_bug_report");
    const engine::Color32 field = ToColor32(ui2d::FColorNames::Get("DarkGray"));
    EXPECT_TRUE(testing_support::PixelNear(frame, cNameFieldX, cNameFieldY, field, 6));
    // The red title and the white name and details in their rows.
    EXPECT_GT(PixelsNear(frame, ToColor32(game::FUI::Colors::UITitle()), 200, 640, 1250, 736), 100);
    // Text is checked by counting near-white pixels in a region, with a low bar, so that small
    // differences in the drawn glyphs do not matter.
    EXPECT_GT(PixelsNear(frame, {255, 255, 255, 255}, 330, 490, 700, 580), 30);
    EXPECT_TRUE(page.SubmitButton()->Enabled());

    const auto hidden = mData.Path() / "hidden.png";
    const auto kept = mData.Path() / "kept.png";
    // The same page is taken twice, first left out and then kept. Three frames each is one more
    // than a capture without the interface needs, so the first is finished before the second
    // begins.
    game::FPluginRelay::TakeScreenshot(hidden.string(), false, false, false);
    StepFrames(3);
    game::FPluginRelay::TakeScreenshot(kept.string(), false, false, true);
    StepFrames(3);
    const Pixels without = ReadPicture(hidden);
    const Pixels with = ReadPicture(kept);
    ASSERT_EQ(without.width, 1334);
    ASSERT_EQ(with.height, 750);
    // The tolerance is wider than in the positive checks, which makes this one stricter: the pixel
    // must differ clearly from the field's colour.
    EXPECT_FALSE(testing_support::ColorsNear(without.At(cNameFieldX, cNameFieldY), field, 12));
    EXPECT_TRUE(testing_support::PixelNear(with, cNameFieldX, cNameFieldY, field, 6));
    EXPECT_TRUE(page.Dialog()->Visible());
}

TEST_F(ServicePagesPicturesTest, TheKeyboardBoxRisesAtTheBottomWithTheTypedText) {
    // The callback does nothing because the test never closes the keyboard; only the drawing
    // matters. "Garrick" is the starting text, to which the typed part is added after the box has
    // had 40 frames to rise.
    ui2d::Tessera::OpenAppKeyboard([](bool, std::string) {}, ui2d::FKeyboardOptions::Default, "Garrick", "");
    StepFrames(40);
    engine::ScreenKeyboard::TakeText(" of Vesper");
    StepFrames(1);
    const Pixels frame = Frame();
    testing_support::SavePng(frame, "services_keyboard");
    // The box, 600 by 200 and 40 above the bottom, in its own colour; above it the page below shows.
    const engine::Color32 box = frame.At(667, 60);
    // The box is centred on x 667 and covers y 40 to 240, so the sample at y 60 falls inside it
    // and the one at y 400 above it.
    EXPECT_FALSE(testing_support::ColorsNear(box, {0, 0, 0, 255}, 8));
    EXPECT_TRUE(testing_support::PixelNear(frame, 667, 400, {0, 0, 0, 255}, 4));
    EXPECT_GT(PixelsNear(frame, {255, 255, 255, 255}, 387, 160, 947, 220), 60);
    // The text sits in the upper part of the box, between y 160 and 220; white pixels down here
    // would mean that it had slipped or wrapped.
    EXPECT_EQ(PixelsNear(frame, {255, 255, 255, 255}, 387, 40, 947, 120), 0);
}

TEST_F(ServicePagesPicturesTest, NewsItemsSizeByTheirDescriptionAndOnlyLinkedOnesOfferTheButton) {
    LoadNews(
        "<Root><News>"
        "<I ID='1' Title='A Word from the Keeper' Description='The lighthouse keeper asks that nobody borrows the "
        "lens.'/>"
        "<I ID='2' Title='The Lamp Fair' Description='Lanterns of every colour line the quay tonight, and the "
        "brass band plays until the tide turns. Bring a friend and a candle.' URL='https://fair.example.invalid/'/>"
        "</News></Root>");
    auto news = engine::Make<game::FPageNews>();
    // The mode decides what AddNewsItemsToList puts in the list, so it must be set first.
    news->Mode = game::FPageNews::Modes::News;
    news->AddNewsItemsToList();
    Hud().PushPage(news.Get(), true, false);
    StepFrames(20);
    const Pixels frame = Frame();
    testing_support::SavePng(frame, "services_news");

    ASSERT_EQ(news->ScrollList()->NumItems(), 2);
    // Item 2 comes first in the list although it stands second in the XML, so the linked item is
    // at index 0.
    auto* linked = dynamic_cast<game::FNewsListItem*>(news->ScrollList()->GetItem(0));
    auto* plain = dynamic_cast<game::FNewsListItem*>(news->ScrollList()->GetItem(1));
    // Each cast gives null for an item of another type, and the test must stop before using it.
    ASSERT_TRUE(linked && plain);
    EXPECT_EQ(news->TitleLabel()->Text(), "Harbour News");
    EXPECT_TRUE(linked->MoreInfoButton()->Visible());
    EXPECT_FALSE(plain->MoreInfoButton()->Visible());
    for (game::FNewsListItem* item : {linked, plain}) {
        const float description = item->DescriptionLabel()->TextHeight();
        EXPECT_GT(description, 0.0f);
        // An item is as tall as its description plus a fixed 155: a text 60 high gives 215. The
        // sum is the same with and without a link, so hiding the button does not shrink the item.
        EXPECT_FLOAT_EQ(item->ItemSize().y, description + 155.0f);
    }
    EXPECT_GT(linked->DescriptionLabel()->TextHeight(), plain->DescriptionLabel()->TextHeight());
    // The box and its frame at the centre, over the page below.
    EXPECT_FALSE(testing_support::ColorsNear(frame.At(667, 375), {0, 0, 0, 255}, 8));
    EXPECT_TRUE(testing_support::PixelNear(frame, 100, 375, {0, 0, 0, 255}, 4));

    Tap(CentreOf(*linked->MoreInfoButton()));
    EXPECT_EQ(game::FCustomLinks::PendingURLs(), std::vector<std::string>{"https://fair.example.invalid/"});
    // Tapping where the hidden button lies must add nothing, so the count stays at the one address
    // from the first tap.
    Tap(CentreOf(*plain->MoreInfoButton()));
    EXPECT_EQ(game::FCustomLinks::PendingURLs().size(), 1u);
}

// Builds the item by hand with an empty title, outside the news manager, to look at its layout
// alone.
TEST_F(ServicePagesPicturesTest, AnItemWithoutATitleStartsItsDescriptionAtTheTop) {
    auto list = engine::Make<game::FUIScrollListVertical>("List", game::FPageNews::cScrollListSize, 200.0f, true);
    auto item = engine::Make<game::FNewsListItem>(list.Get(), game::FPageNews::cScrollListItemSize.x, "",
                                                  "Only a description here.", "");
    list->AddItem(item.Get());
    list->LayoutListContents();
    StepFrames(1);
    // The size is worked out again after a frame has been drawn, so that it rests on the text's
    // final height.
    item->RefreshItemSize();
    EXPECT_FLOAT_EQ(item->TitleLabel()->Extents().height, 0.0f);
    const engine::Rect title = item->TitleLabel()->Extents();
    const engine::Rect description = item->DescriptionLabel()->Extents();
    // y grows upwards, so y plus height is the description's top edge; it must lie cTitleBorder
    // below the title, whose own height is zero here.
    EXPECT_NEAR(description.y + description.height, title.y - game::FNewsListItem::cTitleBorder, 0.5f);
    EXPECT_FLOAT_EQ(item->ItemSize().y, item->DescriptionLabel()->TextHeight() + 155.0f);
}

TEST_F(ServicePagesPicturesTest, BuildNotesRememberTheNewestBuildSeen) {
    auto notes = engine::Make<game::FPageNews>();
    // With no news loaded the list still has its fixed first item, and merely making the page
    // neither records a build nor asks for a save.
    EXPECT_EQ(notes->ScrollList()->NumItems(), 1);
    EXPECT_EQ(FApp::PlayerData->HighestBuildNumberSeen, -1);
    EXPECT_FALSE(FApp::PlayerData->NeedSave);

    LoadNews(
        "<Root><BuildNotes><B BuildNumber='12' DateTime='2026-03-02T10:00:00Z'>Lanterns no longer flicker.</B>"
        "<B BuildNumber='7'>The ferry waits for you.</B><B BuildNumber='9'></B></BuildNotes></Root>");
    notes->AddNewsItemsToList();
    // The fixed item plus builds 12 and 7. Build 9 has no text and is left out.
    ASSERT_EQ(notes->ScrollList()->NumItems(), 3);
    EXPECT_EQ(dynamic_cast<game::FNewsListItem*>(notes->ScrollList()->GetItem(0))->TitleLabel()->Text(),
              "From the Guild");
    // The titles are collected and searched, so the test does not depend on the order of the two
    // builds.
    std::vector<std::string> titles;
    for (int i = 1; i < 3; ++i)
        titles.push_back(dynamic_cast<game::FNewsListItem*>(notes->ScrollList()->GetItem(i))->TitleLabel()->Text());
    // Only the day of DateTime is shown, and a build without one gets its number alone.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Build 12 (2026-03-02)"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Build 7"), titles.end());
    // Moves from -1 to the highest number listed, and the player data is marked so that the change
    // is saved.
    EXPECT_EQ(FApp::PlayerData->HighestBuildNumberSeen, 12);
    EXPECT_TRUE(FApp::PlayerData->NeedSave);

    Hud().PushPage(notes.Get(), true, false);
    StepFrames(20);
    const Pixels frame = Frame();
    testing_support::SavePng(frame, "services_build_notes");
    EXPECT_EQ(notes->TitleLabel()->Text(), "Build Notes");
    PressAndRelease(engine::Key::Escape);
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(notes.Get()));
}

}  // namespace
}  // namespace hud_tests
