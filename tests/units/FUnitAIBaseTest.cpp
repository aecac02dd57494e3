/*
 * Exercises a unit's queue of actions and its counted input switch. ScriptedAction stands in for
 * real work and writes its updates and stops into the fixture's journal, so a test can add
 * actions, call Update on the behaviour and compare the exact order of calls. The last tests watch
 * the input instead, where disables made through the unit and those made by a wait add up in one
 * count on the behaviour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/actions/FUnitActionWait.h"

namespace {

using engine::Make;
using engine::Ref;
using game::FUnit;
using game::FUnitActionBase;
using game::FUnitAIBase;

/// An action that ends after a set number of updates, with success or failure, and writes what happens to it
/// into a shared journal.
class ScriptedAction : public FUnitActionBase {
public:
    // With updatesToFinish at 0 the action is finished, or failed, before its first update. The
    // journal is kept by reference and must outlive the action.
    ScriptedAction(FUnit* owner, std::string name, std::vector<std::string>& journal, int updatesToFinish = 1,
                   bool succeeds = true)
        : FUnitActionBase(0, owner),
          mName(std::move(name)),
          mJournal(journal),
          mUpdatesLeft(updatesToFinish),
          mSucceeds(succeeds) {}

    void Update(float) override {
        mJournal.push_back(mName + ".update");
        // Stops at 0, since GetIsFinished tests for exactly 0 and a further update must not take
        // the counter past it.
        if (mUpdatesLeft > 0) --mUpdatesLeft;
    }
    void Stop() override { mJournal.push_back(mName + ".stop"); }
    bool GetIsFinished() const override { return mUpdatesLeft == 0; }
    // While updates are left, both this and GetIsFailed are false; afterwards exactly one of them
    // is true.
    bool GetIsSuccessful() const override { return GetIsFinished() && mSucceeds; }
    bool GetIsFailed() const override { return GetIsFinished() && !mSucceeds; }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
    int mUpdatesLeft;
    bool mSucceeds;
};

/// Another class, for the per-class cooldowns.
class OtherScriptedAction final : public ScriptedAction {
public:
    using ScriptedAction::ScriptedAction;
};

class FUnitAIBaseTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        unit = Make<FUnit>();
        // A kind without a class of its own gets the plain behaviour.
        unit->SetAI("NoSuchKind");
        ai = unit->AI();
    }
    void TearDown() override {
        ai = nullptr;
        unit = nullptr;
        EngineFixture::TearDown();
    }

    Ref<ScriptedAction> Scripted(std::string name, int updates = 1, bool succeeds = true) {
        return Make<ScriptedAction>(unit.Get(), std::move(name), journal, updates, succeeds);
    }

    Ref<FUnit> unit;
    Ref<FUnitAIBase> ai;
    std::vector<std::string> journal;
};

TEST_F(FUnitAIBaseTest, UnknownKindGetsThePlainBehaviourAndNoneGetsNoneAndStopsObstructing) {
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(unit->Obstructs());
    unit->SetAI("None");
    EXPECT_EQ(unit->AI(), nullptr);
    EXPECT_FALSE(unit->Obstructs());
}

TEST_F(FUnitAIBaseTest, ShortActionsCompleteInOneStepInQueueOrder) {
    ai->AddAction(Scripted("a"));
    ai->AddAction(Scripted("b"));
    ai->AddAction(Scripted("c", 2));
    ai->Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "c.update"}));
    // a and b need one update each and are gone; c has had one of its two and stays as the head.
    ASSERT_EQ(ai->Actions().size(), 1u);
    EXPECT_EQ(ai->GetCurrentAction(), ai->Actions()[0].Get());
}

TEST_F(FUnitAIBaseTest, AFailureStopsAndDiscardsEverythingQueued) {
    ai->AddAction(Scripted("head"));
    ai->AddAction(Scripted("second", 1, false));
    // third is never updated: the failure before it ends the step, and all it gets is a stop.
    ai->AddAction(Scripted("third", 5));
    ai->Update(0.1f);
    EXPECT_TRUE(ai->Actions().empty());
    // The finished head is still queued when the failure stops the queue, so it is stopped too.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"head.update", "second.update", "head.stop", "second.stop", "third.stop"}));
}

TEST_F(FUnitAIBaseTest, AnActionAppendedDuringTheStepWaitsForTheNextStep) {
    // Appender keeps a bare pointer, so this reference must hold the action until the queue has
    // it.
    auto late = Scripted("late");
    class Appender final : public ScriptedAction {
    public:
        Appender(FUnit* owner, std::vector<std::string>& journal, FUnitActionBase* toAppend)
            : ScriptedAction(owner, "appender", journal), mToAppend(toAppend) {}
        void Update(float dt) override {
            ScriptedAction::Update(dt);
            Owner()->AI()->AddAction(mToAppend);
        }

    private:
        FUnitActionBase* mToAppend;
    };
    ai->AddAction(Make<Appender>(unit.Get(), journal, late.Get()));
    ai->Update(0.1f);
    EXPECT_EQ(journal, std::vector<std::string>{"appender.update"});
    ASSERT_EQ(ai->Actions().size(), 1u);
    ai->Update(0.1f);
    EXPECT_TRUE(ai->Actions().empty());
}

TEST_F(FUnitAIBaseTest, AddingRefusesNullStrangersRepeatsAndClassesOnCooldown) {
    auto first = Scripted("first", 3);
    EXPECT_TRUE(ai->AddAction(first));
    // It is the same object that is refused, not its class: other tests queue several
    // ScriptedActions side by side.
    EXPECT_FALSE(ai->AddAction(first));
    EXPECT_FALSE(ai->AddAction(nullptr));

    auto stranger = Make<FUnit>();
    EXPECT_FALSE(ai->AddAction(Make<ScriptedAction>(stranger.Get(), "x", journal)));

    ai->StopActions();
    ai->PutActionOnCooldown(*first, 5.0f);
    EXPECT_FALSE(ai->AddAction(Scripted("same class")));
    // The cooldown matches the exact class, so a class derived from ScriptedAction is still let
    // in.
    EXPECT_TRUE(ai->AddAction(Make<OtherScriptedAction>(unit.Get(), "other class", journal)));
}

TEST_F(FUnitAIBaseTest, AnInterruptingActionStopsTheQueueAndStandsAlone) {
    ai->AddAction(Scripted("a", 3));
    ai->AddAction(Scripted("b", 3));
    ai->AddAction(Scripted("c", 3));
    auto urgent = Scripted("urgent");
    // Has to be set before AddAction, which acts on the flag at once: the journal shows three
    // stops with no Update called.
    urgent->DoesInterrupt = true;
    EXPECT_TRUE(ai->AddAction(urgent));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.stop", "b.stop", "c.stop"}));
    ASSERT_EQ(ai->Actions().size(), 1u);
    EXPECT_EQ(ai->Actions()[0].Get(), urgent.Get());
}

TEST_F(FUnitAIBaseTest, QueriesScanFromTheHeadAndAFailedHeadHidesTheRest) {
    // Zero updates and no success make this a failed action from the start, without a step. The
    // current action is then null although pending still waits behind it.
    ai->AddAction(Scripted("failed", 0, false));
    ai->AddAction(Scripted("pending", 3));
    EXPECT_EQ(ai->GetCurrentAction(), nullptr);
    ai->StopActions();
    EXPECT_EQ(ai->GetCurrentAction(), nullptr);
    EXPECT_EQ(ai->GetCurrentTargetID(), -1);
    EXPECT_EQ(ai->GetCurrentTargetTile(), math::FPoint2::invalid);
    EXPECT_FALSE(ai->GetHasActionOfType<game::FUnitActionWait>());
    ai->AddAction(Make<game::FUnitActionWait>(1, unit.Get(), 1.0f));
    EXPECT_TRUE(ai->GetHasActionOfType<game::FUnitActionWait>());
}

TEST_F(FUnitAIBaseTest, InputDisablesAreCountedAndASurplusEnableIsLost) {
    EXPECT_TRUE(unit->InputEnabled());
    unit->EnableInput(false);
    unit->EnableInput(false);
    unit->EnableInput(true);
    EXPECT_FALSE(unit->InputEnabled());
    unit->EnableInput(true);
    EXPECT_TRUE(unit->InputEnabled());
    // A surplus enable leaves the count at 0. Were it to fall to -1, the next disable would bring
    // it back to 0 and the input would stay on.
    unit->EnableInput(true);
    unit->EnableInput(false);
    EXPECT_FALSE(unit->InputEnabled());
}

TEST_F(FUnitAIBaseTest, AStoppedWaitGivesBackOnlyTheInputItTook) {
    // Another holder (a cutscene) has the input off.
    unit->EnableInput(false);
    ai->AddAction(Make<game::FUnitActionWait>(1, unit.Get(), 1.0f));
    ai->StopActions();
    EXPECT_EQ(ai->InputDisableCount(), 1) << "a wait that never started took nothing and gives nothing back";

    // Started directly and not queued, so that Start and Stop can be followed one by one: 1 + 1 =
    // 2, then back to 1. A second Stop that also gave back would reach 0 and undo the other
    // holder's disable.
    auto started = Make<game::FUnitActionWait>(2, unit.Get(), 1.0f);
    started->Start();
    EXPECT_EQ(ai->InputDisableCount(), 2);
    started->Stop();
    started->Stop();
    EXPECT_EQ(ai->InputDisableCount(), 1) << "a started wait gives its own disable back once";
}

}  // namespace
