#include "ui2d/FUIDragRotateNode.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ui2d/TouchFixture.h"

namespace ui2d {
namespace {

using engine::Vector2;
using engine::Vector3;

class FUIDragRotateNodeTest : public ui2d_tests::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        mNode = engine::Make<FUIDragRotateNode>("Turntable");
        Stage().AddChild(mNode.Get());
        mNode->DockInside(&Stage(), InnerDock::Center, 200, 200);
        mNode->Collider()->ExpandToFill(mNode.Get());
        mObject = engine::GameObject::Create("Hero");
        StepOne();
    }
    void TearDown() override {
        mNode = nullptr;
        mObject = nullptr;
        TouchFixture::TearDown();
    }
    void Drag(std::vector<Vector2> path) {
        Down(path.front());
        Deliver();
        for (std::size_t i = 1; i < path.size(); ++i) {
            Move(path[i]);
            Deliver();
        }
        Up(path.back());
        Deliver();
    }
    /// The object's forward axis after the turns.
    Vector3 Forward() const { return mObject->LocalRotation() * Vector3(0, 0, 1); }

    engine::Ref<FUIDragRotateNode> mNode;
    engine::Ref<engine::GameObject> mObject;
};

TEST_F(FUIDragRotateNodeTest, ASidewaysDragSpinsTheObjectAboutItsOwnUpAxis) {
    EXPECT_EQ(mNode->Collider()->Name, "ColliderTurntableCollider");
    EXPECT_FLOAT_EQ(mNode->Width(), 200);
    mNode->SetControlledGameObject(mObject.Get());
    mNode->SetControlledGameObject(nullptr);
    EXPECT_EQ(mNode->ControlledTransform(), mObject.Get());
    // Forty points to the right, and some up and down, which the default speed ignores.
    Drag({{0, 0}, {10, 20}, {30, -10}, {40, 0}});
    EXPECT_FALSE(mNode->TouchStarted());
    const engine::Quaternion expected = glm::angleAxis(glm::radians(-10.0f), Vector3(0, 1, 0));
    EXPECT_NEAR(glm::dot(mObject->LocalRotation(), expected), 1.0f, 1e-5f);
}

TEST_F(FUIDragRotateNodeTest, AVerticalSpeedTiltsAboutTheTurnedRightAxis) {
    mNode->SetControlledGameObject(mObject.Get());
    mNode->SetRotationSpeed({1, 1});
    Drag({{0, 0}, {-90, 0}});
    Drag({{0, 0}, {0, 90}});
    // After a quarter turn the forward axis lies along x; a tilt about the object's own right axis, which turned
    // with it, lifts that axis toward y. About the world's right axis it would have stayed along x.
    const Vector3 forward = Forward();
    EXPECT_NEAR(forward.x, 0, 1e-4f);
    EXPECT_NEAR(std::abs(forward.y), 1, 1e-4f);
}

TEST_F(FUIDragRotateNodeTest, WithoutAnObjectADragOnlyFollowsTheFinger) {
    Drag({{0, 0}, {50, 50}});
    EXPECT_EQ(mNode->ControlledTransform(), nullptr);
    EXPECT_FALSE(mNode->TouchStarted());
}

}  // namespace
}  // namespace ui2d
