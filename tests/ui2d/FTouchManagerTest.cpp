/*
 * Plays simulated fingers, mouse buttons and GUI events into the touch manager and checks which
 * collider hears of them. The fixture stacks a 100-point collider over a 200-point one at the
 * stage origin and puts a log on each, so the point (10, 10) lies in both and (80, 80) only in the
 * lower one. A test queues a phase with Down, Move, Rest or Up, hands it over with Deliver, and
 * then compares the joined log. Some tests call the manager directly, or switch static flags that
 * outlive a test and are put back in TearDown.
 */
#include <gtest/gtest.h>

#include "core/FConfigCore.h"
#include "ui2d/FLogLines.h"
#include "ui2d/TouchFixture.h"

using engine::Make;
using engine::Vector2;
using ui2d::FTouch;
using ui2d::FUICollider;
using ui2d::TouchPhase;
using ui2d_tests::TouchLog;

namespace {

class FTouchManagerTest : public ui2d_tests::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        mBelow = ColliderOnStage("Below", {0, 0}, {200, 200});
        // Added second, so it lies over mBelow and is offered a touch first. It covers -50 to 50
        // on both axes, mBelow -100 to 100.
        mAbove = ColliderOnStage("Above", {0, 0}, {100, 100});
        mBelowLog = Make<TouchLog>();
        mAboveLog = Make<TouchLog>();
        mBelowLog->Listen(*mBelow);
        mAboveLog->Listen(*mAbove);
        StepInterface();
    }
    void TearDown() override {
        // These flags are static, so a value changed by one test would reach the next. The values
        // set here are the ones the tests start from.
        core::FConfigCore::OldTouchManager = false;
        core::FConfigCore::EventBasedMouse = true;
        ui2d::FTouchManager::ShouldMouseEmulateTouch = false;
        mBelow = mAbove = nullptr;
        mBelowLog = mAboveLog = nullptr;
        TouchFixture::TearDown();
    }

    engine::Ref<FUICollider> mBelow, mAbove;
    engine::Ref<TouchLog> mBelowLog, mAboveLog;
};

TEST_F(FTouchManagerTest, TheFirstTakerHoldsTheFingerUntilItLifts) {
    Down({10, 10});
    Deliver();
    EXPECT_EQ(Touches().TheSingleTouchable(), mAbove.Get());
    // Moving off the taker, or resting, still reaches it every frame; the collider below hears nothing.
    Move({150, 150});
    Deliver();
    Rest({150, 150});
    Deliver();
    // The finger lifts outside both colliders, whose edges are at 50 and 100. The release still
    // goes to the holder, because the point is not tested again once a collider has taken the
    // finger.
    Up({150, 150});
    Deliver();
    // The second move comes from Rest: a resting finger is logged as a move too.
    EXPECT_EQ(mAboveLog->Joined(), "press, move, move, release");
    EXPECT_EQ(mBelowLog->Joined(), "");
    EXPECT_EQ(Touches().TheSingleTouchable(), nullptr);
}

TEST_F(FTouchManagerTest, ADisabledOrMissedReceiverPassesTheTouchOn) {
    mAbove->Enabled = false;
    Tap({10, 10});
    // This point misses mAbove, whose edge is at 50, so the second tap covers a receiver that is
    // missed, the first one a receiver that is disabled.
    Tap({80, 80});
    EXPECT_EQ(mAboveLog->Joined(), "");
    EXPECT_EQ(mBelowLog->Joined(), "press, release, press, release");
}

TEST_F(FTouchManagerTest, HiddenCollidersStillTakeTouches) {
    // Only Enabled keeps a collider out of the search for a receiver; being invisible does not.
    mAbove->SetVisible(false);
    Tap({10, 10});
    EXPECT_EQ(mAboveLog->Joined(), "press, release");
}

