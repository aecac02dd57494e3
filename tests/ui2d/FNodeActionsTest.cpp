/*
 * Checks how nodes drive their action lists, pass animation requests to children, take a docked
 * size and are tweened by property name. A counting list stands in for the real one through
 * FNode's list maker, so a test can see whether a stepped frame advanced the node's actions. The
 * fixture installs that maker before each test, and the stage decides whether a node is registered
 * for updates.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenEngine.h"
#include "support/TesseraFixture.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FNodeTweens.h"

using engine::Make;
using ui2d::FNode;

namespace {

/// An action list that counts how often it is advanced; its actions are the addresses it is given.
class CountingActionList final : public ui2d::IEntityActionList {
public:
    // The list only stores and compares these pointers and never follows them, which is what lets
    // the tests use made-up addresses.
    std::vector<anim::FEntityAction*> actions;
    int updates = 0;
    // Set by a test to act as a list in the middle of its update, when removal by index is
    // refused.
    bool updating = false;

    bool AddAction(anim::FEntityAction* action) override {
        if (HasAction(action)) return false;
        actions.push_back(action);
        return true;
    }
    bool RemoveAction(anim::FEntityAction* action) override {
        std::erase(actions, action);
        return true;
    }
    bool RemoveActionAt(int index) override {
        if (updating) return false;
        actions.erase(actions.begin() + index);
        return true;
    }
    bool HasAction(anim::FEntityAction* action) const override {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }
    int Count() const override { return static_cast<int>(actions.size()); }
    void UpdateActions() override { ++updates; }
    void StopAllActions(bool) override { actions.clear(); }
    void StopTweenActionsOfProperty(std::string_view) override {}
};

// Gives a distinct address for each n, 16 for 1 and 32 for 2. Start from 1, since 0 would give a
// null pointer, and never dereference the result.
anim::FEntityAction* FakeAction(int n) {
    return reinterpret_cast<anim::FEntityAction*>(static_cast<std::uintptr_t>(n * 16));
}

class FNodeActionsTest : public testing_support::TesseraFixture {
protected:
    void SetUp() override {
        TesseraFixture::SetUp();
        // The maker is shared by all nodes, so it is installed again for every test. One test
        // below replaces it with an empty one.
        FNode::SetActionListMaker([](FNode&) { return std::make_unique<CountingActionList>(); });
    }
    // The cast is valid only for a node whose list came from the maker set above. A node without a
    // list would give a null reference here.
    static CountingActionList& List(FNode& node) { return *static_cast<CountingActionList*>(node.EntityActionList()); }
};

TEST_F(FNodeActionsTest, ActionsRunOnlyWhileTheNodeIsOnStageAndHasSome) {
    auto node = Make<FNode>("actor");
    // Adding an action off stage must be remembered without registering the node. Joining the
    // stage then has to notice that the list is not empty.
    node->AddAction(FakeAction(1));
    StepInterface();
    EXPECT_EQ(List(*node).updates, 0) << "off stage";

    Stage().AddChild(node.Get());
    StepInterface();
    EXPECT_EQ(List(*node).updates, 1) << "arriving registers it, and it advances that frame";

    node->RemoveAction(FakeAction(1));
    StepInterface();
    EXPECT_EQ(List(*node).updates, 1) << "the last removal unregisters it";

    node->AddAction(FakeAction(2));
    StepInterface();
    EXPECT_EQ(List(*node).updates, 2);

    node->Unparent();
    StepInterface();
    EXPECT_EQ(List(*node).updates, 2) << "leaving the stage unregisters it";
}

TEST_F(FNodeActionsTest, RemoveAllActionsSkipsRemovalsTheListDefers) {
    auto node = NodeOnStage("actor");
    for (int i = 1; i <= 3; ++i) node->AddAction(FakeAction(i));
    // RemoveActionAt now answers false and removes nothing. RemoveAllActions has to pass over each
    // refusal and still finish, leaving all three actions in place and the node registered for the
    // next frame.
    List(*node).updating = true;
    node->RemoveAllActions();
    EXPECT_EQ(List(*node).Count(), 3);
    StepInterface();
    EXPECT_EQ(List(*node).updates, 1) << "still registered while actions remain";
    List(*node).updating = false;
    node->RemoveAllActions();
    EXPECT_EQ(List(*node).Count(), 0);
}

TEST_F(FNodeActionsTest, WithoutAnActionListAnActionIsRefusedAloud) {
    // An empty maker leaves the node without a list, so AddAction has nowhere to store the action,
    // and HasAction must cope with the missing list.
    FNode::SetActionListMaker({});
    auto node = NodeOnStage("bare");
    node->AddAction(FakeAction(1));
    EXPECT_EQ(node->EntityActionList(), nullptr);
    EXPECT_FALSE(node->HasAction(FakeAction(1)));
}

TEST_F(FNodeActionsTest, AnimationRequestsAnswerTheLongestChild) {
    /// Plays every animation for a fixed length.
    class Player final : public FNode {
    public:
        explicit Player(float length) : mLength(length) {}
        float PlayAnim(std::string_view, bool) override { return mLength; }

    private:
        float mLength;
    };
    auto root = Make<FNode>();
    root->AddChild(Make<Player>(0.5f).Get());
    root->AddChild(Make<Player>(1.5f).Get());
    // The flag decides whether children are asked. Without it the root answers its own 0; with it
    // the root answers the larger of 0.5 and 1.5. A node with no children answers 0 either way.
    EXPECT_EQ(root->PlayAnim("Walk", false), 0.0f);
    EXPECT_EQ(root->PlayAnim("Walk", true), 1.5f);
    EXPECT_EQ(Make<FNode>()->PlayAnim("Walk", true), 0.0f);
}

TEST_F(FNodeActionsTest, AnimationTypesAnswerTheFirstOfTheLongestStates) {
    /// A fixed animation state.
    class State final : public anim::IAnimState {
    public:
        explicit State(float duration) : mDuration(duration) {}
        float Duration() const override { return mDuration; }
        float CurrentTime() const override { return 0; }
        float Speed() const override { return 1; }
        bool Enabled() const override { return true; }

    private:
        float mDuration;
    };
    /// Plays every animation type with its state.
    class Animated final : public FNode {
    public:
        explicit Animated(float duration) : mState(Make<State>(duration)) {}
        engine::Ref<anim::IAnimState> PlayAnimType(int, float, bool, anim::IAnimTagResponder*) override {
            return mState;
        }
        // Held by the node so that the test can compare the returned state by identity, as two of
        // the states have equal durations.
        engine::Ref<anim::IAnimState> mState;
    };
    auto root = Make<FNode>();
    // The 1.0 state comes first and the two 2.0 states tie. Taking simply the first child would
    // fail, and so would letting a later equal duration replace an earlier one.
    auto shortOne = Make<Animated>(1.0f), first = Make<Animated>(2.0f), second = Make<Animated>(2.0f);
    for (FNode* child :
         {static_cast<FNode*>(shortOne.Get()), static_cast<FNode*>(first.Get()), static_cast<FNode*>(second.Get())})
        root->AddChild(child);
    EXPECT_EQ(root->PlayAnimType(3, 1.0f, false, nullptr), nullptr);
    EXPECT_EQ(root->PlayAnimType(3, 1.0f, true, nullptr).Get(), first->mState.Get());
}

TEST_F(FNodeActionsTest, ASizedNodeTakesItsSizeFromDocking) {
    auto box = engine::Make<ui2d::FDimNode>("box");
    EXPECT_EQ(box->Width(), 0.0f);
    Stage().AddChild(box.Get());
    box->DockInside(&Stage(), ui2d::InnerDock::Center, 120, 40);
    EXPECT_EQ(box->Width(), 120.0f);
    EXPECT_EQ(box->Height(), 40.0f);
}

TEST_F(FNodeActionsTest, NodePropertiesTweenByName) {
    // The names have to be registered before a tween is asked for by name.
    ui2d::RegisterNodeTweenProperties();
    auto node = NodeOnStage("pressed");
    engine::TweenEngine::To(node.Get(), "ScaleY", 0.5f, 0.25f);
    engine::TweenEngine::To(node.Get(), "Color", engine::Color(1, 0, 0, 1), 0.25f);
    StepInterface(30);
    EXPECT_EQ(node->ScaleY(), 0.5f);
    // ScaleY must change alone, leaving the x scale at its starting 1.
    EXPECT_EQ(node->ScaleX(), 1.0f);
    EXPECT_EQ(node->Color(), engine::Color(1, 0, 0, 1));
}

TEST_F(FNodeActionsTest, DisposalKillsTheNodesTweens) {
    ui2d::RegisterNodeTweenProperties();
    auto node = NodeOnStage("fading");
    // Five seconds is far longer than the single step below, so the tween can only be gone because
    // the node was disposed.
    engine::TweenEngine::To(node.Get(), "Alpha", 0.0f, 5.0f);
    node->Dispose();
    StepInterface();
    EXPECT_FALSE(engine::TweenEngine::IsTweening(node.Get()));
}

}  // namespace
