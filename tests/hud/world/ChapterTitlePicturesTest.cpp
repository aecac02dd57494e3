// The chapter title over the shipped cistern, drawn by the first scene's title camera and the world camera's
// title object, with the game's own fonts and strings.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "anim/fx/ChapterTitleAlphaSetter.h"
#include "app/FChapterTitleObjects.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FTilesetManager.h"
#include "data/FWorldManager.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "hud/world/WorldPageFixture.h"
#include "support/GameInterfaceArt.h"
#include "support/PixelCapture.h"
#include "text/FFontMesh.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FUtil.h"
#include "world/FWorld.h"

namespace game {
namespace {

using testing_support::Pixels;

/// The title's letters and the subtitle's, as the first scene colours them.
constexpr engine::Color32 cTitleBrass{232, 200, 114, 255};
constexpr engine::Color32 cWhite{255, 255, 255, 255};
constexpr int cTolerance = 24;
/// Enough pixels of a colour for the title's letters, and at most as many as the cistern's own lamps and brass
/// show of the title's colours.
constexpr int cLettersPixels = 10000;
constexpr int cFewPixels = 2000;
/// The title shows white for 1.5 s and takes its colours within 1 s more; it ends after 6 s.
/// Seconds after the title came on; the page's dimmer has cleared by the first.
constexpr float cWhiteSeconds = 0.8f;
constexpr float cColouredSeconds = 2.7f;
constexpr float cTitleSeconds = 6.5f;
/// Loading the cistern takes frames of its own, more of them in slow builds.
constexpr int cMostLoadFrames = 1200;

class ChapterTitlePicturesTest : public hud_world_tests::WorldPageFixture {
protected:
    ChapterTitlePicturesTest() { WithDisplay = true; }
    void SetUp() override {
        WorldPageFixture::SetUp();
        testing_support::UseGameInterfaceArt();
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/HUDAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        RemakeHud();
        MakeShippedTitleCamera();
        FChapterTitleObjects::Find();
        FApp::PlayerStats->SetCurrentCharacter("Garrick");
    }
    void TearDown() override {
        // The title's and the texts' shaders, registered by name when first used.
        engine::Shader::ClearRegistry();
        // The shipped tile sets keep their tile pictures, and the template cache the foes' weapons.
        FTilesetManager::Reset();
        ui2d::FUtil::ClearPrefabCache();
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        WorldPageFixture::TearDown();
    }
    /// The title camera exactly as the first scene ships it, without the rest of that scene.
    void MakeShippedTitleCamera() {
        std::ifstream in(engine::Resources::AssetsFolder() / "Scenes/Start.json");
        const nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
        nlohmann::ordered_json only = {{"objects", nlohmann::ordered_json::array()}};
        for (const auto& object : scene["objects"])
            if (object.value("name", "") == "TitleCamera") only["objects"].push_back(object);
        const auto file = AssetsFolder() / "Scenes/TitleCamera.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << only.dump();
        engine::Ref<engine::Scene> loaded = engine::Scene::LoadFile(file);
        ASSERT_TRUE(loaded);
        for (auto& object : loaded->Instantiate()) mTitleCamera = object.Get();
        ASSERT_TRUE(mTitleCamera);
    }
    /// Starts the cistern as its stairs from the quay enter it, with chapter one's title.
    void EnterTheCistern() {
        if (!FApp::WorldManager) FApp::WorldManager = FWorldManager::CreateFromFile("Data/Worlds");
        FPlayerStartParams params;
        params.EntryPoint = "Entrance";
        params.ShowChapterTitle = 1;
        FGameUtil::StartCoroutine(FWorld::Init("Cistern", params));
    }
    /// Steps until the world shows its title; whether it did.
    bool StepUntilTheTitleShows() {
        for (int i = 0; i < cMostLoadFrames; ++i) {
            if (TitleObject() && TitleObject()->ActiveSelf()) return true;
            StepFrames(1);
        }
        return false;
    }
    engine::GameObject* TitleObject() const {
        engine::GameObject* camera = engine::GameObject::FindGlobal(FWorld::cCameraObjectName);
        return camera ? camera->Find(FWorld::cChapterTitleName) : nullptr;
    }
    /// Pixels of the colour in the world area's middle, where the title stands.
    static int Near(const Pixels& pixels, engine::Color32 colour) {
        const int worldWidth = static_cast<int>(pixels.width * FWorld::cWidescreenCameraFactor.x);
        return testing_support::PixelsNear(pixels, colour, worldWidth / 8, pixels.height / 5, worldWidth * 7 / 8,
                                           pixels.height * 4 / 5, cTolerance);
    }
    Pixels Frame() {
        return testing_support::CaptureFrame([&] { StepOne(); });
    }