TEST_F(FTouchManagerTest, OtherFingersReachOnlyAHolderThatWantsThem) {
    // The true makes the collider accept further fingers while it holds one, which mAbove does not
    // do at the end of this test.
    auto greedy = Make<FUICollider>("Greedy", true);
    greedy->SetSize(50, 50);
    // It spans x from -325 to -275, clear of both fixture colliders, so no point used here is
    // shared with them.
    greedy->SetPosition({-300, 0});
    Stage().AddChild(greedy.Get());
    auto greedyLog = Make<TouchLog>();
    greedyLog->Listen(*greedy);
    StepInterface();

    // No holder: the second finger is dropped.
    Down({-300, 0}, 1);
    Deliver();
    Up({-300, 0}, 1);
    Deliver();
    EXPECT_EQ(greedyLog->Joined(), "");

    Down({-300, 0});
    Deliver();
    // Finger 1 lands on mAbove, yet it is reported to the holder of finger 0 as an extra touch.
    Down({10, 10}, 1);
    Deliver();
    Up({-300, 0});
    Deliver();
    // Finger 1 stays an additional touch after finger 0 lifted, and never takes the collider it lands on.
    Move({12, 12}, 1);
    Deliver();
    Up({12, 12}, 1);
    Deliver();
    // There is one extra entry only: the move and the end of finger 1 come after finger 0 has
    // lifted, when no holder is left to hear them.
    EXPECT_EQ(greedyLog->Joined(), "press, extra Began, release");
    EXPECT_EQ(mAboveLog->Joined(), "");

    // A holder that does not want them never hears of them.
    Down({10, 10});
    Deliver();
    Down({-300, 0}, 1);
    Deliver();
    EXPECT_EQ(mAboveLog->Joined(), "press");
    // Still the three entries from above, although finger 1 has just gone down right on this
    // collider.
    EXPECT_EQ(greedyLog->events.size(), 3u);
}

TEST_F(FTouchManagerTest, ABeganNobodyTakesLeavesTheHolderInPlace) {
    Down({10, 10});
    Deliver();
    FTouch began;
    // Outside both colliders, so there is nobody to take it. The manager must then return and keep
    // the current holder instead of clearing it.
    began.Position = {500, 300};
    EXPECT_EQ(Touches().ProcessSingleTouch(began, nullptr, nullptr, true), mAbove.Get());
    EXPECT_EQ(Touches().TheSingleTouchable(), mAbove.Get());
}

/// Counts the ends the manager reports.
class EndCounter final : public engine::Object {
public:
    int ends = 0;
    void Ended(FTouch) { ++ends; }
};

TEST_F(FTouchManagerTest, AnEndThatIgnoresTheHolderClearsItSilently) {
    auto counter = Make<EndCounter>();
    Touches().AddSingleTouchEndedAction(counter.Get(), &EndCounter::Ended);
    // Subscribed twice on purpose: the last check shows that the same target and method count as
    // one subscription.
    Touches().AddSingleTouchEndedAction(counter.Get(), &EndCounter::Ended);
    Down({10, 10});
    Deliver();
    FTouch end;
    end.Phase = TouchPhase::Ended;
    // The holder itself is passed as the collider to leave out. It loses the finger without a
    // release in its log, and the ended action is not run.
    Touches().ProcessSingleTouch(end, mAbove.Get(), nullptr, true);
    EXPECT_EQ(Touches().TheSingleTouchable(), nullptr);
    EXPECT_EQ(mAboveLog->Joined(), "press");
    EXPECT_EQ(counter->ends, 0);

    // An ordinary tap shows that the manager still takes touches after the silent end and that the
    // action is still subscribed.
    Tap({10, 10});
    EXPECT_EQ(counter->ends, 1) << "added twice, called once";
}

/// Registers or unregisters another collider while it is pressed, as a button that builds a page does.
class Registrar final : public engine::Object {
public:
    // Not owned: the test has to keep the collider alive for as long as the press signal can reach
    // this object.
    FUICollider* other = nullptr;
    std::vector<bool> steps;  // true registers, false unregisters
    void Press(FUICollider*, FTouch) {
        // This runs inside the press signal, while the manager is still dispatching, so the
        // requests must wait until the dispatch is over before they change the list.
        for (bool add : steps) {
            if (add)
                ui2d::Tessera::TouchManager()->AddSingleTouchTarget(other);
            else
                ui2d::Tessera::TouchManager()->RemoveSingleTouchTarget(other);
        }
    }
};

