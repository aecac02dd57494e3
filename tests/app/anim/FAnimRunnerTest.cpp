/*
 * Checks that playing an animation type on a node with a hosted object goes to a runner component
 * on that object, not to the node's own animation. The fixture installs the hook after the base
 * setup and clears it before the base teardown, so it does not stay set for later tests. The test
 * takes one node through no definition, a first definition and a second one, following the same
 * runner.
 */
#include "anim/runners/FAnimRunner.h"

#include <gtest/gtest.h>

#include "anim/actions/IHostedAnimations.h"
#include "app/anim/SpriteAnimFixture.h"
#include "ui2d/FGameObjectNode.h"

namespace {

class FAnimRunnerTest : public testing_support::SpriteAnimFixture {
protected:
    void SetUp() override {
        SpriteAnimFixture::SetUp();
        game::FAnimRunner::InstallHostedAnimations();
    }
    void TearDown() override {
        anim::IHostedAnimations::Install(nullptr);
        SpriteAnimFixture::TearDown();
    }
};

TEST_F(FAnimRunnerTest, AHostedObjectGetsARunnerOfTheNodesDefinitionWithTheLatestResponder) {
    game::FAnimDef* def = LoadDefs(R"(<Def Name="Hero"><S Type="Idle"><Anim SpriteSheet="idle"/></S></Def>
                                      <Def Name="Other"/>)");
    auto node = engine::Make<ui2d::FGameObjectNode>("model");
    auto model = engine::GameObject::Create("Model");
    node->SetGameObject(model.Get());
    testing_support::FTagLog first, second;

    EXPECT_EQ(node->PlayAnimType(0, 1.0f, false, &first), nullptr);
    EXPECT_EQ(model->GetComponent<game::FAnimRunner>(), nullptr) << "no definition, no runner";

    node->SetAnimDef(def);
    // The call returns null here as well, so the null result does not tell whether a runner was
    // made; the model has to be asked.
    EXPECT_EQ(node->PlayAnimType(0, 1.0f, false, &first), nullptr);
    game::FAnimRunner* runner = model->GetComponent<game::FAnimRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->AnimDef, def);
    EXPECT_EQ(runner->TagResponder(), &first);

    node->SetAnimDef(game::FAnimDefManager::GetAnimDef("Other"));
    node->PlayAnimType(0, 1.0f, false, &second);
    EXPECT_EQ(model->GetComponents<game::FAnimRunner>().size(), 1u);
    EXPECT_EQ(runner->AnimDef, def) << "an existing runner keeps its definition";
    EXPECT_EQ(runner->TagResponder(), &second);
    EXPECT_EQ(node->GetCurrentAnimTypeID(), -1) << "a runner plays no engine animation";
    EXPECT_EQ(runner->PlayAnim(0, 0, 1.0f, 1, true, -1.0f), nullptr);
}

}  // namespace
