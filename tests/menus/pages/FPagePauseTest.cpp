/*
 * Opens the pause page over a paused world and checks that leaving it resumes the world, that its
 * switches change the volumes, and that quitting asks first and then ends the world. SetUp fills
 * the global services the page works on, and OpenPause pauses the world before it pushes the page.
 * From there the tests tap real buttons or press keys, step the interface through the transitions
 * and read the results from the world, the sound manager and the player data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "anim/audio/FSoundManager.h"
#include "app/FPlayerData.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "core/FCoreServices.h"
#include "hud/HudFixture.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FPagePause.h"
#include "support/TempFolder.h"
#include "text/FLoc.h"

namespace hud_tests {
namespace {

using game::FApp;
using game::FPagePause;

/// The pause page over a play page and a running world, paused as the play page pauses it, with a sound
/// manager, player data and one save slot; the player data is saved in a folder of the test's own.
class FPagePauseTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Set before the player data exists, so nothing can be saved elsewhere. The folder's path
        // is copied into the function.
        core::FCoreServices::PersistentDataPath = [folder = mData.Path().string()] { return folder; };
        core::FXmlElement table = core::FXmlElement::NewDocument();
        // The switches take their captions from this table, which lets the tests compare whole
        // texts.
        ASSERT_TRUE(table.Document().load_string(
            "<Strings><String name='SoundFXButtonOn'>Sounds: On</String>"
            "<String name='SoundFXButtonOff'>Sounds: Off</String><String name='MusicButtonOn'>Music: On</String>"
            "<String name='MusicButtonOff'>Music: Off</String></Strings>"));
        text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
        FApp::SoundManager = std::make_unique<game::FSoundManager>();
        FApp::PlayerData = std::make_unique<game::FPlayerData>();
        FApp::PlayerStats = std::make_unique<game::FPlayerStats>();
        // Gives CurrentPlayerState a slot to work on, which the quit test needs for its coins.
        FApp::PlayerStats->SwitchSaveSlot(0);
        play = Page("PageMeridianWorld");
        Hud().PageMeridianWorld = engine::Ref<game::FUIPage>(play.Get());
        Hud().PushPage(play.Get(), false, false);
        // A plain pointer to the world the fixture made. Once quitting has emptied FApp::World, it
        // must not be used any more.
        world = &MakeWorld();
        pause = static_cast<FPagePause*>(Hud().PagePause.Get());
    }
    void TearDown() override {
        FApp::SoundManager.reset();
        FApp::PlayerData.reset();
        FApp::PlayerStats.reset();
        text::FLoc::Reset();
        play = nullptr;
        // The path function is static, so it would otherwise outlive this test's folder.
        core::FCoreServices::PersistentDataPath = nullptr;
        HudFixture::TearDown();
    }
    void OpenPause() {
        world->HoldPause(pause);
        Hud().PushPage(pause, true, false);
        StepInterface(20);
    }
    // Extents are in the parent's space while Tap takes stage coordinates, so the centre goes
    // through the parent's LocalToGlobal. The button must have a parent.
    void TapButton(ui2d::FUIButton& button) {
        const engine::Rect extents = button.Extents();
        Tap(button.Parent()->LocalToGlobal({extents.x + extents.width / 2.0f, extents.y + extents.height / 2.0f}));
    }

    engine::Ref<TestPage> play;
    TestWorld* world = nullptr;
    FPagePause* pause = nullptr;
    testing_support::TempFolder mData{"pause"};
};

TEST_F(FPagePauseTest, TheColumnHoldsQuitSoundsAndMusicInThatOrder) {
    OpenPause();
    const auto& entries = pause->ButtonStack()->StackEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Node.Get(), pause->QuitButton());
    EXPECT_EQ(entries[1].Node.Get(), pause->SoundFXButton());
    EXPECT_EQ(entries[2].Node.Get(), pause->MusicButton());
    // y grows upwards, so the first entry of the stack is the top one.
    EXPECT_GT(pause->QuitButton()->Position().y, pause->MusicButton()->Position().y);
    EXPECT_FLOAT_EQ(pause->SoundFXButton()->Extents().width, 500.0f);
    EXPECT_FLOAT_EQ(pause->SoundFXButton()->Extents().height, 72.0f);
    EXPECT_EQ(pause->Box()->Extents(), (engine::Rect{-300.0f, -350.0f, 600.0f, 700.0f}));
}

TEST_F(FPagePauseTest, EscapeAndATapOutsideResumeTheWorld) {
    OpenPause();
    PressAndRelease(engine::Key::Escape);
    // Checked before any further steps: the world resumes as the close begins, not when the box
    // has gone.
    EXPECT_EQ(world->unpauses, 1);
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(pause));

    OpenPause();
    // The box ends at x 300, so this tap is outside it.
    Tap({600.0f, 0.0f});
    EXPECT_EQ(world->unpauses, 2);
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(pause));
    EXPECT_FALSE(world->paused);
}

TEST_F(FPagePauseTest, TheSwitchesTurnVolumesOffAndBackToTheDefaultsAndSayWhich) {
    // Neither zero nor taken from the defaults: the switch reads On for such a volume, but off and
    // on again gives the default, not 0.3.
    FApp::SoundManager->SetEffectVolume(0.3f);
    OpenPause();
    EXPECT_EQ(pause->SoundFXButton()->Text(), "Sounds: On");
    TapButton(*pause->SoundFXButton());
    EXPECT_FLOAT_EQ(FApp::SoundManager->EffectVolume(), 0.0f);
    EXPECT_FLOAT_EQ(FApp::PlayerData->EffectVolume, 0.0f);
    EXPECT_EQ(pause->SoundFXButton()->Text(), "Sounds: Off");
    TapButton(*pause->SoundFXButton());
    EXPECT_FLOAT_EQ(FApp::SoundManager->EffectVolume(), game::FPlayerData::DefaultEffectVolume);

    TapButton(*pause->MusicButton());
    EXPECT_FLOAT_EQ(FApp::SoundManager->MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(FApp::PlayerData->MusicVolume, 0.0f);
    EXPECT_EQ(pause->MusicButton()->Text(), "Music: Off");

    // The next visit shows the volumes as they are then.
    PressAndRelease(engine::Key::Escape);
    StepInterface(20);
    // Music was switched off in the last visit; a volume above zero is enough for the caption to
    // read On again.
    FApp::SoundManager->SetMusicVolume(0.4f);
    OpenPause();
    EXPECT_EQ(pause->MusicButton()->Text(), "Music: On");
}

TEST_F(FPagePauseTest, QuitAsksFirstThenDropsUnsavedPlayAndEndsTheWorld) {
    OpenPause();
    // Set in memory and not saved, so quitting must bring back the slot's 0.
    FApp::PlayerStats->CurrentPlayerState()->Coins = 12;
    TapButton(*pause->QuitButton());
    auto* question = dynamic_cast<game::FPageOkDialog*>(Hud().TopPage());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->TransitionStyle, game::FUIPage::TransitionStyles::Right);
    // The back button stands for No, so on Android it does not quit.
    EXPECT_EQ(question->AndroidBackButton, game::FPageOkDialog::AndroidBackButtonType::Button1);
    StepInterface(20);

    // Escape on the question does nothing, neither to it nor to the pause page below.
    PressAndRelease(engine::Key::Escape);
    StepInterface(20);
    EXPECT_TRUE(Hud().PageOpen(question));
    EXPECT_EQ(world->unpauses, 0);

    PressAndRelease(engine::Key::Return);
    // The world is gone as soon as Return is handled, while the two pages still need the steps
    // below to close.
    EXPECT_FALSE(FApp::World);
    EXPECT_EQ(FApp::PlayerStats->CurrentPlayerState()->Coins, 0);
    StepInterface(30);
    EXPECT_FALSE(Hud().PageOpen(pause));
    EXPECT_FALSE(Hud().PageOpen(question));
}

TEST_F(FPagePauseTest, NoLeavesThePauseMenuOpenAndAScreenshotHidesTheBox) {
    OpenPause();
    TapButton(*pause->QuitButton());
    StepInterface(20);
    // The cast is unchecked and relies on the tap above having put the question on top.
    auto* question = static_cast<game::FPageOkDialog*>(Hud().TopPage());
    TapButton(*question->Button1());
    StepInterface(20);
    EXPECT_EQ(Hud().TopPage(), pause);
    EXPECT_TRUE(FApp::World);

    // Hides only the box; the page itself stays on the stack, and ScreenShotOff brings the box
    // back.
    pause->ScreenShotOn();
    EXPECT_FALSE(pause->Dialog()->Visible());
    pause->ScreenShotOff();
    EXPECT_TRUE(pause->Dialog()->Visible());
}

}  // namespace
}  // namespace hud_tests
