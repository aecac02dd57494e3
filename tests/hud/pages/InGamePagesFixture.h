#pragma once

#include <string>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FXmlElement.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FRequirementKinds.h"
#include "data/FTagManager.h"
#include "engine/GameObject.h"
#include "hud/FHUD.h"
#include "hud/IPausableWorld.h"
#include "menus/pages/PageStageFixture.h"
#include "support/GameDataFixture.h"
#include "support/PixelCapture.h"

namespace hud_pages_tests {

/// A world that only counts what the pages ask of it.
class PausingWorld final : public game::FAppWorld, public game::IPausableWorld {
public:
    int pauses = 0;
    int unpauses = 0;

    void ReleaseStuff() override {}
    void WillResignActive() override {}
    void DelayExecute(float, std::function<void()> action) override { action(); }
    engine::Camera* Camera() const override { return nullptr; }
    void DimWorld(bool) override {}
    void Pause(bool, bool) override { ++pauses; }
    void UnPause() override { ++unpauses; }
    void HoldPause(const void*) override { ++pauses; }
    void ReleasePause(const void*) override { ++unpauses; }
};

/// The HUD over a display of the game's size with the test statistics of the game-data tests as the player's, and
/// the unit, weapon, collectible and quest tables filled from the test's own lines.
class InGamePagesFixture : public menus_tests::PageStageFixture {
protected:
    void SetUp() override {
        PageStageFixture::SetUp();
        // Disposed nodes, such as the cells a page replaces, are let go of a frame later.
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        game::FTagManager::Reset();
        game::FTagManager::Init();
        game::FRequirementKinds::RegisterDataKinds();
        auto stats = std::make_unique<testing_support::FTestPlayerStats>();
        Stats = stats.get();
        game::FApp::PlayerStats = std::move(stats);
    }
    void TearDown() override {
        game::FApp::World = nullptr;
        mWorldObject = nullptr;
        anim::FDelayedDestroyQueue::Reset();
        PageStageFixture::TearDown();
        game::FApp::ProtoUnitManager.reset();
        game::FApp::ProtoWeaponManager.reset();
        game::FApp::ProtoCollectibleManager.reset();
        game::FApp::ProtoQuestManager.reset();
        game::FApp::PlayerStats.reset();
        game::FTagManager::Reset();
        game::FRequirementKinds::Clear();
    }

    template <class Table>
    static std::unique_ptr<Table> Read(const std::string& body) {
        core::FXmlElement document = core::FXmlElement::NewDocument();
        document.Document().load_string(("<Root>" + body + "</Root>").c_str());
        auto table = std::make_unique<Table>();
        table->LoadXml(document.Wrap(document.Document().document_element()));
        return table;
    }
    void LoadCollectibles(const std::string& body) {
        game::FApp::ProtoCollectibleManager = Read<game::FProtoCollectibleManager>(body);
    }
    void LoadUnits(const std::string& body) { game::FApp::ProtoUnitManager = Read<game::FProtoUnitManager>(body); }
    void LoadWeapons(const std::string& body) {
        game::FApp::ProtoWeaponManager = Read<game::FProtoWeaponManager>(body);
    }
    void LoadQuests(const std::string& body) { game::FApp::ProtoQuestManager = Read<game::FProtoQuestManager>(body); }

    PausingWorld& MakeWorld() {
        mWorldObject = engine::GameObject::Create("World");
        auto* world = mWorldObject->AddComponent<PausingWorld>();
        game::FApp::World = world;
        return *world;
    }
    /// Whole frames at 60 a second, for as long as the seconds last.
    void Wait(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) StepFrames(1);
    }
    /// Draws the frame and keeps it as test-output/<name>.png.
    testing_support::Pixels Look(std::string_view name) {
        testing_support::Pixels pixels = Frame();
        testing_support::SavePng(pixels, name);
        return pixels;
    }

    testing_support::FTestPlayerStats* Stats = nullptr;
    engine::Ref<engine::GameObject> mWorldObject;
};

}  // namespace hud_pages_tests
