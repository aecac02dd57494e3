/*
 * Checks the life of game objects and their components: callback order, deferred destruction,
 * parenting, lookup, activation and scene loads. Recorder turns callbacks into strings in a vector
 * the test owns, and the tests step frames and compare the list. Destroy and DestroySceneObjects
 * are carried out at the end of a frame, so the tests step one before they expect IsDestroyed.
 */
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Weak;

using Calls = std::vector<std::string>;

class Recorder : public Component {
public:
    Calls* calls = nullptr;
    bool destroyOwnerInUpdate = false;

    // `calls` stays null until the test sets it, so callbacks that run inside AddComponent are
    // dropped rather than recorded.
    void Record(const char* what) {
        if (calls) calls->push_back(what);
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (destroyOwnerInUpdate) Go().Destroy();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

class GameObjectTest : public testing_support::EngineFixture {
protected:
    Calls calls;  // outlives TearDown, which still reports OnDisable and OnDestroy
};

TEST_F(GameObjectTest, CallbacksRunInFrameOrder) {
    auto object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->calls = &calls;
    // Awake and OnEnable ran inside AddComponent, before `calls` was set.
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(GameObjectTest, DestroyingItsOwnerInsideACallbackIsSafe) {
    Weak<GameObject> weak;
    {
        auto object = GameObject::Create("doomed");
        weak = object;
        auto* recorder = object->AddComponent<Recorder>();
        recorder->calls = &calls;
        // The local Ref ends with this block, so what keeps the object alive afterwards is the
        // engine, until its own Update destroys it.
        recorder->destroyOwnerInUpdate = true;
    }
    StepFrames(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(calls.back(), "OnDestroy");
    StepFrames(1);
    EXPECT_EQ(calls.back(), "OnDestroy");
}

TEST_F(GameObjectTest, DestroySparesChildrenMovedAway) {
    auto parent = GameObject::Create("parent");
    auto stays = GameObject::Create("stays", parent.Get());
    auto moves = GameObject::Create("moves", parent.Get());
    parent->Destroy();
    // Destroy was asked for first, yet the move still saves this child: the subtree is settled
    // when the destruction is carried out, not when it is requested.
    moves->SetParent(nullptr);
    StepFrames(1);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(stays->IsDestroyed());
    EXPECT_FALSE(moves->IsDestroyed());
    EXPECT_EQ(GameObject::FindGlobal("moves"), moves.Get());
}

TEST_F(GameObjectTest, FindsByNameAndPath) {
    auto root = GameObject::Create("Root");
    auto a = GameObject::Create("A", root.Get());
    auto b = GameObject::Create("B", a.Get());
    EXPECT_EQ(root->Find("A/B"), b.Get());
    EXPECT_EQ(root->Find("A/C"), nullptr);
    EXPECT_EQ(root->FindDeep("B"), b.Get());
    EXPECT_EQ(GameObject::FindGlobal("Root/A/B"), b.Get());
}

TEST_F(GameObjectTest, TransformsCompose) {
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child", parent.Get());
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(child->Position().x, 12.0f);
    EXPECT_FLOAT_EQ(child->Position().y, 2.0f);
    parent->SetLocalPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(child->Position().x, 2.0f) << "a moved parent moves its child";
    // With `true` the world placement is kept, so the parent's scale of 2 moves into the child's
    // local scale and x stays 2.
    child->SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 2.0f);
}

TEST_F(GameObjectTest, DeactivationDisablesTheSubtree) {
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child", parent.Get());
    auto* recorder = child->AddComponent<Recorder>();
    recorder->calls = &calls;
    // Deactivated before the first frame, the component has been enabled but not started, so
    // neither Start nor the frame callbacks show up. Reactivation repeats OnEnable but not Awake.
    parent->SetActive(false);
    StepFrames(1);
    parent->SetActive(true);
    EXPECT_EQ(calls, (Calls{"OnDisable", "OnEnable"}));
}

TEST_F(GameObjectTest, ComponentAddedWhileInactiveWakesOnActivation) {
    auto object = GameObject::Create("sleeper");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    // AddComponent runs no callbacks on an inactive object, so `calls` is set in time to catch
    // Awake.
    recorder->calls = &calls;
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(GameObjectTest, SceneLoadKeepsOnlyMarkedRoots) {
    auto kept = GameObject::Create("zKept");
    kept->DontDestroyOnLoad();
    auto scene = GameObject::Create("scene");
    GameObject::DestroySceneObjects();
    EXPECT_FALSE(scene->IsDestroyed()) << "whole until the frame's destruction step";
    // Lookup by name loses the object at once, though the object itself lasts until the frame's
    // end.
    EXPECT_EQ(GameObject::FindGlobal("scene"), nullptr);
    StepFrames(1);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_TRUE(scene->IsDestroyed());
}

/// Loads the scene from inside its own Update, then goes on using its owner.
class SceneSwitcher : public Component {
public:
    void Update() override {
        GameObject::DestroySceneObjects();
        Go().SetName("still here");
    }
};

TEST_F(GameObjectTest, SceneLoadInsideACallbackLeavesTheCallerWhole) {
    auto object = GameObject::Create("switcher");
    object->AddComponent<SceneSwitcher>();
    StepFrames(1);
    // The name was set after the load was requested, so reading it back proves that the owner was
    // still usable in the callback; it is destroyed later in the same frame.
    EXPECT_EQ(object->Name(), "still here");
    EXPECT_TRUE(object->IsDestroyed());
}

}  // namespace
