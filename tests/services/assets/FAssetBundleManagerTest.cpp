#include "services/assets/FAssetBundleManager.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "services/assets/AssetCatalogueFixture.h"
#include "services/assets/FAssetLoadResultUnion.h"
#include "services/assets/FResourceRequest.h"
#include "ui2d/FAssetDoor.h"

namespace {

using engine::ResourceKind;
using engine::TextAsset;
using game::FAssetBundleManager;

class FAssetBundleManagerTest : public testing_support::AssetCatalogueFixture {
protected:
    /// Two assets of one bundle, the second beside a built-in asset of the same path.
    game::FAssetBundleEntry& AtlasBundle() {
        return AddBundle("atlases.bundle", {{"Assets/Atlases/Bundled.json", "from the bundle"},
                                            {"assets/atlases/other.json", "other"},
                                            {"assets/data/shared.xml", "bundled copy"}});
    }
    engine::Ref<engine::Object> GetText(std::string_view path) {
        return FAssetBundleManager::Get<TextAsset>(path, ResourceKind::Text);
    }
};

TEST_F(FAssetBundleManagerTest, BuiltInAssetsAreRecordedSoThatASecondGetGivesTheSameObject) {
    WriteAsset("Data/Shared.xml", "<built-in/>");
    const auto first = GetText("Data/Shared");
    ASSERT_NE(first, nullptr);
    engine::Resources::ClearCache();
    EXPECT_EQ(GetText("Data/Shared"), first) << "answered from the record, not loaded again";

    EXPECT_EQ(GetText("Data/Missing"), nullptr);
    EXPECT_EQ(Lines().Count(), 0u) << "a missing asset is no log line";

    WriteAsset("Atlases/UI.json", "{}");
    auto picture = engine::Texture::Create(2, 2)->EncodeToPng();
    WriteAsset("Atlases/UI.png", std::string(picture.begin(), picture.end()));
    ASSERT_NE(GetText("Atlases/UI"), nullptr);
    EXPECT_NE(FAssetBundleManager::Get<engine::Texture>("Atlases/UI", ResourceKind::Texture), nullptr)
        << "a recorded text does not answer for a texture";
}

TEST_F(FAssetBundleManagerTest, BundlesAnswerWhatTheBuiltInResourcesLackWhateverTheLetterCase) {
    WriteAsset("Data/Shared.xml", "built-in copy");
    game::FAssetBundleEntry& entry = AtlasBundle();
    ASSERT_TRUE(Open(entry));
    EXPECT_EQ(Text(GetText("ATLASES/bundled").Get()), "from the bundle");
    EXPECT_EQ(Text(GetText("Data/Shared").Get()), "built-in copy");
    EXPECT_EQ(Text(FAssetBundleManager::GetAssetFromBundleOnly("data/shared", ResourceKind::Text).Get()),
              "bundled copy");
    EXPECT_EQ(FAssetBundleManager::GetBundle("atlases.bundle"), entry.Bundle.Get());
    EXPECT_EQ(FAssetBundleManager::GetBundle("nobody"), nullptr);
    EXPECT_TRUE(FAssetBundleManager::IsAssetDownloaded("Atlases/Other"));
    EXPECT_FALSE(FAssetBundleManager::IsAssetDownloaded("Atlases/Nothing"));

    const auto all = FAssetBundleManager::GetAll("Atlases", ResourceKind::Text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(Text(all[0].Get()), "from the bundle");
}

TEST_F(FAssetBundleManagerTest, AnUnloadedBundleIsOpenedAgainOnDemand) {
    game::FAssetBundleEntry& entry = AtlasBundle();
    ASSERT_TRUE(Open(entry));
    ASSERT_NE(GetText("Atlases/Bundled"), nullptr);

    FAssetBundleManager::UnloadBundleByPath("Atlases/Bundled", false);
    EXPECT_TRUE(entry.Unloaded);
    EXPECT_EQ(FAssetBundleManager::GetBundle("atlases.bundle"), nullptr);
    EXPECT_EQ(collections, 2) << "no interface driver: both collections at once";

    EXPECT_EQ(Text(GetText("Atlases/Other").Get()), "other");
    EXPECT_FALSE(entry.Unloaded);

    collections = 0;
    FAssetBundleManager::UnloadBundleByPath("Atlases/Nothing", false);
    EXPECT_EQ(collections, 0) << "an unknown path unloads and collects nothing";
    FAssetBundleManager::UnloadBundleByPath("Atlases/Other", true);
    EXPECT_EQ(collections, 2);
    FAssetBundleManager::UnloadBundleByPath("Atlases/Other", true);
    EXPECT_EQ(collections, 2) << "already unloaded";

    entry.FileDownloaded = false;
    EXPECT_EQ(FAssetBundleManager::GetAssetFromBundleOnly("atlases/bundled", ResourceKind::Text), nullptr)
        << "a file not known to be on disk is not opened again";
}

TEST_F(FAssetBundleManagerTest, OpeningReportsUnreadableFilesAndKeysClaimedTwice) {
    game::FAssetBundleEntry& first = AddBundle("first", {{"assets/data/a.txt", "first"}});
    game::FAssetBundleEntry& second = AddBundle("second", {{"assets/data/A.txt", "second"}});
    ASSERT_TRUE(Open(first));
    ASSERT_TRUE(Open(second));
    EXPECT_EQ(Lines().CountContaining("Asset 'assets/data/a.txt' for bundle 'second' already found in 'first'"), 1u);
    EXPECT_EQ(Text(GetText("Data/A").Get()), "second") << "the later bundle serves the key";

    auto broken = std::make_shared<game::FAssetBundleEntry>();
    broken->Name = "broken";
    broken->LocalFilename = WriteAsset("broken.bundle", "not a zip").string();
    auto& state = FAssetBundleManager::State();
    EXPECT_FALSE(broken->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, true, false, ""));
    EXPECT_EQ(Lines().CountContaining("Failed to load: broken"), 0u) << "quiet";
    EXPECT_FALSE(broken->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, false, ""));
    EXPECT_EQ(Lines().CountContaining("Failed to load: broken"), 1u);

