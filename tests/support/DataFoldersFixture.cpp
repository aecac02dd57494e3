/*
 * Gives each test fresh global state for resources, scenes and folders: SetUp clears the
 * registries and fills them for the test's own folders, and TearDown clears them again.
 */
#include "support/DataFoldersFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"

namespace testing_support {
namespace {

void ResetFolders() {
    engine::Preferences::Close();
    engine::Resources::ClearCache();
    engine::Resources::ClearLoaders();
    engine::ComponentFactories::Clear();
    engine::Layers::Clear();
    engine::Scene::Reset();
    engine::DataFolders::Reset();
}

}  // namespace

void DataFoldersFixture::SetUp() {
    EngineFixture::SetUp();
    // Capture starts before the reset, so whatever the reset logs is recorded too.
    mLog.emplace();
    // Must come before the lines below, since it would wipe the folders and loaders they set.
    ResetFolders();
    engine::Resources::SetAssetsFolder(mAssets.Path());
    engine::DataFolders::SetPersistentData(mData.Path() / "meridian");
    engine::DataFolders::SetTemporary(mTemporary.Path());
    engine::TextAsset::RegisterLoaders();
    engine::ObjectTemplate::RegisterLoader();
    engine::Scene::RegisterLoader();
    engine::AudioClip::RegisterLoader();
}

void DataFoldersFixture::TearDown() {
    ResetFolders();
    engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
    EngineFixture::TearDown();
    // Goes last, so that lines logged while the engine shuts down are still captured.
    mLog.reset();
}

}  // namespace testing_support
