// The title's music and button sounds through a real sound manager.
#include <gtest/gtest.h>

#include "MenuPagesFixture.h"
#include "anim/audio/FAudioHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ObjectTemplate.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "support/SoundCapture.h"
#include "support/SoundFiles.h"

namespace menus_tests {
namespace {

// The tone has to outlast the 20 steps after the button press, because the test then still expects
// the button's helper to be busy.
constexpr double cToneSeconds = 0.5;

class TitleMusicTest : public MenuPagesFixture {
protected:
    // Loaders and component factories are registered before the helper template is loaded, since
    // the template names its components by type and both have to be known by then. The template in
    // turn is needed to create the sound manager.
    void SetUp() override {
        MenuPagesFixture::SetUp();
        capture = std::make_unique<testing_support::SoundCapture>();
        engine::Resources::SetAssetsFolder(mAssets.Path());
        engine::TextAsset::RegisterLoaders();
        engine::ObjectTemplate::RegisterLoader();
        engine::AudioClip::RegisterLoader();
        engine::AudioSource::RegisterFactory();
        game::FAudioHelper::RegisterFactory();
        mAssets.Write("Prefabs/AudioHelper.json",
                      R"({"name": "AudioHelper", "components": [{"type": "AudioSource"}, {"type": "FAudioHelper"}]})");
        const auto tone = testing_support::WavBytes(
            testing_support::SineSamples(440.0, cToneSeconds, 1, testing_support::cTestFrequency, 0.5), 1,
            testing_support::cTestFrequency);
        mAssets.Write("Sounds/Tone.wav", std::string_view(reinterpret_cast<const char*>(tone.data()), tone.size()));
        // Both sets play the same tone, so the test tells music from button sound by the number of
        // busy helpers, not by what is heard.
        mAssets.Write("Data/SoundSets.xml", R"(<SoundSets>
            <SoundSet Name="MenuTheme" InWorld="false"><Sound Name="Tone"/></SoundSet>
            <SoundSet Name="UISuccess" InWorld="false"><Sound Name="Tone"/></SoundSet></SoundSets>)");
        const auto helper = engine::ObjectTemplate::Load("Prefabs/AudioHelper");
        ASSERT_TRUE(helper);
        game::FApp::SoundManager = game::FSoundManager::CreateFromXmlFile("Data/SoundSets", helper.Get());
        // Answers yes at all times, so that no stored music setting can silence the theme.
        game::FApp::SoundManager->MusicEnabled = [] { return true; };
    }
    // Goes backwards: the manager leaves before the capture it plays into, then the registrations
    // and the asset folder are put back for later tests.
    void TearDown() override {
        game::FApp::SoundManager.reset();
        capture.reset();
        engine::Resources::ClearCache();
        engine::Resources::ClearLoaders();
        engine::ComponentFactories::Clear();
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        MenuPagesFixture::TearDown();
    }
    // Helpers in use: 1 while just the theme plays, 2 when the button's sound has joined it.
    std::size_t Busy() const { return game::FSoundManager::cHelperCount - game::FApp::SoundManager->FreeHelperCount(); }

    std::unique_ptr<testing_support::SoundCapture> capture;
    testing_support::TempFolder mAssets{"title-sounds"};
};

TEST_F(TitleMusicTest, TheThemePlaysWhileTheTitleIsUpAndFadesWhenItLeaves) {
    auto& title = static_cast<game::FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu);
    Hud().PushPage(&title, false, false);
    StepInterface();
    EXPECT_TRUE(game::FApp::SoundManager->IsMusicPlaying());
    EXPECT_EQ(Busy(), 1u);

    // A menu over the title leaves the music playing; the start button sounds its success.
    title.TryClearIntro();
    // Calls the handler directly with an empty touch, so the result does not depend on where the
    // button lies or whether it is lit.
    title.HandleNewGameButton(title.NewGameButton(), {});
    StepInterface(20);
    EXPECT_TRUE(game::FApp::SoundManager->IsMusicPlaying());
    EXPECT_EQ(Busy(), 2u);

    Hud().RemoveAllUIPages();
    // The music fades instead of stopping at once, so some steps pass before it is expected to be
    // silent.
    StepInterface(12);
    EXPECT_FALSE(game::FApp::SoundManager->IsMusicPlaying());
}

}  // namespace
}  // namespace menus_tests
