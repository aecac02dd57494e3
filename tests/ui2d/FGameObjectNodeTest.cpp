#include "ui2d/FGameObjectNode.h"

#include <gtest/gtest.h>

#include "SpriteStageFixture.h"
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
        mMaterial = renderer->InstanceMaterial();
        (parent ? parent : &Stage())->AddChild(node.Get());
        return node;
    }

    engine::Material* mMaterial = nullptr;
};

TEST_F(FGameObjectNodeTest, TheHolderFollowsTheNodesScreenTransformAndFacesTheCamera) {
    auto parent = Make<ui2d::FNode>("parent");
    parent->SetScale(2.0f);
    Stage().AddChild(parent.Get());
    auto node = MakeHosting(parent.Get());
    EXPECT_FALSE(node->Holder()->ActiveSelf());
    node->SetPosition({5.0f, -3.0f});
    node->SetWidth(3.0f);
    Frame();
    EXPECT_TRUE(node->Holder()->ActiveSelf());
    EXPECT_EQ(node->Holder()->LocalScale(), engine::Vector3(6.0f, 2.0f, 6.0f));
    const engine::Vector3 position = node->Holder()->LocalPosition();
    EXPECT_EQ(position, engine::Vector3(10.0f, -6.0f, FGameObjectNode::cHolderDepth));
    const engine::Vector3 facing = node->Holder()->LocalRotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f);
}

TEST_F(FGameObjectNodeTest, BetweenRenumberingsTheObjectKeepsItsSlotAndFollowsItsTint) {
    MakeSprite("Red.png", {-10, 0});
    auto node = MakeHosting();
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
    const int writes = node->MaterialWrites();
    Frame();
    EXPECT_EQ(node->MaterialWrites(), writes);
}

TEST_F(FGameObjectNodeTest, EqualMaterialSettingsAreNotWrittenAgainAndLayerMinusOneChangesNothing) {
    auto node = MakeHosting();
    node->SetMaterialMisc(3005, engine::Color::White(), engine::Color::Black(), 31);
    const int writes = node->MaterialWrites();
    node->SetMaterialMisc(3005, engine::Color::White(), engine::Color::Black(), 31);
    EXPECT_EQ(node->MaterialWrites(), writes);
    node->SetCameraLayer(-1);
    EXPECT_EQ(node->GameObj()->Layer(), 31);
    EXPECT_EQ(mMaterial->RenderQueueValue(), 3005);
}

TEST_F(FGameObjectNodeTest, ANullObjectIsRefusedAndTheNodeStaysEmpty) {
    auto node = Make<FGameObjectNode>("empty");
    node->SetGameObject(nullptr);
    EXPECT_EQ(node->GameObj(), nullptr);
    node->SetGameObjectFromTemplate("Templates/Missing");
    EXPECT_EQ(node->GameObj(), nullptr);
}

}  // namespace
}  // namespace ui2d_tests
