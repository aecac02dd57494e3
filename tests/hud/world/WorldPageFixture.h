#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Display.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "hud/FHUD.h"
#include "hud/KeyFrames.h"
#include "hud/world/FPageMeridianWorld.h"
#include "support/AtlasFiles.h"
#include "support/TesseraFixture.h"
#include "support/WorldFixture.h"
#include "text/FFont.h"
#include "text/FLabel.h"
#include "text/FTextHost.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"
#include "ui2d/TouchFixture.h"

namespace hud_world_tests {

/// A world test with the interface driver on its fake 1334 x 750 screen (unless a test asks for another size
/// before set-up) and a "UI" stage, as start-up makes them. With `WithDisplay` set before set-up, a hidden display
/// of the same size draws it, so that labels build their glyphs and frames can be captured.
class WorldWithInterface : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        if (WithDisplay) {
            engine::DisplayOptions options;
            options.width = static_cast<int>(ScreenPixels.x);
            options.height = static_cast<int>(ScreenPixels.y);
            options.hidden = true;
            std::string error;
            ASSERT_TRUE(engine::Display::Open(options, &error)) << error;
            engine::RegisterEngineLoaders();
        }
        text::FFont::ResetStatics();
        text::FTextHost::Reset();
        ui2d::FAtlasManager::InstallTextHost();
        text::FLabel::InstallTextHost();
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
        auto platform = std::make_unique<testing_support::FakeTesseraPlatform>();
        platform->pixelSize = ScreenPixels;
        mDriver = ui2d::Tessera::Create(std::move(platform));
        mDriver->Init(testing_support::GameTesseraParams());
        mStage = engine::Make<ui2d::FStage>("UI");
        mDriver->AddStage(mStage.Get());
        LoadFlatHUDAtlas();
    }
    /// The play page's pictures as flat squares, so that every element it names is there to be shown.
    void LoadFlatHUDAtlas() {
        std::vector<testing_support::AtlasPicture> pictures;
        for (const char* name : {"BlackSquare.png",
                                 "WhiteSquare.png",
                                 "ButtonMenu.png",
                                 "HUDCoin.png",
                                 "HUDKeyCard.png",
                                 "ButtonInventory.png",
                                 "ButtonMap.png",
                                 "CharacterSwap_button.png",
                                 "CharacterSwap_Arrow.png",
                                 "Button001.png",
                                 "Button002.png",
                                 "Button003.png",
                                 "HUDHeartFull.png",
                                 "HUDHeartHalf.png",
                                 "HUDHeartEmpty.png",
                                 "Dialog002.png",
                                 "Generic_Icon_Head.png",
                                 "Hero_Icon_Head.png",
                                 "Tobren_Icon_Head.png",
                                 "Tobren_Icon_Weapon.png",
                                 "Ruby_Icon_Head.png",
                                 "Ruby_Icon_Weapon.png",
                                 "Rider_Icon_Head.png",
                                 "Stranger_Icon_Head.png",
                                 "HealthFrame_Left.png",
                                 "HealthFrame_Middle01.png",
                                 "HealthFrame_Middle02.png",
                                 "HealthFrame_Middle03.png",
                                 "Healthbar_Left.png",
                                 "Healthbar_Right.png",
                                 "Healthbar_Cap.png",
                                 "Healthbar_Middle.png"})
            pictures.push_back({name});
        testing_support::WriteAtlas(AssetsFolder(), "Atlases/FlatHUD", pictures);
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/FlatHUD", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
    }
    void TearDown() override {
        mStage = nullptr;
        // The fonts' registry lets go of them, so that they end with the labels that show them.
        text::FFont::ResetStatics();
        text::FTextHost::Reset();
        WorldFixture::TearDown();
        ui2d::FNode::SetActionListMaker({});
        anim::FDelayedDestroyQueue::Reset();
        if (WithDisplay) engine::Display::Close();
    }
    ui2d::FStage& Stage() { return *mStage; }

    engine::Vector2 ScreenPixels{1334.0f, 750.0f};
    bool WithDisplay = false;

private:
    ui2d::Tessera* mDriver = nullptr;
    engine::Ref<ui2d::FStage> mStage;
};

/// The HUD with its standing pages over a world loaded from a test's map; fingers go down at screen pixels, as
/// the device reports them.
class WorldPageFixture : public ui2d_tests::FingerFixture<WorldWithInterface> {
protected:
    void SetUp() override {
        FingerFixture::SetUp();
        anim::FNodeActionList::Install();
        engine::Input::Reset();
        mHudObject = engine::GameObject::Create(std::string(game::FHUD::cObjectName));
        mHudObject->DontDestroyOnLoad();
        game::FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepOne();
    }
    /// A new HUD in place of the old one, as a change of profile makes it once fonts and strings are loaded.
    void RemakeHud() {
        game::FHUD::DestroyForProfileChange();
        mHudObject = engine::GameObject::Create(std::string(game::FHUD::cObjectName));
        mHudObject->DontDestroyOnLoad();
        game::FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepOne();
    }
    void TearDown() override {
        if (game::FHUD* hud = game::FApp::HUD.Get()) hud->RemoveAllUIPages();
        game::FApp::HUD = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        engine::Input::Reset();
        mHudObject = nullptr;
        FingerFixture::TearDown();
    }
    /// One frame with the interface drawn, which lays out what was docked.
    void StepOne() override {
        StepFrames(1);
        ui2d::Tessera::Instance()->Render();
    }

    game::FHUD& Hud() { return *game::FApp::HUD; }
    game::FPageMeridianWorld& Page() { return static_cast<game::FPageMeridianWorld&>(*Hud().PageMeridianWorld); }
    /// A walled room of floor 8 wide by 4 high, the player at (2, 1).
    game::FWorld* LoadRoom() {
        testing_support::TestMap map;
        map.Rows = {"##########", "#........#", "#........#", "#........#", "#........#", "##########"};
        map.Rooms = {{{0, 0}, 10, 6}};
        map.Start = math::FPoint2(2, 1);
        WriteMap(map);
        return LoadWorld("Tiny");
    }
    /// A frame in which Escape goes down, then one in which it comes up.
    void KeyFrameEscape() {
        hud_tests::KeyFrame(engine::Key::Escape, true, [this] { StepOne(); });
        hud_tests::KeyFrame(engine::Key::Escape, false, [this] { StepOne(); });
    }
    /// Queues a finger at screen pixels from the bottom left.
    void FingerAtPixels(ui2d::TouchPhase phase, engine::Vector2 pixels) {
        const engine::Vector3 ui = ui2d::Tessera::ScreenPositionToUI({pixels.x, pixels.y, 0.0f});
        Finger(0, phase, {ui.x, ui.y});
    }
    /// The centre of a docked node on the stage, in stage points: its extents are in its parent's space.
    static engine::Vector2 CentreOf(ui2d::FNode& node) {
        const engine::Rect r = node.Extents();
        const engine::Vector2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
        return node.Parent() ? node.Parent()->LocalToGlobal(centre) : centre;
    }

private:
    engine::Ref<engine::GameObject> mHudObject;
};

}  // namespace hud_world_tests
