#pragma once

#include <string>
#include <vector>

#include "core/FConfigCore.h"
#include "engine/resources/EngineLoaders.h"
#include "support/AtlasFiles.h"
#include "support/DataFoldersFixture.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/Tessera.h"

namespace ui2d_tests {

/// An assets folder with every engine loader, an atlas manager, and the atlas settings as at launch.
class AtlasFixture : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::RegisterEngineLoaders();
        ResetResolution();
        // Every line of the framework's log then reaches the captured engine log.
        core::FConfigCore::ForceKilnLog(true);
    }
    void TearDown() override {
        mManager.reset();
        ResetResolution();
        core::FConfigCore::ForceKilnLog(false);
        DataFoldersFixture::TearDown();
    }
    static void ResetResolution() {
        ui2d::Tessera::ResourceSuffix = "HD";
        ui2d::Tessera::ResourceScaleInverse = 1.0f;
        ui2d::Tessera::IsInAGame = false;
        ui2d::FAtlas::NeedHalfTexelOffset = false;
        ui2d::FAtlasManager::AtlasUnloadingEnabled = false;
    }
    void WriteAtlas(const std::string& base, const std::vector<testing_support::AtlasPicture>& pictures,
                    const std::string& info = {}) {
        testing_support::WriteAtlas(AssetsFolder(), base, pictures, info);
    }
    ui2d::FAtlasManager& Manager() { return *mManager; }

    std::optional<ui2d::FAtlasManager> mManager{std::in_place};
};

}  // namespace ui2d_tests
