#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FConfig.h"
#include "app/FGameHooks.h"
#include "app/FPlayerData.h"
#include "app/FPlayerDataCalls.h"
#include "core/FConfigSystem.h"
#include "core/FCoreServices.h"
#include "core/FLog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"
#include "services/relay/FAnalyticEvent.h"
#include "services/relay/FKilnServices.h"
#include "services/relay/FPluginRelay.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HalcyonSdkAndroidImpl.h"
#include "services/sdk/HalcyonSdkDummyImpl.h"
#include "services/sdk/ResponseManager.h"
#include "services/sdk/SdkProvider.h"
#include "support/GameDataFixture.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FUtil.h"

namespace testing_support {

/// Player data of the fake saves: which profile it belongs to and whether it is marked for saving.
class FakePlayerData final : public game::FPlayerData {
public:
    explicit FakePlayerData(std::optional<std::string> profileId) : ProfileId(std::move(profileId)) {}
    std::optional<std::string> ProfileId;
    bool NeedSave = false;
};

/// Profiles' files on a pretend disk and the statistics' slots in memory, with the player data's and the
/// statistics' calls installed over them as the real classes behave: a load fills the slots and leaves the working
/// copy as it was, a write stores the slots in memory into the profile's file.
class FakeSaves {
public:
    struct Write {
        std::string profile;
        std::vector<std::string> slots;
        bool blocking = false;
    };

    /// Profile id to its file's slots.
    std::map<std::string, std::vector<std::string>> Files;
    std::vector<std::string> Slots;
    std::string Working;
    std::vector<Write> Writes;
    /// The calls in the order they came: "init", "reset", "create:<id>", "load:<id>".
    std::vector<std::string> Calls;

    void Install() {
        auto& calls = game::FPlayerDataCalls::Installed();
        calls.CreateForProfile = [this](std::optional<std::string> id) -> std::unique_ptr<game::FPlayerData> {
            Calls.push_back("create:" + id.value_or(""));
            return std::make_unique<FakePlayerData>(std::move(id));
        };
        calls.Load = [this](game::FPlayerData& data) {
            const auto& id = Of(data).ProfileId;
            Calls.push_back("load:" + id.value_or(""));
            const auto file = id ? Files.find(*id) : Files.end();
            Slots = file == Files.end() ? std::vector<std::string>() : file->second;
        };
        calls.IsMarkedForSave = [](const game::FPlayerData& data) {
            return static_cast<const FakePlayerData&>(data).NeedSave;
        };
        calls.RealSave = [this](game::FPlayerData& data, bool blocking) {
            FakePlayerData& fake = Of(data);
            const std::string id = fake.ProfileId.value_or("");
            Files[id] = Slots;
            Writes.push_back({id, Slots, blocking});
            fake.NeedSave = false;
        };
        calls.InitStats = [this](game::FPlayerStats&) {
            Calls.push_back("init");
            Slots.clear();
            Working.clear();
        };
        calls.ResetStats = [this](game::FPlayerStats&) {
            Calls.push_back("reset");
            if (!Slots.empty()) Working = Slots[0];
        };
    }

    /// The save point: the working copy into slot 0, and the player data marked.
    void SavePlayerState() {
        if (Slots.empty()) Slots.emplace_back();
        Slots[0] = Working;
        if (game::FApp::PlayerData) Of(*game::FApp::PlayerData).NeedSave = true;
    }

    static FakePlayerData& Of(game::FPlayerData& data) { return static_cast<FakePlayerData&>(data); }
};

/// A world that saves its own state at every update, as a running world saves what happens in it.
class FakeWorld final : public game::FAppWorld {
public:
    FakeWorld(FakeSaves& saves, std::string state) : mSaves(saves), mState(std::move(state)) {}

