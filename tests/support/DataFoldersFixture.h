#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "support/CapturedLog.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace testing_support {

/// An engine fixture with an assets folder, a persistent-data folder and a temporary folder of the test's own,
/// the engine's own loaders installed, and the log captured. Everything is removed and reset afterwards.
class DataFoldersFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a file into the assets folder ("Data/ProtoUnits.xml"); returns its full path.
    std::filesystem::path WriteAsset(std::string_view relativePath, std::string_view contents) const {
        return mAssets.Write(relativePath, contents);
    }
    const std::filesystem::path& AssetsFolder() const { return mAssets.Path(); }
    const std::filesystem::path& DataFolder() const { return mData.Path(); }

    TempFolder mAssets{"assets"};
    TempFolder mData{"data"};
    TempFolder mTemporary{"tmp"};
    std::optional<CapturedLog> mLog;
};

}  // namespace testing_support
