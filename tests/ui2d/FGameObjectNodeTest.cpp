/*
 * Exercises a node that hosts an engine object among 2D sprites: its transform, its slot in the
 * render order, its material and layer, the animations passed on to it, and its disposal.
 * MakeHosting builds the usual setup, a node whose object has one mesh renderer, and keeps a
 * pointer to that renderer's material for the checks. The node places the object through a holder,
 * which follows it when a frame runs, while calls such as SetMaterialMisc act at once. Animation
 * calls go through a globally installed IHostedAnimations, replaced here by a recorder.
 */
#include "ui2d/FGameObjectNode.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "SpriteStageFixture.h"
#include "anim/actions/IAnimTagResponder.h"
#include "anim/actions/IHostedAnimations.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"

namespace ui2d_tests {
namespace {

using engine::Make;
using engine::Ref;
using ui2d::FGameObjectNode;

class FGameObjectNodeTest : public SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        LoadAtlas("Atlases/Red", {{"Red.png", 8, 8, {255, 0, 0, 255}}});
    }

    /// A node hosting an object with one mesh renderer of its own material.
    Ref<FGameObjectNode> MakeHosting(ui2d::FNode* parent = nullptr) {
        auto node = Make<FGameObjectNode>("model");
        Ref<engine::GameObject> model = engine::GameObject::Create("Model");
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterial(engine::Material::Create("Engine/Sprite").Get());
        node->SetGameObject(model.Get());
        // The renderer's own instance is taken, as that is what the node writes to. A second call
        // overwrites the pointer, so it refers to the last hosted object.
        mMaterial = renderer->InstanceMaterial();
        (parent ? parent : &Stage())->AddChild(node.Get());
        return node;
    }

    // Not owned: valid while the hosted object and its renderer live.
    engine::Material* mMaterial = nullptr;
};

TEST_F(FGameObjectNodeTest, TheHolderFollowsTheNodesScreenTransformAndFacesTheCamera) {
    auto parent = Make<ui2d::FNode>("parent");
    parent->SetScale(2.0f);
    Stage().AddChild(parent.Get());
    auto node = MakeHosting(parent.Get());
    // The holder stays inactive until a frame has placed it, so the object does not appear at a
    // default position.
    EXPECT_FALSE(node->Holder()->ActiveSelf());
    node->SetPosition({5.0f, -3.0f});
    node->SetWidth(3.0f);
    Frame();
    EXPECT_TRUE(node->Holder()->ActiveSelf());
    // The parent's scale of 2 applies to everything: width 3 gives 6 for both x and z, and the
    // untouched height gives 2.
    EXPECT_EQ(node->Holder()->LocalScale(), engine::Vector3(6.0f, 2.0f, 6.0f));
    const engine::Vector3 position = node->Holder()->LocalPosition();
    // The position (5, -3) is doubled as well, but the depth is a constant the scale does not
    // reach.
    EXPECT_EQ(position, engine::Vector3(10.0f, -6.0f, FGameObjectNode::cHolderDepth));
    const engine::Vector3 facing = node->Holder()->LocalRotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    // Forward ends up along negative z, so the holder is turned to face the camera.
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f);
}

TEST_F(FGameObjectNodeTest, BetweenRenumberingsTheObjectKeepsItsSlotAndFollowsItsTint) {
    MakeSprite("Red.png", {-10, 0});
    auto node = MakeHosting();
    // The node sits between two sprites of one atlas, so its slot has to hold between neighbours
    // on both sides.
    MakeSprite("Red.png", {10, 0});
    Frame();
    ASSERT_EQ(mMaterial->RenderQueueValue(), 3001);

    // Frames that renumber nothing: the slot still joins the batch, so the order and the tint hold.
    node->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(mMaterial->RenderQueueValue(), 3001) << frame;
    }
    EXPECT_FLOAT_EQ(mMaterial->MainColor().r, 0.5f);
    // Read after the tint has gone through, so that the following frame, in which nothing changes,
    // must add no write.
    const int writes = node->MaterialWrites();
    Frame();
    EXPECT_EQ(node->MaterialWrites(), writes);
}

TEST_F(FGameObjectNodeTest, EqualMaterialSettingsAreNotWrittenAgainAndLayerMinusOneChangesNothing) {
    auto node = MakeHosting();
    node->SetMaterialMisc(3005, engine::Color::White(), engine::Color::Black(), 31);
    // No frame runs in this test, so each change in the counter comes from the calls themselves.
    const int writes = node->MaterialWrites();
    node->SetMaterialMisc(3005, engine::Color::White(), engine::Color::Black(), 31);
    EXPECT_EQ(node->MaterialWrites(), writes);
    // A layer of -1 means keep the current one: the object stays on 31, and the queue is left
    // alone too.
    node->SetCameraLayer(-1);
    EXPECT_EQ(node->GameObj()->Layer(), 31);
    EXPECT_EQ(mMaterial->RenderQueueValue(), 3005);
    // Same queue and no layer change, so there is nothing to write.
    node->SetMaterialRenderQueue(3005, -1);
    EXPECT_EQ(node->MaterialWrites(), writes);
    node->SetMaterialRenderQueue(3007, 30);
    EXPECT_EQ(mMaterial->RenderQueueValue(), 3007);
    EXPECT_EQ(node->GameObj()->Layer(), 30);
}

