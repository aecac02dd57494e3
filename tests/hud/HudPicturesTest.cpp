#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "core/FXmlElement.h"
#include "hud/FHUD.h"
#include "hud/FPageMeridian.h"
#include "hud/SquarePage.h"
#include "support/AtlasFiles.h"
#include "support/GameInterfaceArt.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FUIButton.h"

namespace hud_tests {
namespace {

using testing_support::AtlasPicture;
using testing_support::Pixels;
using testing_support::PixelsNear;

constexpr engine::Color32 cPlayGrey{200, 200, 200, 255};
constexpr engine::Color32 cFrame{30, 40, 90, 255};
constexpr engine::Color32 cBorder{90, 110, 200, 255};
constexpr engine::Color32 cButton{160, 40, 40, 255};

class FramedPage final : public game::FPageMeridian {
protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    using FPageMeridian::FPageMeridian;
};

/// The HUD drawing to a display of the game's own size, one point to the pixel, with the interface's pictures as flat
/// colours and the system's sans font as "DefaultStyle".
class HudPicturesTest : public text::LabelStageFixture {
protected:
    engine::Vector2Int DisplaySize() const override { return {1334, 750}; }

    void SetUp() override {
        LabelStageFixture::SetUp();
        ui2d::RegisterNodeTweenProperties();
        anim::FNodeActionList::Install();
        LoadDynamicSans("DefaultStyle");
        testing_support::WriteAtlas(
            mAssets.Path(), "Atlases/UIAtlas",
            {AtlasPicture{"WhiteSquare.png"}, AtlasPicture{"BlackSquare.png", 8, 8, {0, 0, 0, 255}},
             AtlasPicture{"Dialog002.png", 8, 8, cFrame}, AtlasPicture{"DialogBorderOverlayV002.png", 8, 8, cBorder},
             AtlasPicture{"DialogBorderOverlayH002.png", 8, 8, cBorder}, AtlasPicture{"TitleLine.png", 8, 8, cBorder},
             AtlasPicture{"Button004.png", 8, 8, cButton}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/UIAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        core::FXmlElement table = core::FXmlElement::NewDocument();
        ASSERT_TRUE(
            table.Document().load_string("<Strings><String name='Loading'>Loading</String>"
                                         "<String name='CloseButton'>Close</String></Strings>"));
        text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
        ui2d::FColorNames::Set("MeridianRed", "c01020");
        MakeHud();
    }
    /// A HUD made now, with the fonts and strings loaded so far, started.
    void MakeHud() {
        mHudObject = engine::GameObject::Create("HUD");
        game::FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepFrames(1);
    }
    void TearDown() override {
        game::FApp::HUD = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        mHudObject = nullptr;
        ui2d::FNode::SetActionListMaker({});
        LabelStageFixture::TearDown();
    }
    game::FHUD& Hud() { return *game::FApp::HUD; }

    engine::Ref<engine::GameObject> mHudObject;
};

TEST_F(HudPicturesTest, AFramedPageOverTheDarkenedPlayPage) {
    auto play = engine::Make<SquarePage>(
        "Play", engine::Color{cPlayGrey.r / 255.0f, cPlayGrey.g / 255.0f, cPlayGrey.b / 255.0f, 1.0f});
    auto framed = engine::Make<FramedPage>("Inventory");
    Hud().PushPage(play.Get(), false, false);
    Hud().PushPage(framed.Get(), false, false);
    framed->Title()->SetText("Inventory");
    const Pixels pixels = Frame();
    testing_support::SavePng(pixels, "hud_framed_page");

    // Around the frame the play page shows, greyed to half.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 5, 5, {100, 100, 100, 255}, 4));
    // The frame is 1200.6 by 600 at the centre; inside it, below the title, the frame's own colour.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 300, 375, cFrame, 4));
    // The border overlays at the frame's middle left and middle top.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 74, 375, cBorder, 4));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 667, 668, cBorder, 4));
    // The close button in the bottom right corner, inset by the margin, with its red text.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 1050, 115, cButton, 4));
    EXPECT_GT(PixelsNear(pixels, {255, 0, 0, 255}, 1043, 107, 1235, 171), 30);
    // The title's white letters in the strip at the top of the frame.
    EXPECT_GT(PixelsNear(pixels, {255, 255, 255, 255}, 100, 595, 1234, 643), 50);
}

TEST_F(HudPicturesTest, TheLoadingCaptionOnBlack) {
    Hud().PushPage(Hud().PageLoadingScreen.Get(), false, false);
    const Pixels pixels = Frame();
    testing_support::SavePng(pixels, "hud_loading_page");

    EXPECT_TRUE(testing_support::PixelNear(pixels, 5, 5, {0, 0, 0, 255}, 2));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 1329, 745, {0, 0, 0, 255}, 2));
    // White letters with their red shadow, in the caption's strip across the middle.
    EXPECT_GT(PixelsNear(pixels, {255, 255, 255, 255}, 167, 339, 1167, 411), 100);
    EXPECT_GT(PixelsNear(pixels, {192, 16, 32, 255}, 167, 339, 1167, 411), 20);
    EXPECT_EQ(PixelsNear(pixels, {255, 255, 255, 255}, 0, 0, 1334, 330), 0);
}

/// The same over the game's own interface art, fonts, colours and strings, as the build lays them out.
class HudPicturesWithArtTest : public HudPicturesTest {
protected:
    void SetUp() override {
        HudPicturesTest::SetUp();
        testing_support::UseGameInterfaceArt();
        // The HUD is made after the profile's fonts and strings, as a change of profile does.
        game::FHUD::DestroyForProfileChange();
        MakeHud();
    }
};

TEST_F(HudPicturesWithArtTest, TheFramedPageAndTheLoadingCaptionInTheGamesOwnArt) {
    auto play = engine::Make<SquarePage>(
        "Play", engine::Color{cPlayGrey.r / 255.0f, cPlayGrey.g / 255.0f, cPlayGrey.b / 255.0f, 1.0f});
    auto framed = engine::Make<FramedPage>("Inventory");
    Hud().PushPage(play.Get(), false, false);
    Hud().PushPage(framed.Get(), false, false);
    framed->Title()->SetText("Inventory");
    const Pixels frame = Frame();
    testing_support::SavePng(frame, "hud_framed_page_art");
    // The greyed page around the frame, and the frame's own picture inside, unlike it.
    EXPECT_TRUE(testing_support::PixelNear(frame, 5, 5, {100, 100, 100, 255}, 4));
    EXPECT_FALSE(testing_support::ColorsNear(frame.At(300, 375), {100, 100, 100, 255}, 10));
    EXPECT_GT(PixelsNear(frame, {255, 255, 255, 255}, 100, 595, 1234, 643), 50);

    Hud().RemoveAllUIPages();
    Hud().PushPage(Hud().PageLoadingScreen.Get(), false, false);
    const Pixels loading = Frame();
    testing_support::SavePng(loading, "hud_loading_page_art");
    // The art's black square is a near black.
    EXPECT_TRUE(testing_support::PixelNear(loading, 5, 5, {0, 0, 0, 255}, 12));
    EXPECT_GT(PixelsNear(loading, {255, 255, 255, 255}, 167, 339, 1167, 411), 100);
}

}  // namespace
}  // namespace hud_tests
