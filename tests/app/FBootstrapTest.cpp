/*
 * Runs the application's start from a hand-built first scene to the main menu, and checks what is
 * said when a file it needs is damaged. StartupTest first undoes what the shell fixture has made,
 * then writes the few assets a start needs and sets a signed-in development profile. Tests build
 * the scene and step frames until a condition holds or a frame limit is reached. StartupDamageTest
 * uses the same path, but spoils files between the set-up and the building of the scene. The log
 * stamp test at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/FApp.h"
#include "app/FAppInit.h"
#include "app/FBootstrap.h"
#include "core/FAssert.h"
#include "core/FConfigSystem.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "data/FWorldManager.h"
#include "engine/Log.h"
#include "engine/font/Font.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/canvas/PlainCanvas.h"
#include "engine/resources/Resources.h"
#include "hud/FHUD.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "services/links/FCustomLinks.h"
#include "services/relay/FKilnServices.h"
#include "services/relay/FPluginRelay.h"
#include "services/reports/FEmail.h"
#include "support/FLogCapture.h"
#include "support/ShellFixture.h"
#include "support/TestFonts.h"
#include "text/FFont.h"
#include "ui2d/FAssetDoor.h"

namespace game {
namespace {

/// The first scene as the game has it, on the fake saves and the development SDK with a signed-in profile, before
/// anything of start-up has run.
class StartupTest : public testing_support::ShellFixture {
protected:
    // Bounds RunUntil, so a start that hangs fails its test instead of looping forever.
    static constexpr int cMostFrames = 600;

    void SetUp() override {
        ShellFixture::SetUp();
        // Start-up makes these itself.
        FApp::Instance.reset();
        // Both services are destroyed so that finding them again after start-up proves that
        // start-up made them.
        FPluginRelay::Instance()->Go().Destroy();
        FKilnServices::Instance()->Go().Destroy();
        core::FConfigSystem::Clear();
        FApp::Reset();
        StepFrames(1);

        WriteData("Worlds", "");
        WriteAsset("Prefabs/HUD.json", R"({"name": "HUD", "components": [{"type": "FHUD"}]})");
        // Only the inner entry is passed here, whereas the damage case that replaces this file
        // writes the whole text with its Root element.
        WriteData("PrefabPool", R"(<Entry Name="HUD" Prefab="Prefabs/HUD"/>)");
        // A start with no font to write with refuses to go on.
        engine::Resources::SetLoader(engine::ResourceKind::Font, [](const std::filesystem::path& file) {
            return engine::Ref<engine::Object>(engine::Font::LoadFile(file.string()));
        });
        std::filesystem::create_directories(AssetsFolder() / "Fonts");
        std::filesystem::copy_file(testing_support::cSansFontPath, AssetsFolder() / "Fonts" / "Sans.ttf");
        // The style names its font without the extension; it means the Sans.ttf copied above.
        // "DefaultStyleStroke" is the fallback style, which several damage cases take away or make
        // unusable.
        WriteAsset("Data/Fonts.xml",
                   R"(<Fonts><Style Name="DefaultStyleStroke"><DynamicFont FontFile="Fonts/Sans"/></Style></Fonts>)");
        HalcyonSdk::HalcyonProfile profile;
        profile.playerProfileId = "A";
        profile.loggingId = "log-A";
        profile.locale = HalcyonSdk::Locale{"en", "US", ""};
        HalcyonSdkDummyImpl::EditorCurrentProfile = profile;
        SdkProvider::RunningOn = SdkProvider::Platform::DevelopmentDummy;
    }

    void TearDown() override {
        text::FFont::ResetStatics();
        engine::Resources::SetLoader(engine::ResourceKind::Font, nullptr);
        // The callback and the handlers below are process-wide and would outlive the test. They
        // are taken back before the shell itself is torn down, so that no later test calls into
        // objects of this one.
        engine::Log::SetCallback(nullptr);
        core::FLog::RemoveUpdateLogHandler("FApp.UpdateLogHandler");
        core::FAssert::ShowExceptionDialogStackHandler = nullptr;
        core::FAssert::ShowExceptionDialogHandler = nullptr;
        core::FAssert::ShowAssertDialogHandler = nullptr;
        core::FAssert::ShowCommentsDialogHandler = nullptr;
        FCustomLinks::Reset();
        FCustomLinks::PlayerGuid = nullptr;
        FEmail::ReporterName = nullptr;
        ui2d::FAssetDoor::Install(nullptr, nullptr);
        ShellFixture::TearDown();
    }

    /// The first scene: the SDK's provider with the application's marker, and the starter with its canvas below it.
    FBootstrap* MakeFirstScene() {
        auto main = engine::GameObject::Create("Main");
        main->AddComponent<SdkProvider>();
        main->AddComponent<FAppInit>();
        return MakeBootstrap();
    }

    FBootstrap* MakeBootstrap() {
        auto object = engine::GameObject::Create("Bootstrap");
        auto canvas = engine::GameObject::Create("LoadingCanvas", object.Get());
        // Starts hidden, so a test can see what the starter did: the first one shows its canvas, a
        // later one leaves it off.
        canvas->SetActive(false);
        canvas->AddComponent<engine::PlainCanvas>();
        auto* bootstrap = object->AddComponent<FBootstrap>();
        // Set after the component is added, so the starter can count on the canvas from its first
        // frame but not while it is being added.
        bootstrap->LoadingCanvas = canvas.Get();
        return bootstrap;
    }

    // Looks the canvas up by name below the object and not through the starter, so it still works
    // once the starter component has gone.
    static engine::PlainCanvas* CanvasOf(engine::GameObject& bootstrapObject) {
        return bootstrapObject.Find("LoadingCanvas")->GetComponent<engine::PlainCanvas>();
    }

    /// Runs frames until the condition holds; false when it never did.
    template <class Condition>
    bool RunUntil(Condition condition) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // test after the loop lets success on the very last frame count.
        for (int i = 0; i < cMostFrames && !condition(); ++i) StepFrames(1);
        return condition();
    }
};

TEST_F(StartupTest, StartUpRunsFromTheFirstSceneToTheMainMenu) {
    FBootstrap* bootstrap = MakeFirstScene();
    // Weak references, because the starter removes itself during the test while its object stays
    // behind, switched off. Plain pointers could not tell the two apart.
    const engine::Weak<engine::GameObject> bootstrapObject = &bootstrap->Go();
    const engine::Weak<FBootstrap> starter = bootstrap;
    // Arrives before the first frame, when no page exists to follow it, so it has to be held until
    // the main menu is open.
    FCustomLinks::HandleCustomURL("meridian://Home");
    StepFrames(1);

    EXPECT_FALSE(FApp::NeedsBootstrap);
    ASSERT_TRUE(bootstrapObject);
    EXPECT_TRUE(bootstrapObject->Find("LoadingCanvas")->ActiveInHierarchy());
    EXPECT_EQ(CanvasOf(*bootstrapObject)->Text(), "0%");

    ASSERT_TRUE(RunUntil([] { return FApp::HUD && FApp::HUD->Initialized(); }));
    // Waited for separately, since the HUD being initialized does not yet mean that the starter
    // has finished.
    ASSERT_TRUE(RunUntil([&] { return !starter; }));
    // The canvas goes with the starter's object.
    ASSERT_TRUE(bootstrapObject);
    EXPECT_FALSE(bootstrapObject->ActiveSelf());

    EXPECT_TRUE(FApp::Instance);
    // The last value start-up sets is 90, not 100: the loading screen goes away from there.
    EXPECT_EQ(FApp::InitPercentage, 90.0f);
    ASSERT_TRUE(FApp::HUD->PageMeridianMainMenu);
    EXPECT_EQ(FApp::HUD->TopPage(), FApp::HUD->PageMeridianMainMenu.Get());
    EXPECT_NE(dynamic_cast<FPageMeridianMainMenu*>(FApp::HUD->PageMeridianMainMenu.Get()), nullptr);
    EXPECT_TRUE(FApp::ProtoUnitManager && FApp::WorldManager && FApp::PlayerStats && FApp::PlayerData);
    EXPECT_TRUE(FPluginRelay::Instance() && FKilnServices::Instance());
    // The services that wait for the player data now reach it.
    FApp::PlayerData->BugReportName = "Mira";
    ASSERT_TRUE(FEmail::ReporterName);
    // The name was changed after start-up, so the hook must read the player data when it is called
    // and not keep an earlier copy.
    EXPECT_EQ(FEmail::ReporterName(), "Mira");
    // The held link is let go once the main menu is up.
    EXPECT_TRUE(FCustomLinks::ReadyForURLs());
    EXPECT_TRUE(FCustomLinks::PendingURLs().empty());
}

TEST_F(StartupTest, ALaterStarterLeavesItsCanvasAloneAndGoes) {
    MakeFirstScene();
    // This frame lets the first starter clear NeedsBootstrap, which is how the later one learns
    // that it is not needed.
    StepFrames(1);
    FBootstrap* later = MakeBootstrap();
    const engine::Weak<engine::GameObject> laterObject = &later->Go();
    const engine::Weak<FBootstrap> laterBootstrap = later;
    StepFrames(2);

    EXPECT_FALSE(laterBootstrap);
    // Only the component goes; its object stays, with the canvas still hidden.
    ASSERT_TRUE(laterObject);
    EXPECT_FALSE(laterObject->Find("LoadingCanvas")->ActiveSelf());
}

TEST_F(StartupTest, TheLoadingScreenFollowsThePercentageRoundedDown) {
    FBootstrap* bootstrap = MakeFirstScene();
    StepFrames(1);
    engine::PlainCanvas* canvas = CanvasOf(bootstrap->Go());

    // Written by hand to stand for progress. The text drops the fraction, 27.9 giving "27%", while
    // the canvas and the bar keep it as 0.279 of the full width.
    FApp::InitPercentage = 27.9f;
    StepFrames(1);
    EXPECT_EQ(canvas->Text(), "27%");
    EXPECT_FLOAT_EQ(canvas->Progress(), 0.279f);
    EXPECT_FLOAT_EQ(bootstrap->ProgressBar.size.x, bootstrap->MaxWidth() * 0.279f);

    // An unchanged percentage leaves what is shown alone.
    canvas->SetText("untouched");
    // Writing "27%" again would replace this text, so its survival shows that the starter writes
    // only on a change.
    StepFrames(2);
    EXPECT_EQ(canvas->Text(), "untouched");
}

TEST_F(StartupTest, TheBarGrowsFromItsLeftEdge) {
    // With the flag down this starter has no start to run, so nothing else moves the bar during
    // the test.
    FApp::NeedsBootstrap = false;
    auto object = engine::GameObject::Create("Bootstrap");
    // A strong reference keeps the component's members readable after it has taken itself off its
    // object.
    const engine::Ref<FBootstrap> bootstrap(object->AddComponent<FBootstrap>());
    // Has to be set before the first frame, which takes the full width from it and then empties
    // the bar: MaxWidth becomes 400 and the width 0.
    bootstrap->ProgressBar.size = {400.0f, 12.0f};
    StepFrames(1);
    EXPECT_EQ(bootstrap->MaxWidth(), 400.0f);
    EXPECT_EQ(bootstrap->ProgressBar.size.x, 0.0f);

    bootstrap->SetProgressBarFill(0.5f);
    // Half of 400 is 200. The bar is placed by its centre, so it also moves left by half of the
    // missing 200, to -100. Full, it spans -200 to 200; now it spans -200 to 0, with the left edge
    // where it was.
    EXPECT_EQ(bootstrap->ProgressBar.size, engine::Vector2(200.0f, 12.0f));
    EXPECT_EQ(bootstrap->ProgressBar.localPosition, engine::Vector3(-100.0f, 0.0f, 0.0f));
    EXPECT_EQ(FBootstrap::PercentText(0.0f), "0%");
}

// The static set-up points the foundation's reports at the log; a reset application puts them back as at launch, so
// that a later start (or test) in the same process does not find its warnings on the console.
TEST_F(StartupTest, AResetApplicationNoLongerSendsTheFoundationsReportsToTheLog) {
    FApp::StaticSetup();
    core::FCoreUtil::Warning("while set up");
    EXPECT_EQ(mLog->CountContaining("while set up"), 1u);
    FApp::Reset();
    // All four kinds of report send the same text, so the single count of zero below covers each
    // of them.
    core::FCoreUtil::Log("after the reset");
    core::FCoreUtil::Warning("after the reset");
    core::FCoreUtil::Error("after the reset");
    core::FCoreUtil::WarningFile("after the reset");
    EXPECT_EQ(mLog->CountContaining("after the reset"), 0u);
}

/// A fallback style of one sprite font, whose glyph table "Atlases/PlainHD.fnt" the fixture does not write.
constexpr const char* cSpriteFallbackStyle =
    R"(<Fonts><Style Name="DefaultStyleStroke"><Font Name="Plain" PointSize="32"/></Style></Fonts>)";

/// A file the start cannot go on without, damaged, and what the player and the log must be told.
struct StartupDamage {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // Receives the assets folder after the fixture has filled it with files that work.
    std::function<void(const std::filesystem::path& assets)> damage;
    // A part of the message, written without line breaks. It is looked for both in the box's text
    // and in the log.
    const char* told;
};

class StartupDamageTest : public StartupTest, public testing::WithParamInterface<StartupDamage> {
protected:
    void TearDown() override {
        // The shower refers to a local string of the test body, which is gone by now, so it is
        // dropped before the rest is taken down.
        engine::MessageBox::SetShower(nullptr);
        StartupTest::TearDown();
    }
};

TEST_P(StartupDamageTest, TheLoadingScreenGivesWayToAMessageNamingTheFileAndTheGameEnds) {
    std::string told;
    testing_support::FLogCapture log;
    engine::MessageBox::SetShower([&told](const std::string&, const std::string& text) { told = text; });
    // Comes after the set-up has written the working files and before the scene exists, since the
    // start reads them as its frames run.
    GetParam().damage(AssetsFolder());
    MakeFirstScene();
    ASSERT_TRUE(RunUntil([&told] { return !told.empty(); })) << "the loading screen stayed up";
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The box wraps its lines.
    std::replace(told.begin(), told.end(), '\n', ' ');
    EXPECT_NE(told.find(GetParam().told), std::string::npos) << told;
    EXPECT_TRUE(log.Contains(GetParam().told)) << "the log says what the player is told";
    // The HUD may never have been made, as when its template is missing. The left side then ends
    // the expression as false without asking for a page.
    EXPECT_EQ(FApp::HUD && FApp::HUD->TopPage(), false) << "no page was opened";
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupDamageTest,
    testing::Values(
        StartupDamage{"PoolWithoutHud",
                      [](const std::filesystem::path& assets) {
                          // Well-formed, and the template it points to exists; only the name
                          // differs, so the lookup of "HUD" is the one thing that fails.
                          std::ofstream(assets / "Data" / "PrefabPool.xml")
                              << R"(<Root><Entry Name="Other" Prefab="Prefabs/HUD"/></Root>)";
                      },
                      "Data/PrefabPool.xml names no template \"HUD\""},
        StartupDamage{
            "HudTemplateMissing",
            [](const std::filesystem::path& assets) { std::filesystem::remove(assets / "Prefabs" / "HUD.json"); },
            "Prefabs/HUD.json is missing"},
        StartupDamage{
            "FontsFileMissing",
            [](const std::filesystem::path& assets) { std::filesystem::remove(assets / "Data" / "Fonts.xml"); },
            "Data/Fonts.xml is missing"},
        StartupDamage{"FontsFileWithoutTheFallbackStyle",
                      [](const std::filesystem::path& assets) {
                          // The font is still usable here and only the style's name is wrong,
                          // which sets this case apart from a missing or unreadable file.
                          std::ofstream(assets / "Data" / "Fonts.xml")
                              << R"(<Fonts><Style Name="Other"><DynamicFont FontFile="Fonts/Sans"/></Style></Fonts>)";
                      },
                      "Data/Fonts.xml has no fallback style \"DefaultStyleStroke\""},
        StartupDamage{"FontsFileThatDoesNotParse",
                      [](const std::filesystem::path& assets) {
                          // The Style element is never closed, so the closing Fonts tag meets it
                          // while it is open. The expected text stops before the byte offset,
                          // which leaves that number free.
                          std::ofstream(assets / "Data" / "Fonts.xml")
                              << "<Fonts>\n<Style Name=\"DefaultStyleStroke\">\n"
                                 "<DynamicFont FontFile=\"Fonts/Sans\"/>\n</Fonts>\n";
                      },
                      "Data/Fonts.xml cannot be read: Start-end tags mismatch at byte"},
        // The loader ends its reading at a second style of one name, before the fallback style it would have read.
        StartupDamage{"FontsFileThatEndsAtASecondStyleOfOneName",
                      [](const std::filesystem::path& assets) {
                          std::ofstream(assets / "Data" / "Fonts.xml")
                              << "<Fonts>\n<Style Name=\"A\"/>\n<Style Name=\"A\"/>\n"
                                 "<Style Name=\"DefaultStyleStroke\"><DynamicFont FontFile=\"Fonts/Sans\"/></Style>\n"
                                 "</Fonts>\n";
                      },
                      "Data/Fonts.xml was read no further than a second style \"A\" (line 3), before the fallback "
                      "style \"DefaultStyleStroke\""},
        StartupDamage{"FallbackStylesGlyphTableMissing",
                      [](const std::filesystem::path& assets) {
                          std::ofstream(assets / "Data" / "Fonts.xml") << cSpriteFallbackStyle;
                      },
                      "Atlases/PlainHD.fnt is missing, so the font Plain of the fallback style "
                      "\"DefaultStyleStroke\" in Data/Fonts.xml is not made"},
        StartupDamage{"FallbackStylesGlyphTableEmpty",
                      [](const std::filesystem::path& assets) {
                          std::ofstream(assets / "Data" / "Fonts.xml") << cSpriteFallbackStyle;
                          std::filesystem::create_directories(assets / "Atlases");
                          // Opening the stream and dropping it at once leaves a file of zero
                          // bytes, which must be reported as empty and not as missing.
                          std::ofstream(assets / "Atlases" / "PlainHD.fnt");
                      },
                      "Atlases/PlainHD.fnt is empty, so the font Plain"},
        StartupDamage{"LanguagesFontsFileWithoutTheFallbackStyle",
                      [](const std::filesystem::path& assets) {
                          // The working Data/Fonts.xml stays in place, so the message shows that
                          // the language's own file is used instead of it.
                          std::filesystem::create_directories(assets / "Languages" / "en");
                          std::ofstream(assets / "Languages" / "en" / "Fonts.xml")
                              << R"(<Fonts><Style Name="Other"><DynamicFont FontFile="Fonts/Sans"/></Style></Fonts>)";
                      },
                      "Languages/en/Fonts.xml has no fallback style \"DefaultStyleStroke\""},
        StartupDamage{"LanguagesFontsFileDamagedAndNoFontsFile",
                      [](const std::filesystem::path& assets) {
                          std::filesystem::create_directories(assets / "Languages" / "en");
                          // The text ends inside its second tag. Counted from 0, the first tag
                          // fills bytes 0 to 6 and the unfinished one bytes 7 to 12, hence "byte
                          // 12".
                          std::ofstream(assets / "Languages" / "en" / "Fonts.xml") << "<Fonts><Style";
                          // With the general file gone as well, neither can serve, and the message
                          // has to name both.
                          std::filesystem::remove(assets / "Data" / "Fonts.xml");
                      },
                      "Languages/en/Fonts.xml cannot be read: Error parsing start element tag at byte 12, and "
                      "Data/Fonts.xml is missing"},
        StartupDamage{"FontCutShort",
                      [](const std::filesystem::path& assets) {
                          // This is the copy made by the set-up, so cutting it leaves the font
                          // shared by other tests whole.
                          const auto font = assets / "Fonts" / "Sans.ttf";
                          // Cut within its last table, the font still opens.
                          std::filesystem::resize_file(font, std::filesystem::file_size(font) - 500);
                      },
                      "Fonts/Sans.ttf is damaged: its table"}),
    [](const testing::TestParamInfo<StartupDamage>& info) { return std::string(info.param.name); });

TEST(FAppLogStampTest, FileLinesGetTheUtcTimeDayBeforeMonthAndConsoleLinesStayAsTheyAre) {
    using namespace std::chrono;
    const auto utc = sys_days{year{2026} / 3 / 5} + hours(7) + minutes(8) + seconds(9) + milliseconds(45);
    // The date is 5 March, and the stamp puts the day first: 2026-05-03. The 45 milliseconds are
    // padded to three digits. The cast brings the time to the unit of FApp's clock.
    EXPECT_EQ(FApp::LogTimeStamp(time_point_cast<FApp::Clock::duration>(utc)), "(2026-05-03 07:08:09.045Z) ");

    std::string console = "line";
    // The handler changes the line in place, and its second argument tells a console line from one
    // for the file.
    FApp::UpdateLogHandler(console, true);
    EXPECT_EQ(console, "line");
    std::string file = "line";
    FApp::UpdateLogHandler(file, false);
    EXPECT_EQ(file.front(), '(');
    // The stamp holds the current time, so only its opening bracket and its end can be compared:
    // "Z) line" is seven characters.
    EXPECT_EQ(file.substr(file.size() - 7), "Z) line");
}

}  // namespace
}  // namespace game