    engine::Weak<engine::GameObject> mTitleCamera;
};

TEST_F(ChapterTitlePicturesTest, EnteringTheCisternShowsChapterOnesTitleThenStartsTheWorld) {
    ASSERT_TRUE(FChapterTitleObjects::Title && FChapterTitleObjects::SubTitle) << "the first scene's texts are found";
    EXPECT_FALSE(mTitleCamera->ActiveSelf()) << "hidden until a title plays";
    EnterTheCistern();
    ASSERT_TRUE(StepUntilTheTitleShows());
    StepGameSeconds(cWhiteSeconds);
    ASSERT_NE(World(), nullptr);
    EXPECT_EQ(World()->State(), FWorld::GameState::LOGIC_PAUSED) << "the world waits for the title";
    EXPECT_FALSE(World()->InputEnabled());
    EXPECT_EQ(FApp::PlayerStats->CurrentChapter(), 1);
    EXPECT_EQ(FChapterTitleObjects::Title->Text(), "Chapter One");
    EXPECT_EQ(FChapterTitleObjects::SubTitle->Text(), "Under the Dark Lamp");

    const Pixels white = Frame();
    testing_support::SavePng(white, "chapter_title_white");
    EXPECT_GT(Near(white, cWhite), cLettersPixels) << "the letters show white first";
    EXPECT_LT(Near(white, cTitleBrass), cFewPixels);

    StepGameSeconds(cColouredSeconds - cWhiteSeconds);
    const Pixels coloured = Frame();
    testing_support::SavePng(coloured, "chapter_title");
    EXPECT_GT(Near(coloured, cTitleBrass), cLettersPixels) << "then in their own colours";

    StepGameSeconds(cTitleSeconds - cColouredSeconds);
    EXPECT_EQ(World()->State(), FWorld::GameState::RUNNING);
    EXPECT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(TitleObject()->ActiveSelf());
    EXPECT_FALSE(mTitleCamera->ActiveSelf());
    EXPECT_LT(Near(Frame(), cTitleBrass), cFewPixels) << "the title has gone";

    // The chapter is recorded: entering again shows nothing and starts at once.
    FApp::DestroyWorld(false);
    StepFrames(2);
    EnterTheCistern();
    ASSERT_TRUE(StepUntilStarted(cMostLoadFrames));
    EXPECT_FALSE(TitleObject()->ActiveSelf());
    EXPECT_FALSE(mTitleCamera->ActiveSelf());
}

TEST_F(ChapterTitlePicturesTest, AWorldLeftWhileItsTitlePlaysTakesTheTitleWithIt) {
    EnterTheCistern();
    ASSERT_TRUE(StepUntilTheTitleShows());
    FApp::DestroyWorld(false);
    StepGameSeconds(cTitleSeconds);
    EXPECT_FALSE(TitleObject()->ActiveSelf());
    EXPECT_FALSE(mTitleCamera->ActiveSelf());
    EXPECT_LT(Near(Frame(), cTitleBrass), cFewPixels);
}

}  // namespace
}  // namespace game