TEST_F(FTouchManagerTest, RegistrationsMadeDuringADispatchApplyAfterIt) {
    struct Case {
        std::vector<bool> steps;
        bool registeredBefore;
        int expectedCount;
    };
    // The steps are applied in order: add then remove leaves an unregistered collider out (0),
    // remove then add keeps a registered one (1), and two adds still give one entry, not two.
    const Case cases[] = {{{true, false}, false, 0}, {{false, true}, true, 1}, {{true, true}, false, 1}};
    for (const Case& c : cases) {
        // Never put on a stage, so nothing but the explicit calls can register it.
        auto other = Make<FUICollider>("Other");
        if (c.registeredBefore) Touches().AddSingleTouchTarget(other.Get());
        auto registrar = Make<Registrar>();
        registrar->other = other.Get();
        registrar->steps = c.steps;
        mAbove->AddSignalPress(registrar.Get(), &Registrar::Press);
        Tap({10, 10});
        const auto& list = Touches().RegisteredTouchables();
        EXPECT_EQ(std::count(list.begin(), list.end(), other.Get()), c.expectedCount);
        // The manager and mAbove outlive this row, while other and registrar do not. Both links
        // are taken back before the next row taps.
        Touches().RemoveSingleTouchTarget(other.Get());
        mAbove->RemoveSignalPress(registrar.Get(), &Registrar::Press);
    }
}

TEST_F(FTouchManagerTest, CollidersRegisterWhileOnAStage) {
    // Bound once as a reference to the manager's own list, so the second count sees the change
    // made by Unparent.
    const auto& list = Touches().RegisteredTouchables();
    EXPECT_EQ(std::count(list.begin(), list.end(), mAbove.Get()), 1);
    mAbove->Unparent();
    EXPECT_EQ(std::count(list.begin(), list.end(), mAbove.Get()), 0);
}

TEST_F(FTouchManagerTest, ByPriorityTheRegisteredListDecides) {
    core::FConfigCore::OldTouchManager = true;
    Touches().OnGetPriorityList = nullptr;
    // The higher number goes first: 5 beats 2, so mBelow takes the tap although mAbove lies over
    // it.
    mBelow->SetTouchPriority(5);
    mAbove->SetTouchPriority(2);
    // Called after each change of priorities and before the tap, so that the registered list is in
    // the new order when the touch arrives.
    Touches().HandleDepthChange();
    Tap({10, 10});
    EXPECT_EQ(mBelowLog->Joined(), "press, release");

    // Without an explicit priority a collider stands at its depth: the one drawn later comes first.
    mBelow->SetTouchPriority(-1);
    mAbove->SetTouchPriority(-1);
    Touches().HandleDepthChange();
    Tap({10, 10});
    EXPECT_EQ(mAboveLog->Joined(), "press, release");

    // In the normal mode only the callback's order counts.
    core::FConfigCore::OldTouchManager = false;
    Touches().OnGetPriorityList = [this](ui2d::FTouchManager::ReceiverList& list) {
        // The callback replaces the whole list. The null entry has to be skipped, and mBelow,
        // placed before mAbove, takes the tap against the drawing order and the equal priorities.
        list = {nullptr, mBelow.Get(), mAbove.Get()};
    };
    Tap({10, 10});
    EXPECT_EQ(mBelowLog->Joined(), "press, release, press, release");
}