    broken->DontPreload = true;
    EXPECT_TRUE(broken->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, false, ""));
    EXPECT_TRUE(broken->FileDownloaded) << "kept closed, but its file is there";
}

TEST_F(FAssetBundleManagerTest, StatusUnloadingAndDelayedBundlesFollowTheirNames) {
    game::FAssetBundleEntry& ui = AddBundle("ui_bundle", {{"assets/ui/a.txt", "a"}});
    game::FAssetBundleEntry& maps = AddBundle("maps_bundle", {{"assets/maps/b.txt", "b"}});
    game::FAssetBundleEntry& later = AddBundle("later_bundle", {{"assets/later/c.txt", "c"}});
    game::FAssetBundleEntry& excluded = AddBundle("skipped_bundle", {{"assets/skipped/d.txt", "d"}});
    ASSERT_TRUE(Open(ui));
    ASSERT_TRUE(Open(maps));
    FAssetBundleManager::BundleStatus("");
    EXPECT_EQ(Lines().CountContaining("AssetBundle ui_bundle Unloaded: False  ------"), 1u);
    EXPECT_EQ(Lines().CountContaining("AssetBundle maps_bundle Unloaded: False  ------"), 1u);

    FAssetBundleManager::UnloadAssetBundles("maps");
    EXPECT_TRUE(maps.Unloaded);
    EXPECT_FALSE(ui.Unloaded);

    later.DelayLoading = excluded.DelayLoading = true;
    FAssetBundleManager::LoadDelayLoadingAssetBundles({"", "skipped"});
    EXPECT_FALSE(later.Unloaded);
    EXPECT_FALSE(later.DelayLoading);
    EXPECT_TRUE(excluded.DelayLoading);
    EXPECT_EQ(Text(GetText("Later/C").Get()), "c");
}

