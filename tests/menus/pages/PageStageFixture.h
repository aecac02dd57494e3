#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "core/FXmlElement.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "hud/KeyFrames.h"
#include "support/AtlasFiles.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FUIButton.h"
#include "ui2d/TouchFixture.h"

namespace menus_tests {

/// A node's extents on the stage (left, bottom, width, height); extents are measured in the parent.
inline engine::Rect OnStage(ui2d::FNode& node) {
    const engine::Rect local = node.Extents();
    ui2d::FNode& parent = *node.Parent();
    const engine::Vector2 low = parent.LocalToGlobal({local.x, local.y});
    const engine::Vector2 high = parent.LocalToGlobal({local.x + local.width, local.y + local.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

inline engine::Vector2 Centre(ui2d::FNode& node) {
    const engine::Rect rect = OnStage(node);
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

/// Loads a string table given as `<String name=...>` elements.
inline void LoadStrings(const std::string& strings) {
    core::FXmlElement table = core::FXmlElement::NewDocument();
    table.Document().load_string(("<Strings>" + strings + "</Strings>").c_str());
    text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
}

/// The HUD drawing to a display of the game's size (1334 x 750, one point to the pixel), with fingers and keys put
/// in frame by frame. Pages show either flat test colours with the system's sans font, or the game's own art,
/// fonts, colours and strings as the build lays them out.
class PageStageFixture : public ui2d_tests::FingerFixture<text::LabelStageFixture> {
protected:
    engine::Vector2Int DisplaySize() const override { return {1334, 750}; }

    void SetUp() override {
        FingerFixture::SetUp();
        anim::FNodeActionList::Install();
        engine::Input::Reset();
    }
    void TearDown() override {
        game::FApp::HUD = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        ui2d::FColorNames::Clear();
        text::FLoc::Reset();
        engine::Input::Reset();
        mHudObject = nullptr;
        ui2d::FNode::SetActionListMaker({});
        FingerFixture::TearDown();
    }
    void StepOne() override { StepFrames(1); }

    /// Flat colours for the pictures the pages name, and the sans font as "DefaultStyle".
    void UseFlatArt() {
        LoadDynamicSans("DefaultStyle");
        std::vector<testing_support::AtlasPicture> pictures;
        for (const char* name :
             {"WhiteSquare.png", "BlackSquare.png", "Dialog002.png", "Dialog003.png", "Button004.png",
              "DialogButton.png", "ButtonClose.png", "UIBox001.png", "UIBorder001.png", "Spinner.png",
              "UIButtonBug.png", "UIButtonOptions.png", "ScrollBarGutter.png", "ScrollBarPip.png"})
            pictures.push_back({name, 8, 8, {60, 60, 90, 255}});
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/UIAtlas", pictures);
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/UIAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
        ui2d::FColorNames::Set("MeridianRed", "c01020");
        MakeHud();
    }
    /// The game's own interface content, as a change of profile loads it.
    void UseGamesArt() {
        const char* named = std::getenv("MERIDIAN_ASSETS");
        engine::Resources::SetAssetsFolder(named && *named ? std::filesystem::path(named)
                                                           : std::filesystem::current_path() / "assets");
        engine::Resources::ClearCache();
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/UIAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Bilinear);
        ASSERT_TRUE(ui2d::FAtlasManager::Shared().LoadFonts());
        ui2d::FColorNames::AddColorsXml("Data/ColorNames");
        text::FLoc::SetLocaleAndLanguage("en", "en");
        MakeHud();
    }
    void MakeHud() {
        mHudObject = engine::GameObject::Create("HUD");
        game::FApp::HUD = mHudObject->AddComponent<game::FHUD>();
        StepFrames(1);
    }
    game::FHUD& Hud() { return *game::FApp::HUD; }

    void KeyFrame(engine::Key key, bool down) {
        hud_tests::KeyFrame(key, down, [this] { StepOne(); });
    }
    void PressAndRelease(engine::Key key) {
        KeyFrame(key, true);
        KeyFrame(key, false);
    }
    void TapNode(ui2d::FNode& node) { Tap(Centre(node)); }

    engine::Ref<engine::GameObject> mHudObject;
};

}  // namespace menus_tests
