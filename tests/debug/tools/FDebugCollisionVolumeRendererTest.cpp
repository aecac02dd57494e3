/*
 * Makes the debug sphere of a collision volume from real game assets and checks both the object
 * and the pixels it leaves on screen, then checks how the user's config reaches an editor on the
 * desktop. The fixture fills process-wide state before a sphere is asked for: the assets folder,
 * the loaders, the component factory and the application's prefab pool. The desktop test has no
 * fixture, so it installs and removes its own data folder, path callback and host.
 */
#include "debug/tools/FDebugCollisionVolumeRenderer.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "app/FApp.h"
#include "core/FCoreServices.h"
#include "debug/tools/FDebugFileEditor.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/GameInterfaceArt.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"
#include "world/FLazyPrefabPool.h"

namespace debug_tests {
namespace {

using game::FDebugCollisionVolumeRenderer;

/// The game's own sphere template, from the laid-out assets, in a pool of the application's, drawn by a small
/// off-screen camera that sees two world units across its height.
class FDebugCollisionVolumeRendererTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::Resources::SetAssetsFolder(testing_support::GameAssetsFolder());
        engine::TextAsset::RegisterLoaders();
        engine::ObjectTemplate::RegisterLoader();
        engine::MeshRenderer::RegisterFactory();
        // A pugixml node is a handle into its document and does not keep it alive, so the document
        // is shared with the element and held in a member while the pool is in use.
        mDocument = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(mDocument->load_string(
            R"(<PrefabPool><Entry Name="DebugCollisionVolumeSphere" Prefab="Prefabs/DebugCollisionVolumeSphere"/>
               </PrefabPool>)"));
        game::FApp::PrefabPool = std::make_unique<game::FLazyPrefabPool>();
        ASSERT_TRUE(game::FApp::PrefabPool->LoadXml(core::FXmlElement(mDocument, mDocument->document_element())));
        mHolder = engine::GameObject::Create("Debug");
    }
    // The pool, factories, cache, loaders and assets folder are static and would carry over into
    // the next test of the process. The base fixture is torn down last, the reverse of SetUp.
    void TearDown() override {
        mHolder = nullptr;
        game::FApp::PrefabPool.reset();
        engine::ComponentFactories::Clear();
        engine::Resources::ClearCache();
        engine::Resources::ClearLoaders();
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        RenderFixture::TearDown();
    }

    std::shared_ptr<pugi::xml_document> mDocument;
    engine::Ref<engine::GameObject> mHolder;
};

TEST_F(FDebugCollisionVolumeRendererTest, ASphereOfTheVolumesColourIsDrawnHalfTransparent) {
    FDebugCollisionVolumeRenderer* volumes = FDebugCollisionVolumeRenderer::Create(*mHolder, "Volumes");
    const engine::Color red{1.0f, 0.0f, 0.0f, FDebugCollisionVolumeRenderer::cSphereAlpha};
    engine::Ref<engine::GameObject> sphere = volumes->MakeSphereObject(red);
    ASSERT_NE(sphere, nullptr);

    auto* renderer = sphere->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMesh(), nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->MainColor(), red);
    EXPECT_FALSE(renderer->CastShadows);
    // A sphere of diameter 1 about its centre, closed: every vertex half a unit out.
    const engine::Mesh& mesh = *renderer->GetMesh();
    ASSERT_GT(mesh.IndexCount(), 0);
    for (const engine::Vector3& vertex : mesh.Vertices()) EXPECT_NEAR(glm::length(vertex), 0.5f, 1e-5f);
    EXPECT_EQ(mesh.GetBounds().Size(), engine::Vector3(1.0f));

    // A volume of radius 0.75 units: 48 pixels across on a blue ground.
    MakeCamera(engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    // The scale multiplies a diameter, not a radius: a mesh 1 unit across times 1.5 is 1.5 units
    // wide, so a volume's radius is doubled to get its scale.
    sphere->SetLocalScale(engine::Vector3(1.5f));
    const testing_support::Pixels pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "debug_collision_sphere");
    // No face is culled, so the near and the far side each lay half of the red over the blue.
    const engine::Color32 throughTwoSides{191, 0, 64, 255};
    EXPECT_TRUE(testing_support::PixelNear(pixels, cWidth / 2, cHeight / 2, throughTwoSides, 4));
    // The edge lies 24 pixels from the centre, so 20 is inside and 27 outside: the two probes
    // bracket the radius without touching the edge pixels.
    EXPECT_TRUE(testing_support::PixelNear(pixels, cWidth / 2 + 20, cHeight / 2, throughTwoSides, 4));
    EXPECT_TRUE(testing_support::PixelNear(pixels, cWidth / 2 + 27, cHeight / 2, {0, 0, 255, 255}, 4));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 2, 2, {0, 0, 255, 255}, 4));

    volumes->Destroy();
}

TEST(FDebugFileEditorTest, OnTheDesktopTheUsersConfigOpensInTheDesktopsEditor) {
    const testing_support::TempFolder data("editor");
    engine::DataFolders::SetPersistentData(data.Path());
    core::FCoreServices::PersistentDataPath = [&data] { return data.Path().string(); };
    std::vector<std::vector<std::string>> launched;
    engine::DesktopHost::Settings settings;
    // Stands in for starting a process: it records the command and reports success, so no editor
    // opens during the test.
    settings.launcher = [&launched](const std::vector<std::string>& command) {
        launched.push_back(command);
        return true;
    };
    engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));

    game::FDebugFileEditor::Show(game::FApp::UserConfigFilename(), "save");
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", game::FApp::UserConfigFilename()}}));
    EXPECT_TRUE(std::filesystem::is_regular_file(data.Path() / "UserConfig.txt"));

    // The launcher and the path callback hold references to locals of this test, so both are
    // dropped before those locals go out of scope.
    engine::Host::Set(nullptr);
    core::FCoreServices::PersistentDataPath = nullptr;
    engine::DataFolders::Reset();
}

}  // namespace
}  // namespace debug_tests
