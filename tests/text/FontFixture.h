#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/EngineLoaders.h"
#include "support/DataFoldersFixture.h"
#include "support/TestFonts.h"
#include "text/FFont.h"
#include "text/FTextHost.h"

namespace text {

/// An assets folder holding the system's sans font as "Fonts/Sans", with every font static and text hook reset
/// around each test.
class FontFixture : public testing_support::DataFoldersFixture {
protected:
    static constexpr const char* cSansResource = "Fonts/Sans";

    void SetUp() override {
        DataFoldersFixture::SetUp();
        FFont::ResetStatics();
        FTextHost::Reset();
        engine::RegisterEngineLoaders();
        const std::filesystem::path target = AssetsFolder() / "Fonts" / "Sans.ttf";
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(testing_support::cSansFontPath, target);
    }
    void TearDown() override {
        FFont::ResetStatics();
        FTextHost::Reset();
        DataFoldersFixture::TearDown();
    }

    /// The style's dynamic font with the plain dynamic shader, as the style file loads it.
    static FFont* LoadSans(const std::string& style = "DefaultStyleStroke", float scaleHack = 1.0f,
                           FFontShader shader = FFontShader::DynamicFont) {
        return FFont::LoadDynamicFont(style, shader, cSansResource, 0.0f, {0, 0, 1, 1}, 1.0f, {}, {0, 0, 0, 1}, 1.0f,
                                      scaleHack);
    }
};

}  // namespace text
