/*
 * Loads scenes from JSON and checks which root objects remain. A normal load marks the existing
 * roots for destruction and creates the new ones, and the old ones go when the next frame reaches
 * its destruction step, so tests step a frame before they look. Roots marked with
 * DontDestroyOnLoad stay along with their children, and a load that fails leaves everything in
 * place.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "SceneTestComponents.h"
#include "support/DataFoldersFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Scene;
using engine::SceneLoadMode;
using scene_test::Probe;

class SceneTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        scene_test::RegisterTestComponents();
        mKept = GameObject::Create("zPluginRelay");
        mKept->DontDestroyOnLoad();
        // Not marked itself: it must survive because its root does.
        mKeptChild = GameObject::Create("Child", mKept.Get());
        mPlain = GameObject::Create("Leftover");
        WriteAsset("Scenes/Main.json", R"({"objects": [
            {"name": "Bootstrap", "components": [{"type": "Probe", "fields": {"target": "Loading/Bar"}}]},
            {"name": "Loading", "children": [{"name": "Bar"}]}
        ]})");
    }

    void TearDown() override {
        // The handles are released first, so this class holds no object while the fixture tears
        // down.
        mKept = mKeptChild = mPlain = nullptr;
        DataFoldersFixture::TearDown();
    }

    // Keeps the order of GameObject::Roots, which the tests compare as well as the names.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (const auto& root : GameObject::Roots())
            if (!root->IsDestroyed()) names.push_back(root->Name());
        return names;
    }

    Ref<GameObject> mKept;
    Ref<GameObject> mKeptChild;
    Ref<GameObject> mPlain;
};

TEST_F(SceneTest, LoadingASceneReplacesEveryRootNotKeptAcrossScenes) {
    ASSERT_TRUE(Scene::Load("Main"));
    EXPECT_TRUE(mPlain->IsDestroyPending());
    StepFrames(1);  // the replaced roots go at the frame's destruction step
    EXPECT_TRUE(mPlain->IsDestroyed());
    EXPECT_FALSE(mKept->IsDestroyed());
    EXPECT_FALSE(mKeptChild->IsDestroyed());
    // The kept root stays in front, followed by the new roots in file order.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"zPluginRelay", "Bootstrap", "Loading"}));
    EXPECT_EQ(Scene::ActiveName(), "Main");

    // References between the scene's roots are bound before anything wakes.
    Probe* probe = GameObject::FindGlobal("Bootstrap")->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->targetAtAwake);
    EXPECT_EQ(probe->target.Get(), GameObject::FindGlobal("Loading/Bar"));

    // Loading it again replaces its own objects too.
    Ref<GameObject> firstBootstrap(GameObject::FindGlobal("Bootstrap"));
    // The handle firstBootstrap lets the old object be asked for its state after it has been
    // destroyed.
    ASSERT_TRUE(Scene::Load("Main"));
    StepFrames(1);
    EXPECT_TRUE(firstBootstrap->IsDestroyed());
    // One kept root and two fresh ones: without the replacement there would be five.
    EXPECT_EQ(RootNames().size(), 3u);
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(SceneTest, AnAdditiveLoadKeepsWhatIsThere) {
    WriteAsset("Scenes/Extra/Lights.json", R"({"objects": [{"name": "Sun"}]})");
    // Scene names are relative to the Scenes folder and may contain subfolders.
    ASSERT_TRUE(Scene::Load("Extra/Lights", SceneLoadMode::Additive));
    EXPECT_FALSE(mPlain->IsDestroyed());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"zPluginRelay", "Leftover", "Sun"}));
    // An additive load does not set the active name, and no other load has run in this test.
    EXPECT_EQ(Scene::ActiveName(), "");
}

TEST_F(SceneTest, AMissingOrDamagedSceneChangesNothing) {
    const auto damaged = WriteAsset("Scenes/Broken.json", R"({"objects": [{"name": 5}]})");
    // A valid scene, but outside the Scenes folder, so "../Outside" has to fail because of its
    // path.
    WriteAsset("Outside.json", R"({"objects": []})");
    struct Case {
        const char* name;
        std::string named;
    };
    // The second member is the text the error must contain: the full file path when a file was
    // read, otherwise the name as requested.
    const Case cases[] = {{"Nowhere", "Nowhere"}, {"Broken", damaged.string()}, {"../Outside", "../Outside"}};
    for (const auto& test : cases) {
        mLog->Clear();
        EXPECT_FALSE(Scene::Load(test.name)) << test.name;
        EXPECT_EQ(mLog->Count(LogLevel::Error), 1u) << test.name;
        EXPECT_EQ(mLog->CountContaining(test.named), 1u) << test.name;
        EXPECT_FALSE(mPlain->IsDestroyed()) << test.name;
    }
}

}  // namespace
