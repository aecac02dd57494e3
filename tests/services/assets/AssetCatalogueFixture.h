#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/FConfigCore.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/TextAsset.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/assets/FAssetPreloader.h"
#include "support/DataFoldersFixture.h"
#include "support/ZipFiles.h"
#include "ui2d/FLogLines.h"
#include "ui2d/Tessera.h"

namespace testing_support {

/// Built-in resources in the test's assets folder, bundles written as zip files into its data folder, and the
/// catalogue and preloader as at launch. Counts garbage collections.
class AssetCatalogueFixture : public DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::RegisterEngineLoaders();
        core::FConfigCore::ResetDefaults();
        game::FAssetBundleManager::Reset();
        game::FAssetPreloader::Reset();
        ui2d::Tessera::CollectGarbage = [this] { ++collections; };
        mLines.emplace();
    }
    void TearDown() override {
        mLines.reset();
        game::FAsyncLoad::HoldCompletion(false);
        ui2d::Tessera::CollectGarbage = nullptr;
        game::FAssetPreloader::Reset();
        game::FAssetBundleManager::Reset();
        core::FConfigCore::ResetDefaults();
        DataFoldersFixture::TearDown();
    }

    /// A bundle file of that name with the entries, listed in the catalogue but not opened.
    game::FAssetBundleEntry& AddBundle(const std::string& name,
                                       const std::vector<std::pair<std::string, std::string>>& entries) {
        auto entry = std::make_shared<game::FAssetBundleEntry>();
        entry->Name = name;
        entry->LocalFilename = (DataFolder() / name).string();
        WriteZip(entry->LocalFilename, entries);
        game::FAssetBundleManager::BundleEntries().push_back(entry);
        return *entry;
    }
    /// Opens the bundle into the catalogue, as the cache check does.
    bool Open(game::FAssetBundleEntry& entry) {
        auto& state = game::FAssetBundleManager::State();
        const bool opened =
            entry.LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, false, "");
        game::FAssetBundleManager::UpdatePathToBundleMap();
        return opened;
    }
    static std::string Text(const engine::Object* object) {
        const auto* text = dynamic_cast<const engine::TextAsset*>(object);
        return text ? text->Text() : std::string("<none>");
    }
    FLogLines& Lines() { return *mLines; }
    void ClearLines() { mLines.emplace(); }

    int collections = 0;

private:
    std::optional<FLogLines> mLines;
};

}  // namespace testing_support
