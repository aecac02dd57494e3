#pragma once

#include <fmt/format.h>
#include <filesystem>

#include <fstream>
#include <memory>
#include <string>

#include "core/FConfigCore.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Shader.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "support/AtlasFiles.h"
#include "support/EngineFixture.h"
#include "support/PixelCapture.h"
#include "support/SpriteFontFiles.h"
#include "support/TempFolder.h"
#include "support/TesseraFixture.h"
#include "support/TestFonts.h"
#include "text/FFont.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "text/FTextHost.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayer.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace text {

/// The interface driver on a hidden display of its own size (one point to the pixel), a "UI" stage over a camera
/// that clears to black, and an assets folder holding the system's sans font as "Fonts/Sans". Dynamic fonts are
/// loaded by name; sprite fonts are drawn from the same font file into an atlas with a fonts file naming them.
class LabelStageFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* cSansResource = "Fonts/Sans";

    virtual engine::Vector2Int DisplaySize() const { return {160, 96}; }

    void SetUp() override {
        EngineFixture::SetUp();
        const engine::Vector2Int size = DisplaySize();
        engine::DisplayOptions options;
        options.width = size.x;
        options.height = size.y;
        options.hidden = true;
        std::string error;
        ASSERT_TRUE(engine::Display::Open(options, &error)) << error;
        engine::Resources::SetAssetsFolder(mAssets.Path());
        engine::RegisterEngineLoaders();
        FFont::ResetStatics();
        FTextHost::Reset();
        mSavedDynamicFonts = core::FConfigCore::DynamicFonts;
        const std::filesystem::path target = mAssets.Path() / "Fonts" / "Sans.ttf";
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(testing_support::cSansFontPath, target);

        auto platform = std::make_unique<testing_support::FakeTesseraPlatform>();
        platform->pixelSize = {static_cast<float>(size.x), static_cast<float>(size.y)};
        mDriver = ui2d::Tessera::Create(std::move(platform));
        ui2d::TesseraParams params(true, true, false, false, ui2d::ScreenOrientation::LandscapeRight);
        params.ShouldLerpToNearestResolutionLevel = false;
        params.AddResolutionLevel(static_cast<float>(size.x), 1.0f, 1.0f, "HD");
        mDriver->Init(params);
        ui2d::FAtlasManager::InstallTextHost();
        FLabel::InstallTextHost();
        mStage = engine::Make<ui2d::FStage>("UI");
        mDriver->AddStage(mStage.Get());
        auto object = engine::GameObject::Create("Background");
        object->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(static_cast<float>(size.y) * 0.5f / 32.0f);
        camera->SetBackgroundColor(engine::Color::Black());
        camera->SetCullingMask(
            ~((1u << ui2d::FRenderLayer::cRestingCameraLayer) | (1u << ui2d::FRenderLayer::cRenderingCameraLayer)));
    }

    void TearDown() override {
        mStage = nullptr;
        FLoc::IsRightToLeft = false;
        core::FConfigCore::DynamicFonts = mSavedDynamicFonts;
        core::FConfigCore::LabelGeomCache = false;
        core::FConfigCore::HybridDynamicFonts = false;
        core::FConfigCore::DynamicFontsFallback = false;
        core::FConfigCore::PoolFLetterQuad = false;
        ui2d::FAtlasManager::ResetShared();
        FFont::ResetStatics();
        FTextHost::Reset();
        engine::GameObject::DestroyAll();
        engine::Object::FreePending();
        engine::Resources::ClearCache();
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        engine::Display::ReleaseSharedResources();
        engine::Display::Close();
        EngineFixture::TearDown();
    }

    /// The style's dynamic font over the sans font, with the plain dynamic shader or the one given.
    static FFont* LoadDynamicSans(const std::string& style = "DefaultStyle",
                                  FFontShader shader = FFontShader::DynamicFont) {
        return FFont::LoadDynamicFont(style, shader, cSansResource, 0.0f, {0, 0, 1, 1}, 1.0f, {0, 0, 0, 1},
                                      {0, 0, 0, 1}, 1.0f, 1.0f);
    }

    /// Space to tilde, what the sprite fonts of most tests hold.
    static std::u16string AsciiCharacters() {
        std::u16string characters;
        for (char16_t c = u' '; c <= u'~'; ++c) characters.push_back(c);
        return characters;
    }

    /// Sprite fonts of one style at the given sizes, each drawn with the given characters, and the fonts file
    /// that lists them; dynamic fonts are switched off, so that labels take these.
    void LoadSpriteStyle(const std::string& style, const std::vector<int>& sizes, const std::u16string& characters,
                         float centeringOffset = 0.0f) {
        std::string fonts = "<Fonts>\n";
        for (const char* name : {style.c_str(), FFont::DefaultStyleStroke}) {
            fonts += std::string("  <Style Name=\"") + name + "\">\n";
            for (int size : sizes)
                fonts += fmt::format("    <Font Name=\"{}{}\" PointSize=\"{}\"/>\n", style, size, size);
            fonts += "  </Style>\n";
            if (style == FFont::DefaultStyleStroke) break;
        }
        fonts += "</Fonts>\n";
        for (int size : sizes) {
            const std::string fontName = fmt::format("{}{}", style, size);
            testing_support::WriteSpriteFont(mAssets.Path(), "Atlases/" + fontName + "Atlas", fontName,
                                             testing_support::cSansFontPath, size, characters, centeringOffset);
            ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/" + fontName + "Atlas",
                                                    ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                    engine::FilterMode::Bilinear);
        }
        std::filesystem::create_directories(mAssets.Path() / "Data");
        std::ofstream(mAssets.Path() / "Data" / "Fonts.xml") << fonts;
        engine::Resources::ClearCache();
        core::FConfigCore::DynamicFonts = false;
        ASSERT_TRUE(ui2d::FAtlasManager::Shared().LoadFonts());
    }

    /// A label of that style and size in a box of the given size at the stage's centre (plus an offset).
    engine::Ref<FLabel> MakeLabel(const std::string& style, const std::string& text, float pointSize,
                                  engine::Vector2 box, engine::Vector2 offset = {}, bool shrink = false) {
        auto label = engine::Make<FLabel>("Label", style, text, pointSize, shrink, true, false);
        mStage->AddChild(label.Get());
        label->DockInside(mStage.Get(), ui2d::InnerDock::Center, box, offset);
        return label;
    }

    testing_support::Pixels Frame() {
        return testing_support::CaptureFrame([&] { StepFrames(1); });
    }

    /// Lit pixels (any channel above the threshold) in a column range, all rows.
    static int LitPixels(const testing_support::Pixels& pixels, int fromX, int toX, int threshold = 40) {
        int lit = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = std::max(fromX, 0); x < std::min(toX, pixels.width); ++x) {
                const engine::Color32 c = pixels.At(x, y);
                if (c.r > threshold || c.g > threshold || c.b > threshold) ++lit;
            }
        return lit;
    }

    testing_support::TempFolder mAssets{"assets"};
    ui2d::Tessera* mDriver = nullptr;
    engine::Ref<ui2d::FStage> mStage;
    bool mSavedDynamicFonts = true;
};

}  // namespace text
