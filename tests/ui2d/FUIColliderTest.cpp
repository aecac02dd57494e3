/*
 * Checks where a collider's hit area lies, when the end of a touch counts as a release or a
 * cancel, and how containers, listeners and docking change its answers. The geometry tests place a
 * collider, step a frame and ask ContainsPoint in stage coordinates. Others hand a touch built by
 * At straight to a handler, without the touch manager, or use Tap where the choice between
 * colliders or the order of handlers matters.
 */
#include <gtest/gtest.h>

#include "ui2d/FDimNode.h"
#include "ui2d/TouchFixture.h"

using engine::Make;
using engine::Vector2;
using ui2d::FTouch;
using ui2d::FUICollider;
using ui2d::TouchPhase;
using ui2d_tests::TouchLog;

namespace {

class FUIColliderTest : public ui2d_tests::TouchFixture {
protected:
    void TearDown() override {
        mLog = nullptr;
        TouchFixture::TearDown();
    }
    FTouch At(Vector2 point, TouchPhase phase = TouchPhase::Began) {
        FTouch touch;
        touch.Position = point;
        touch.Phase = phase;
        return touch;
    }
    // Made anew with each test's fixture, but it hears nothing until a test calls Listen on a
    // collider.
    engine::Ref<TouchLog> mLog = Make<TouchLog>();
};

TEST_F(FUIColliderTest, TheRectangleHoldsItsLowerEdgesAndNotItsUpperOnes) {
    auto collider = ColliderOnStage("Box", {0, 0}, {10.9f, 10.9f});
    // The fraction of the size is dropped, not rounded: 10.9 becomes 10, and the centred anchor
    // puts the rectangle from -5 to 5.
    EXPECT_EQ(collider->ColliderRect(), (engine::Rect{-5, -5, 10, 10}));
    StepInterface();
    struct Case {
        Vector2 point;
        bool hit;
    };
    // The ranges are half open: -5 is inside and 5 is not. Two colliders that meet at an edge
    // therefore never both contain a point on it.
    const Case cases[] = {{{-5, -5}, true}, {{0, 0}, true},  {{4.99f, 4.99f}, true},
                          {{5, 0}, false},  {{0, 5}, false}, {{-5.01f, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(collider->ContainsPoint(c.point, nullptr), c.hit) << c.point.x << ", " << c.point.y;

    auto empty = ColliderOnStage("Empty", {100, 100}, {0, 0});
    StepInterface();
    // With no width there is no point at or above the lower edge and still below the upper one, so
    // even its own position is a miss.
    EXPECT_FALSE(empty->ContainsPoint({100, 100}, nullptr));
}

TEST_F(FUIColliderTest, TheAnchorAndTheParentsTransformPlaceTheRectangle) {
    auto parent = NodeOnStage("Parent");
    parent->SetPosition({100, 0});
    parent->SetScale(2);
    auto collider = ColliderOnStage("Box", {10, 0}, {20, 10}, parent.Get());
    // Puts the collider's position at its lower left corner. With the centred anchor the rectangle
    // would start at (-10, -5).
    collider->SetAnchor({0, 0});
    EXPECT_EQ(collider->ColliderRect(), (engine::Rect{0, 0, 20, 10}));
    StepInterface();
    // Stage x = 100 + 2 * (10 + local x): the rectangle spans stage x 120 to 160 and y 0 to 20.
    EXPECT_TRUE(collider->ContainsPoint({121, 19}, nullptr));
    // Going back to local x, 161 gives (161 - 100) / 2 - 10 = 20.5, just past the width of 20, and
    // 119 gives -0.5, just before the start.
    EXPECT_FALSE(collider->ContainsPoint({161, 5}, nullptr));
    EXPECT_FALSE(collider->ContainsPoint({119, 5}, nullptr));
}

TEST_F(FUIColliderTest, ACircleReachesBeyondTheShortSides) {
    auto collider = ColliderOnStage("Round", {0, 0}, {100, 40});
    // The radius is half of the longer side, 50, so the circle reaches 30 points above and below
    // the 40-point-high rectangle.
    collider->CircularCollision = true;
    StepInterface();
    EXPECT_TRUE(collider->ContainsPoint({0, 49.9f}, nullptr));
    // This point is exactly 50 from the centre, and the rim counts as inside, unlike the upper
    // edges of a rectangle. (40, 40) is about 56.6 away.
    EXPECT_TRUE(collider->ContainsPoint({30, 40}, nullptr));
    EXPECT_FALSE(collider->ContainsPoint({0, 50.1f}, nullptr));
    EXPECT_FALSE(collider->ContainsPoint({40, 40}, nullptr));
}

TEST_F(FUIColliderTest, AnEndCloserThanTheReleaseDistanceReleases) {
    auto collider = ColliderOnStage("Box", {0, 0}, {100, 100});
    StepInterface();
    mLog->Listen(*collider);
    collider->HandleSingleTouchEnded(At({5000, 0}, TouchPhase::Ended));
    EXPECT_EQ(mLog->Joined(), "release") << "without a distance every end releases";

    mLog->events.clear();
    collider->SetReleaseActivationDistance(40);
    // The right edge is at 50. An end 39.9 points beyond it still releases, and one at exactly 40
    // cancels.
    collider->HandleSingleTouchEnded(At({50 + 39.9f, 0}, TouchPhase::Ended));
    collider->HandleSingleTouchEnded(At({50 + 40, 0}, TouchPhase::Ended));
    // Also diagonally: 30 and 30 beyond a corner is 42 away.
    collider->HandleSingleTouchEnded(At({80, 80}, TouchPhase::Ended));
    EXPECT_EQ(mLog->Joined(), "release, cancel, cancel");
}

TEST_F(FUIColliderTest, AColliderInAContainerAnswersOnlyThroughIt) {
    auto container = ColliderOnStage("View", {0, 0}, {300, 300});
    auto item = ColliderOnStage("Item", {0, 0}, {50, 50});
    item->SetParentContainerCollider(container.Get());
    StepInterface();
    EXPECT_FALSE(item->HandleSingleTouchBegan(At({0, 0}), nullptr));
    // The second argument says through whom the touch comes. The point is inside the item, yet the
    // item itself is refused and only its container gets a yes.
    EXPECT_FALSE(item->CanHandleTouch(At({0, 0}), item.Get()));
    EXPECT_TRUE(item->CanHandleTouch(At({0, 0}), container.Get()));

    // A link that would close a cycle of containers is refused and the old one stays.
    container->SetParentContainerCollider(item.Get());
    // The item already points to the container, so this link would make a loop of two, and the
    // self-link below a loop of one. A walk up the containers would never end in either.
    EXPECT_EQ(container->GetParentContainerCollider(), nullptr);
    item->SetParentContainerCollider(item.Get());
    EXPECT_EQ(item->GetParentContainerCollider(), container.Get());
}

TEST_F(FUIColliderTest, AColliderWithoutListenersStillSwallowsTheTouch) {
    auto below = ColliderOnStage("Below", {0, 0}, {100, 100});
    // It has the same area as below but no log. It takes the touch all the same, so whether a
    // touch is swallowed does not depend on subscribers.
    auto above = ColliderOnStage("Above", {0, 0}, {100, 100});
    mLog->Listen(*below);
    StepInterface();
    Tap({0, 0});
    EXPECT_EQ(mLog->Joined(), "");
    above->Enabled = false;
    Tap({0, 0});
    EXPECT_EQ(mLog->Joined(), "press, release");
}

/// Notes the order in which two handlers of one signal are called.
class OrderProbe final : public engine::Object {
public:
    std::string calls;
    void First(FUICollider*, FTouch) { calls += "1"; }
    void Second(FUICollider*, FTouch) { calls += "2"; }
};

TEST_F(FUIColliderTest, AHandlerSubscribedAgainIsCalledOnceAndLast) {
    auto collider = ColliderOnStage("Box", {0, 0}, {100, 100});
    auto probe = Make<OrderProbe>();
    collider->AddSignalPress(probe.Get(), &OrderProbe::First);
    collider->AddSignalPress(probe.Get(), &OrderProbe::Second);
    // The second subscription takes First out of its old place and appends it, so the order is now
    // Second, First.
    collider->AddSignalPress(probe.Get(), &OrderProbe::First);
    StepInterface();
    Tap({0, 0});
    EXPECT_EQ(probe->calls, "21");
    collider->RemoveSignalPress(probe.Get(), &OrderProbe::Second);
    Tap({0, 0});
    // The text is not cleared between the taps: 21 is from the first one, and the last 1 comes
    // from First alone, now that Second is removed.
    EXPECT_EQ(probe->calls, "211");
}

TEST_F(FUIColliderTest, DockedTheRectangleTakesTheDockedExtents) {
    auto owner = NodeOnStage<ui2d::FDimNode>("Owner");
    // The last two numbers move the owner 100 points to the right of the centre, so it spans x
    // from 40 to 160 and y from -20 to 20 on the stage.
    owner->DockInside(&Stage(), ui2d::InnerDock::Center, 120, 40, 100, 0);
    auto collider = Make<FUICollider>("Fill");
    owner->AddChild(collider.Get());
    collider->ExpandToFill(owner.Get());
    StepInterface();
    // The rectangle is in the collider's own coordinates, so the shift of 100 does not show in it.
    // The collider was given no size; 120 by 40 comes from the owner.
    EXPECT_EQ(collider->ColliderRect(), (engine::Rect{-60, -20, 120, 40}));
    EXPECT_TRUE(collider->ContainsPoint({41, 19}, nullptr));
    EXPECT_FALSE(collider->ContainsPoint({39, 0}, nullptr));
    EXPECT_EQ(collider->Anchor(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