TEST_F(FAssetBundleManagerTest, ScenesResolveThroughTheMapsOrToTheirBareNames) {
    EXPECT_EQ(FAssetBundleManager::GetCanonicalSceneName("Assets/Scenes/Levels/Map01.scene"), "Map01");
    EXPECT_EQ(FAssetBundleManager::GetBundleForScene("Map01"), nullptr);
    game::FAssetBundleEntry& entry = AddBundle("scenes", {{"assets/scenes/x.txt", "x"}});
    FAssetBundleManager::SceneNameMap()["levels/start"] = "MapStart";
    FAssetBundleManager::CanonicalSceneToBundle()["MapStart"] = &entry;
    EXPECT_EQ(FAssetBundleManager::GetCanonicalSceneName("Levels/Start"), "MapStart");
    EXPECT_EQ(FAssetBundleManager::GetBundleForScene("Levels/Start"), &entry);
    EXPECT_EQ(FAssetBundleManager::GetPlatformString(), "Android");
}

TEST_F(FAssetBundleManagerTest, AsynchronousLoadsComeFromTheResourcesTheOpenBundleOrAFreshOpening) {
    WriteAsset("Data/Built.txt", "built");
    const auto builtIn = FAssetBundleManager::GetAsync("Data/Built", ResourceKind::Text);
    ASSERT_NE(builtIn, nullptr);
    ASSERT_NE(builtIn->mResourceRequest, nullptr);
    EXPECT_FALSE(builtIn->mResourceRequest->IsDone()) << "done from the next frame";
    StepFrames(1);
    EXPECT_TRUE(builtIn->mResourceRequest->IsDone());
    EXPECT_EQ(Text(builtIn->mResourceRequest->Asset()), "built");

    game::FAssetBundleEntry& entry = AtlasBundle();
    ASSERT_TRUE(Open(entry));
    const auto bundled = FAssetBundleManager::GetAsync("Atlases/Bundled", ResourceKind::Text);
    ASSERT_NE(bundled, nullptr);
    ASSERT_NE(bundled->mAssetBundleRequest, nullptr);
    EXPECT_EQ(Text(bundled->mAssetBundleRequest->Asset()), "from the bundle");

    FAssetBundleManager::UnloadBundleByPath("Atlases/Bundled", false);
    const auto reopening = FAssetBundleManager::GetAsync("Atlases/Bundled", ResourceKind::Text);
    ASSERT_NE(reopening, nullptr);
    ASSERT_NE(reopening->mAssetBundleCreateRequest, nullptr) << "the bundle is opened first";
    EXPECT_NE(reopening->mAssetBundleCreateRequest->Bundle(), nullptr);
    EXPECT_EQ(reopening->GetStatusString(), "status: abc: done:True, progress:1 , ");
    EXPECT_EQ(FAssetBundleManager::GetAsync("Atlases/Nothing", ResourceKind::Text), nullptr);
}

TEST_F(FAssetBundleManagerTest, TheInterfacesAssetDoorLeadsToTheCatalogueOnceInstalled) {
    game::FAssetBundleEntry& entry = AtlasBundle();
    ASSERT_TRUE(Open(entry));
    EXPECT_EQ(ui2d::FAssetDoor::Load<TextAsset>("Atlases/Bundled", ResourceKind::Text), nullptr)
        << "built-in resources only";
    FAssetBundleManager::InstallAssetDoor();
    EXPECT_EQ(Text(ui2d::FAssetDoor::Load<TextAsset>("Atlases/Bundled", ResourceKind::Text).Get()), "from the bundle");
    EXPECT_EQ(ui2d::FAssetDoor::Load<engine::Texture>("Atlases/Bundled", ResourceKind::Texture), nullptr);
    ui2d::FAssetDoor::UnloadBundleByPath("Atlases/Bundled", false);
    EXPECT_TRUE(entry.Unloaded);
    ui2d::FAssetDoor::Install(nullptr, nullptr);
}

}  // namespace