TEST_F(FGameObjectNodeTest, ABoneOfTheHostedObjectCanBePutOnTheNodesOrigin) {
    auto node = MakeHosting();
    Ref<engine::GameObject> hand = engine::GameObject::Create("Hand", node->GameObj());
    hand->SetLocalPosition({3.0f, -2.0f, 1.0f});
    // An unknown bone returns false and leaves the anchor at zero.
    EXPECT_FALSE(node->SetAnchorFromBonePosition("Foot"));
    EXPECT_EQ(node->Anchor(), engine::Vector3(0.0f));
    ASSERT_TRUE(node->SetAnchorFromBonePosition("Hand"));
    // The anchor is the bone's offset negated: the hand at (3, -2, 1) plus (-3, 2, -1) lands on
    // the node's origin.
    EXPECT_EQ(node->Anchor(), engine::Vector3(-3.0f, 2.0f, -1.0f));
    EXPECT_EQ(node->GameObj()->LocalPosition(), node->Anchor());
}

TEST_F(FGameObjectNodeTest, ANullObjectIsRefusedAndTheNodeStaysEmpty) {
    auto node = Make<FGameObjectNode>("empty");
    node->SetGameObject(nullptr);
    EXPECT_EQ(node->GameObj(), nullptr);
    // A template that cannot be found ends the same way as null: the node hosts nothing.
    node->SetGameObjectFromTemplate("Templates/Missing");
    EXPECT_EQ(node->GameObj(), nullptr);
}

/// Hosted animations that answer a length per animation name and record what reached which object.
class FRecordingHostedAnimations final : public anim::IHostedAnimations {
public:
    std::vector<std::string> calls;
    float PlayAnim(engine::GameObject& gameObj, std::string_view animName, float speed, bool crossFade,
                   float startTime) override {
        calls.push_back(fmt::format("play {} {} {} {} {}", gameObj.Name(), animName, speed, crossFade, startTime));
        // Two different lengths let a test tell that the node returns the implementation's answer
        // and not a constant.
        return animName == "Long" ? 3.0f : 0.5f;
    }
    float GetAnimLength(engine::GameObject& gameObj, std::string_view animName, float) override {
        calls.push_back(fmt::format("length {} {}", gameObj.Name(), animName));
        return 0.5f;
    }
    void SetAnimSpeed(engine::GameObject& gameObj, float speed) override {
        calls.push_back(fmt::format("speed {} {}", gameObj.Name(), speed));
    }
    void SetAnimatorInt(engine::GameObject& gameObj, std::string_view paramName, int value) override {
        calls.push_back(fmt::format("int {} {} {}", gameObj.Name(), paramName, value));
    }
    void AttachAnimRunner(engine::GameObject& gameObj, game::FAnimDef* animDef,
                          anim::IAnimTagResponder* responder) override {
        calls.push_back(fmt::format("runner {} {} {}", gameObj.Name(), animDef != nullptr, responder != nullptr));
    }
};

// Answers no tags; the tests need a responder only to see that one is passed on.
class NoTags final : public anim::IAnimTagResponder {
public:
    void FireTag(const game::FAnimTag&, int) override {}
    void FireLoopTag(int) override {}
    void FireEndTag(int) override {}
};

TEST_F(FGameObjectNodeTest, AnimationRequestsPlayOnTheHostedObjectAsWell) {
    auto installed = std::make_unique<FRecordingHostedAnimations>();
    // Ownership moves into Install, so the reference is taken first. The recorded calls are read
    // before Install(nullptr) replaces the recorder.
    FRecordingHostedAnimations& hosted = *installed;
    anim::IHostedAnimations::Install(std::move(installed));
    auto node = MakeHosting();
    auto child = MakeHosting(node.Get());
    // Both objects are created as Model, so one is renamed to tell them apart in the recorded
    // calls.
    child->GameObj()->SetName("Child");

    EXPECT_EQ(node->PlayAnim("Long", false), 3.0f);
    // With true the children are asked as well: the record shows the child's object first, then
    // the node's own.
    EXPECT_EQ(node->GetAnimLength("Short", true), 0.5f) << "the larger of its own, its children's and the object's";
    node->SetAnimSpeed(2.0f, true);
    node->SetAnimatorInt("Mood", 4, false);
    NoTags responder;
    // No definition is set yet, so this call records nothing; the same call after SetAnimDef
    // attaches the runner.
    EXPECT_EQ(node->PlayAnimType(1, 1.0f, false, &responder), nullptr);
    // A definition only needs to be known, not read, by the node.
    auto* def = reinterpret_cast<game::FAnimDef*>(&responder);
    node->SetAnimDef(def);
    EXPECT_EQ(node->PlayAnimType(1, 1.0f, false, &responder), nullptr);
    EXPECT_EQ(hosted.calls,
              (std::vector<std::string>{"play Model Long 1 true -1", "length Child Short", "length Model Short",
                                        "speed Model 2", "int Model Mood 4", "runner Model true true"}))
        << "speed goes to the hosted tree only; without a definition no runner is attached";
    // The installation is global, so removing it also keeps the recorder out of later tests.
    anim::IHostedAnimations::Install(nullptr);
    EXPECT_EQ(node->PlayAnim("Long", false), 0.0f) << "without an implementation nothing plays";
    EXPECT_EQ(node->GetCurrentAnimTypeID(), -1);
}

TEST_F(FGameObjectNodeTest, DisposalDestroysTheHolderAtTheNextFrame) {
    auto node = MakeHosting();
    // A weak reference shows when the holder is gone without keeping it alive. The test still
    // holds the node itself, so it is Dispose and not the node's release that ends the holder.
    engine::Weak<engine::GameObject> holder = node->Holder();
    node->Dispose(true);
    EXPECT_FALSE(holder->IsDestroyPending()) << "not in the disposing call";
    // The holder outlives the disposing call and is destroyed as frames run, so it is looked up
    // again only after stepping.
    StepFrames(2);
    EXPECT_EQ(holder.Get(), nullptr);
}

}  // namespace
}  // namespace ui2d_tests
