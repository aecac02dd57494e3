#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/resources/Resources.h"
#include "text/FFont.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "text/FTextHost.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FColorNames.h"

namespace testing_support {

/// The game's own laid-out assets: MERIDIAN_ASSETS, else the build's "assets" folder.
inline std::filesystem::path GameAssetsFolder() {
    const char* named = std::getenv("MERIDIAN_ASSETS");
    return named && *named ? std::filesystem::path(named) : std::filesystem::current_path() / "assets";
}

/// Points the interface at the game's own laid-out assets and loads what pages are drawn with: the interface
/// atlas, the fonts, the named colours and the English strings. Tests that use it put the text host, colours and
/// strings back as their fixture does.
inline void UseGameInterfaceArt() {
    engine::Resources::SetAssetsFolder(GameAssetsFolder());
    engine::Resources::ClearCache();
    ui2d::FAtlasManager::ResetShared();
    text::FFont::ResetStatics();
    text::FTextHost::Reset();
    ui2d::FAtlasManager::InstallTextHost();
    text::FLabel::InstallTextHost();
    ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/UIAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                            engine::FilterMode::Bilinear);
    ASSERT_TRUE(ui2d::FAtlasManager::Shared().LoadFonts());
    ui2d::FColorNames::AddColorsXml("Data/ColorNames");
    text::FLoc::SetLocaleAndLanguage("en", "en");
}

}  // namespace testing_support