    void Update() override {
        mSaves.Working = mState;
        mSaves.SavePlayerState();
    }
    void ReleaseStuff() override { ++Releases; }
    void WillResignActive() override { ++Pauses; }
    void DelayExecute(float delaySeconds, std::function<void()> action) override {
        StartTask(RunLater(this, delaySeconds, std::move(action)));
    }
    engine::Camera* Camera() const override { return nullptr; }

    /// The world's game time stops while its logic is paused.
    bool LogicPaused = false;
    double GameTime = 0.0;
    int Releases = 0;
    int Pauses = 0;

    void FixedUpdate() override {
        if (!LogicPaused) GameTime += engine::Time::FixedDeltaTime();
    }

    static game::FAppWorld* Start(FakeSaves& saves, std::string state) {
        auto object = engine::GameObject::Create("World");
        auto* world = object->AddComponent<FakeWorld>(saves, std::move(state));
        game::FApp::World = world;
        return world;
    }

private:
    static engine::Task RunLater(FakeWorld* world, float delaySeconds, std::function<void()> action) {
        const double due = world->GameTime + delaySeconds;
        auto reached = engine::WaitUntil([world, due] { return world->GameTime >= due; });
        co_await reached;
        action();
    }

    FakeSaves& mSaves;
    std::string mState;
};

/// A test of the application shell: the game data fixture with the persistent folder and XML assets reachable
/// through the core, the configuration keys registered, the fake saves installed, the relay and services host
/// made as start-up makes them, and every static of the shell put back afterwards.
class ShellFixture : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        ui2d::FUtil::InstallCoreServices();
        // The path is kept once asked for; this test's folder is another.
        ui2d::FUtil::SetPersistentDataPathStem({});
        core::FConfigSystem::Clear();
        core::FConfigSystem::AddClass(game::FConfig::ConfigMembers());
        Saves.Install();
        game::FApp::Instance = std::make_unique<game::FApp>();
        game::FPluginRelay::Init();
        game::FKilnServices::Init();
    }

    void TearDown() override {
        game::FKilnServices::Shutdown();
        game::FApp::Reset();
        game::FPluginRelay::Reset();
        game::SdkProvider::Reset();
        game::SdkProvider::RunningOn = game::SdkProvider::Platform::Device;
        game::HalcyonEventSenderImpl::Reset();
        game::HalcyonSdkAndroidImpl::Reset();
        game::HalcyonSdkDummyImpl::Reset();
        game::ResponseManager::Reset();
        game::FAnalytics::Reset();
        game::FPlayerDataCalls::InstallReal();
        game::FGameHooks::Reset();
        game::FConfig::ResetDefaults();
        core::FConfigSystem::Clear();
        core::FCoreServices::PersistentDataPath = nullptr;
        core::FCoreServices::LoadXmlAsset = nullptr;
        ui2d::FAtlasManager::ResetShared();
        engine::Host::Set(nullptr);
        GameDataFixture::TearDown();
    }

    /// The component of the first scene that carries the SDK's events to the game.
    void MakeSdkProvider(game::SdkProvider::Platform platform) {
        game::SdkProvider::RunningOn = platform;
        engine::GameObject::Create("Main")->AddComponent<game::SdkProvider>();
    }

    /// Signs the development SDK's profile in and lets its event reach the profile manager.
    void SignIn(const std::optional<std::string>& profileId, std::string_view language = "en",
                std::string_view country = "US") {
        if (profileId) {
            game::HalcyonSdk::HalcyonProfile profile;
            profile.playerProfileId = *profileId;
            profile.loggingId = "log-" + *profileId;
            profile.halcyonAccessToken = "token-of-" + *profileId;
            profile.locale = game::HalcyonSdk::Locale{std::string(language), std::string(country), ""};
            game::HalcyonSdkDummyImpl::EditorCurrentProfile = profile;
        } else {
            game::HalcyonSdkDummyImpl::EditorCurrentProfile.reset();
        }
        game::FApp::HalcyonSdkManager().CheckAuth(true);
    }

    FakeSaves Saves;
};

}  // namespace testing_support
