// The first scene and the object templates as the game ships them, made with the game's own factories.
#include <filesystem>

#include <gtest/gtest.h>

#include "content/LaidOutAssets.h"

#include "anim/audio/FAudioHelper.h"
#include "app/FApp.h"
#include "app/FAppInit.h"
#include "app/FBootstrap.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/canvas/PlainCanvas.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/Scene.h"
#include "hud/FHUD.h"
#include "services/sdk/HalcyonSdkDummyImpl.h"
#include "services/sdk/SdkProvider.h"
#include "support/DataFoldersFixture.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUtil.h"
#include "world/FLazyPrefabPool.h"

namespace content_tests {
namespace {

// Both tests work through process-wide state: the assets folder, the registered factories, the
// current scene and the chosen platform. SetUp fills it and TearDown empties it, so neither test
// depends on which ran first.
class StartupContentTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        // Set after the base set-up so that this folder is the one in force when the tests load
        // "Start" and "Data/PrefabPool", which are named relative to it.
        engine::Resources::SetAssetsFolder(LaidOutAssets());
        engine::RegisterEngineLoaders();
        engine::RegisterEngineComponentFactories();
        game::FApp::RegisterComponentFactories();
        ui2d::FUtil::InstallCoreServices();
        game::SdkProvider::RunningOn = game::SdkProvider::Platform::DevelopmentDummy;
    }
    void TearDown() override {
        // Objects are destroyed before the app, the provider and the factories are reset, so that
        // their clean-up does not run against state already cleared.
        engine::GameObject::DestroyAll();
        game::FApp::Reset();
        game::SdkProvider::Reset();
        // A static that would otherwise carry DevelopmentDummy into whichever test runs next in
        // the process.
        game::SdkProvider::RunningOn = game::SdkProvider::Platform::Device;
        game::HalcyonSdkDummyImpl::Reset();
        ui2d::FUIButton::TopHudPage = {};
        engine::ComponentFactories::Clear();
        engine::Scene::Reset();
        DataFoldersFixture::TearDown();
    }
};

TEST_F(StartupContentTest, TheFirstSceneBindsTheStarterToItsHiddenCanvas) {
    ASSERT_TRUE(engine::Scene::Load("Start"));
    // A true result from Load is not taken as enough: the log must hold no error either.
    EXPECT_EQ(mLog->Count(engine::LogLevel::Error), 0u);

    engine::GameObject* main = engine::GameObject::FindGlobal("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<game::SdkProvider>(), nullptr);
    EXPECT_NE(main->GetComponent<game::FAppInit>(), nullptr);

    engine::GameObject* starter = engine::GameObject::FindGlobal("Bootstrap");
    ASSERT_NE(starter, nullptr);
    auto* bootstrap = starter->GetComponent<game::FBootstrap>();
    ASSERT_NE(bootstrap, nullptr);
    // The canvas reference must be bound before the checks below go through it, hence an assertion
    // that ends the test.
    ASSERT_TRUE(bootstrap->LoadingCanvas);
    EXPECT_EQ(bootstrap->LoadingCanvas->Parent(), starter) << "the canvas goes with the starter";
    EXPECT_FALSE(bootstrap->LoadingCanvas->ActiveSelf()) << "shown by the starter only";
    EXPECT_NE(bootstrap->LoadingCanvas->GetComponent<engine::PlainCanvas>(), nullptr);
}

TEST_F(StartupContentTest, ThePoolHoldsTheHudAndTheSoundPlayers) {
    auto pool = game::FLazyPrefabPool::CreateFromXmlFile("Data/PrefabPool");
    // Counted here for the reading of the pool's file and again at the end for the prefabs and
    // objects taken from it; if only the last check fails, the error came from the later stage.
    EXPECT_EQ(mLog->Count(engine::LogLevel::Error), 0u);

    ASSERT_NE(pool->GetPrefab("HUD"), nullptr);
    engine::Ref<engine::GameObject> hud = pool->GetObject("HUD");
    EXPECT_NE(hud->GetComponent<game::FHUD>(), nullptr);
    ASSERT_NE(pool->GetPrefab("AudioHelper"), nullptr);
    engine::Ref<engine::GameObject> player = pool->GetObject("AudioHelper");
    EXPECT_NE(player->GetComponent<game::FAudioHelper>(), nullptr);
    EXPECT_NE(player->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(mLog->Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace content_tests
