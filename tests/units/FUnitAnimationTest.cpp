/*
 * Checks a unit's extra animation layers and the tags an animation can fire at it. The tags are
 * built by hand and passed to FireTag, so no animation has to play; the effect is then read from
 * the unit, its recorder or the log. The tests share one actor, which the fixture puts on the map
 * before Load.
 */
#include <gtest/gtest.h>

#include "anim/defs/FAnimTagKinds.h"
#include "anim/sprites/FAnimationController.h"
#include "core/FCoreUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/UnitsFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

class FUnitAnimationTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        Prototypes = R"(
            <ProtoUnit Name="Actor" Prefab="Unit" Visual="Unit" AI="Recorder" Health="4">
                <Tag Name="Attackable"/></ProtoUnit>)";
        // Added to the map directly, with an empty property list, so a test only has to call Load.
        map.Units.push_back({"Unit", "Actor", "Actor", {6, 3}, {}});
    }
    // Looks the actor up anew at each call and gives null once the unit is gone.
    FUnit* Actor() { return UnitNamed("Actor"); }
};

TEST_F(FUnitAnimationTest, LayersShareTheirNameAndAreRemovedTogether) {
    ASSERT_NE(Load(), nullptr);
    FUnit* actor = Actor();
    ASSERT_NE(actor, nullptr);
    game::FAnimationController* first = actor->AddAnimationLayer("Unit", "Idle", true, {0, 0.5f}, 2, true);
    game::FAnimationController* second = actor->AddAnimationLayer("Unit", "Idle", false, {0, 0}, 1, true);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The first layer has order 2 and the second order 1, so adding the second doesn't displace
    // the first from the front.
    EXPECT_EQ(actor->GO()->Child(0), first->GO()) << "the topmost layer comes first";
    EXPECT_EQ(first->GO()->LocalPosition(), engine::Vector3(0, 0.5f, 0));
    EXPECT_TRUE(actor->HasAnimationLayer("Unit", "Idle"));
    EXPECT_TRUE(actor->HasAnimationLayer("Unit", "Id")) << "the test is by prefix";
    // An unknown definition gives null and adds no layer.
    EXPECT_EQ(actor->AddAnimationLayer("NoSuchDef", "Idle", false, {0, 0}, 1, true), nullptr);

    // One call removes both layers, as they have the same definition and animation name.
    actor->RemoveAnimationLayer("Unit", "Idle");
    EXPECT_EQ(actor->AnimLayerCount(), 0u);
    EXPECT_FALSE(actor->HasAnimationLayer("Unit", "Idle"));
}

TEST_F(FUnitAnimationTest, TagsSendMessagesSetLifeAndRemoveTheUnit) {
    ASSERT_NE(Load(), nullptr);
    FUnit* actor = Actor();
    ASSERT_NE(actor, nullptr);
    game::FAnimTagProcessMessage message;
    message.Name = "Wave";
    message.Data = "hi";
    actor->FireTag(message, 0);
    // An assertion rather than an expectation, because back() below must not be called on an empty
    // list.
    ASSERT_EQ(testing_support::UnitsFixture::Recorder(actor)->Count("Wave"), 1);
    EXPECT_EQ(Recorder(actor)->heard.back().data, "hi");
    EXPECT_EQ(Recorder(actor)->heard.back().sender, actor->ID);

    game::FAnimTagSetAlive alive;
    alive.Alive = false;
    actor->FireTag(alive, 0);
    EXPECT_FALSE(actor->Alive());
    // The removal shows after a step. From here on the actor is looked up by name and the old
    // pointer is left alone.
    actor->FireTag(game::FAnimTagRemoveUnit(), 0);
    StepFrames(1);
    EXPECT_EQ(UnitNamed("Actor"), nullptr);
}

TEST_F(FUnitAnimationTest, ANamedOperationRunsAndAnUnknownOneIsReportedAndChangesNothing) {
    ASSERT_NE(Load(), nullptr);
    FUnit* actor = Actor();
    ASSERT_NE(actor, nullptr);
    game::FAnimTagCallMethod hide;
    hide.Name = "Hide";
    actor->FireTag(hide, 0);
    EXPECT_FALSE(actor->Visible());

    game::FAnimTagCallMethod unknown;
    unknown.Name = "Explode";
    std::vector<std::string> warnings;
    // The handler is global and writes to a local list, so it must be taken out before the test
    // ends. That happens ahead of the assertions, since a failing ASSERT returns at once.
    core::FCoreUtil::LogWarningHandler = [&warnings](std::string_view text) { warnings.emplace_back(text); };
    actor->FireTag(unknown, 0);
    core::FCoreUtil::LogWarningHandler = nullptr;
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings[0].starts_with("Assertion failed: Could not find method 'Explode'")) << warnings[0];
    // Still hidden from the first tag, with full health: the unknown name had no effect.
    EXPECT_FALSE(actor->Visible());
    EXPECT_EQ(actor->HP(), 4);
}

TEST_F(FUnitAnimationTest, APatrolIndexOutsideThePointsDoesNothing) {
    ASSERT_NE(Load(), nullptr);
    FUnit* actor = Actor();
    ASSERT_NE(actor, nullptr);
    game::FAnimTagMoveToPatrolPoint patrol;
    // The actor was placed without patrol points, so index 3 refers to none.
    patrol.Index = 3;
    actor->FireTag(patrol, 0);
    EXPECT_TRUE(actor->Obstructs());
}

}  // namespace
