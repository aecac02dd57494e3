/*
 * Loads a small scene written on the spot and checks which of its area objects the pregame scene
 * manager switches on and off. The fixture registers the component factory, loads the scene and
 * steps a frame before it asks for the instance; the tests then act through static calls and look
 * at the scene objects for the result.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/DataFoldersFixture.h"
#include "ui2d/FLogLines.h"
#include "world/trees/FPregameSceneManager.h"

namespace game {
namespace {

using engine::GameObject;

class FPregameSceneManagerTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        FPregameSceneManager::RegisterFactory();
        // The requested name is static and can be set with no manager alive, so one left by an
        // earlier test is dropped before the scene loads.
        FPregameSceneManager::DeactivateAll();
        WriteAsset("Scenes/Pregame.json", R"({"objects": [
            {"name": "Manager", "components": [{"type": "FPregameSceneManager",
                "fields": {"AreaRoots": ["Areas/Beach", null, "Areas/Cave", "Areas/Beach2"], "Scene": "Shared"}}]},
            {"name": "Areas", "children": [{"name": "Beach"}, {"name": "Cave"}, {"name": "Beach2"}]},
            {"name": "Shared"}
        ]})");
        ASSERT_TRUE(engine::Scene::Load("Pregame"));
        StepFrames();
        mManager = FPregameSceneManager::Instance();
        ASSERT_NE(mManager, nullptr);
    }

    static GameObject* Find(std::string_view path) { return GameObject::FindGlobal(path); }
    static bool Shows(GameObject* object) { return object->ActiveSelf(); }

    FPregameSceneManager* mManager = nullptr;
};

TEST_F(FPregameSceneManagerTest, OneAreaShowsWithTheSharedObject) {
    GameObject* beach = Find("Areas/Beach");
    GameObject* cave = Find("Areas/Cave");
    GameObject* shared = Find("Shared");
    // The null entry keeps its slot, so a search by name has to step over index 1 to reach the
    // cave at index 2.
    ASSERT_EQ(mManager->AreaRoots.size(), 4u);
    EXPECT_EQ(mManager->AreaRoots[1].Get(), nullptr);
    EXPECT_EQ(mManager->FindArea("Cave"), cave);

    FPregameSceneManager::ActivateArea("Cave");
    EXPECT_EQ(mManager->ActiveArea(), cave);
    EXPECT_TRUE(Shows(cave));
    EXPECT_TRUE(Shows(shared));
    EXPECT_EQ(FPregameSceneManager::LastRequestedAreaName(), "Cave");

    // Asking again changes nothing, even what was switched by hand meanwhile.
    beach->SetActive(true);
    FPregameSceneManager::ActivateArea("Cave");
    EXPECT_TRUE(Shows(beach));
    beach->SetActive(false);

    // An unknown name still counts as a change: the former area and the shared object go dark and
    // no area is active.
    FPregameSceneManager::ActivateArea("Nowhere");
    EXPECT_EQ(mManager->ActiveArea(), nullptr);
    EXPECT_FALSE(Shows(cave));
    EXPECT_FALSE(Shows(shared));

    FPregameSceneManager::ActivateArea("Beach");
    FPregameSceneManager::DeactivateAll();
    EXPECT_FALSE(Shows(beach));
    EXPECT_FALSE(Shows(shared));
    EXPECT_FALSE(FPregameSceneManager::LastRequestedAreaName());
}

TEST_F(FPregameSceneManagerTest, ASecondManagerIsReportedAndTakesOver) {
    FLogLines log;
    auto other = GameObject::Create("Other");
    auto* second = other->AddComponent<FPregameSceneManager>();
    StepFrames();
    EXPECT_EQ(FPregameSceneManager::Instance(), second);
    EXPECT_EQ(log.CountContaining("Two pregame scene managers!"), 1u);

    // The first one going leaves the newer registration; the newer one going clears it.
    Find("Manager")->Destroy();
    StepFrames();
    EXPECT_EQ(FPregameSceneManager::Instance(), second);
    other->Destroy();
    StepFrames();
    EXPECT_EQ(FPregameSceneManager::Instance(), nullptr);
    // With no manager registered nothing can be shown, yet the name is kept.
    FPregameSceneManager::ActivateArea("Cave");
    EXPECT_EQ(FPregameSceneManager::LastRequestedAreaName(), "Cave");
}

}  // namespace
}  // namespace game