TEST_F(FTouchManagerTest, MouseTouchesAreMadeOnlyWhileEmulationIsOn) {
    EXPECT_FALSE(ui2d::FTouchManager::ShouldMouseEmulateTouch) << "the engine presents the mouse as a finger";
    EXPECT_TRUE(Platform().multiTouch);
    // GUI events count y downward from the top: (677, 365) is the stage point (10, 10) on this screen.
    const engine::PointerEvent press{engine::PointerEvent::Type::Press, 0, {677, 365}};
    const engine::PointerEvent release{engine::PointerEvent::Type::Release, 0, {677, 365}};
    for (int frame = 0; frame < 3; ++frame) {
        // The same pair is offered in three frames, and with emulation off it must neither pile up
        // in the queue nor reach a collider.
        Platform().pointerEvents = {press, release};
        StepInterface();
    }
    EXPECT_EQ(Touches().PendingTouchCount(), 0u);
    EXPECT_EQ(mAboveLog->Joined(), "");

    ui2d::FTouchManager::ShouldMouseEmulateTouch = true;
    Platform().pointerEvents = {{engine::PointerEvent::Type::EnterWindow, -1, {}}, press, release};
    StepInterface();
    // Without this the later steps would see the same press again, and the check of the queued one
    // would prove nothing.
    Platform().pointerEvents.clear();
    EXPECT_EQ(mAboveLog->Joined(), "press, release");
    ASSERT_FALSE(mAboveLog->positions.empty());
    EXPECT_NEAR(mAboveLog->positions[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(mAboveLog->positions[0].y, 10.0f, 1e-3f);

    // Queued before emulation was turned off, a press is dropped rather than delivered once it is on again.
    Touches().ProcessEvent(press);
    // The press is already queued when the flag drops. The step with emulation off has to discard
    // it, or the step after would add another press to the log.
    ui2d::FTouchManager::ShouldMouseEmulateTouch = false;
    StepInterface();
    ui2d::FTouchManager::ShouldMouseEmulateTouch = true;
    StepInterface();
    EXPECT_EQ(mAboveLog->Joined(), "press, release");
}

TEST_F(FTouchManagerTest, PolledMouseGivesTheLowestButtonBeganThenMoved) {
    ui2d::FTouchManager::ShouldMouseEmulateTouch = true;
    core::FConfigCore::EventBasedMouse = false;
    // The platform reports the mouse in screen coordinates, so the stage point is converted first.
    Platform().mouse = ui2d::Tessera::GlobalPosToScreen({10, 10});
    // Buttons 1 and 2 go down together while button 0 stays up, so button 1 is the lowest one
    // pressed.
    Platform().mouseDown = {false, true, true};
    Platform().mouseHeld = {false, true, true};
    StepInterface();
    Platform().mouseDown = {};
    Platform().mouseHeld = {};
    Platform().mouseUp = {false, true, false};
    StepInterface();
    Platform().mouseUp = {};
    // Two buttons were down, yet there is a single press and a single release: one button stands
    // for the finger.
    EXPECT_EQ(mAboveLog->Joined(), "press, move, release");
}

TEST_F(FTouchManagerTest, IsColliderTouchableFindsTheFirstSolidColliderUnderThePoint) {
    StepInterface();  // a frame without a touch-began leaves its candidates in place
    // Both colliders contain (10, 10), but only the one on top counts as touchable there. At (80,
    // 80) mAbove is missed and mBelow becomes the first.
    EXPECT_TRUE(Touches().IsColliderTouchable(mAbove.Get(), {10, 10}));
    EXPECT_FALSE(Touches().IsColliderTouchable(mBelow.Get(), {10, 10}));
    EXPECT_TRUE(Touches().IsColliderTouchable(mBelow.Get(), {80, 80}));
    // A collider that passes touches through does not end the search, so mBelow is now the first
    // solid one at (10, 10).
    mAbove->PassThrough = true;
    EXPECT_TRUE(Touches().IsColliderTouchable(mBelow.Get(), {10, 10}));
    mBelow->Enabled = false;
    EXPECT_FALSE(Touches().IsColliderTouchable(mBelow.Get(), {80, 80}));
    EXPECT_FALSE(Touches().IsColliderTouchable(nullptr, {10, 10}));
}

TEST(FTouchText, ToStringNamesEveryField) {
    FTouch touch;
    touch.FingerId = 1;
    touch.Phase = TouchPhase::Stationary;
    touch.Position = {1.25f, -2};
    touch.RawPosition = {600, 300.06f};
    touch.TapCount = 2;
    // Coordinates are printed with one decimal. 1.25 is exact in binary, and the tie goes to the
    // even digit, 1.2, while 300.06 becomes 300.1. Button is not set above and shows its default,
    // -1.
    EXPECT_EQ(touch.ToString(),
              "finger=1, Button=-1, phase=Stationary, Position=(1.2, -2.0), RawPos=(600.0, 300.1), TC=2");
}

}  // namespace
