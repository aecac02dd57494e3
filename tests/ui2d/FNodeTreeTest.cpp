/*
 * Checks how FNode keeps its tree of children, passes state down it and turns it into depths and
 * positions on the stage. The tests build small trees of nodes held in Refs, change them, and read
 * the result from the nodes, the stage or the captured log. Order, parents and flags are mostly
 * read straight after the call, while sorting, depths, disposal and the combined transform are
 * read after StepInterface or StepFrames has let a frame's work run. Several refused calls are
 * checked both by the line they log and by the tree they leave.
 */
#include <gtest/gtest.h>

#include "support/TesseraFixture.h"
#include "ui2d/FLogLines.h"

using engine::Make;
using engine::Ref;
using ui2d::FNode;

namespace {

class FNodeTreeTest : public testing_support::TesseraFixture {
protected:
    // Takes the direct children in child order, so one comparison checks both membership and
    // order.
    static std::vector<std::string> Names(const FNode& parent) {
        std::vector<std::string> names;
        for (const auto& child : parent.Children()) names.push_back(child->Name);
        return names;
    }
};

TEST_F(FNodeTreeTest, AddingTheLastChildAgainKeepsOrderAndStageDepthsButRenumbersItsRecycleId) {
    auto parent = NodeOnStage("parent");
    auto a = Make<FNode>("A");
    parent->AddChild(a.Get());
    // Settles the depth update caused by the first add. Without it the check after the second add
    // could not tell an old request from a new one.
    StepInterface();
    const int firstId = a->AutoRecycleID;
    ASSERT_FALSE(Stage().NeedsDepthUpdate());

    parent->AddChild(a.Get());
    EXPECT_EQ(Names(*parent), std::vector<std::string>{"A"});
    EXPECT_FALSE(Stage().NeedsDepthUpdate());
    // Adding the node again still counts as an arrival for recycling, so the id rises by exactly
    // one although nothing moved.
    EXPECT_EQ(a->AutoRecycleID, firstId + 1);
}

TEST_F(FNodeTreeTest, AddChildAtIndexMovesAChildBeforeTheOneAtThatIndex) {
    struct Case {
        int newIndex;
        std::vector<std::string> order;
    };
    // The index refers to the list as it stands before the move. In A, B, C index 2 means "before
    // C", so A lands between B and C. Both 3 and 99 give the end, so an index that is too large is
    // accepted. Each case builds a new tree, as a move would change the next case's starting
    // order.
    for (const Case& c :
         {Case{0, {"A", "B", "C"}}, Case{2, {"B", "A", "C"}}, Case{3, {"B", "C", "A"}}, Case{99, {"B", "C", "A"}}}) {
        auto parent = Make<FNode>("parent");
        auto a = Make<FNode>("A"), b = Make<FNode>("B"), cc = Make<FNode>("C");
        for (FNode* n : {a.Get(), b.Get(), cc.Get()}) parent->AddChild(n);
        parent->AddChildAtIndex(a.Get(), c.newIndex);
        EXPECT_EQ(Names(*parent), c.order) << c.newIndex;
    }
}

TEST_F(FNodeTreeTest, AddChildBeforeANonChildChangesNothing) {
    auto parent = Make<FNode>("parent");
    auto a = Make<FNode>("A"), stranger = Make<FNode>("X"), newcomer = Make<FNode>("N");
    parent->AddChild(a.Get());
    // The refusal shows in the return value, and the newcomer must not be left half added, so the
    // count stays 1.
    EXPECT_FALSE(parent->AddChildBefore(newcomer.Get(), stranger.Get()));
    EXPECT_EQ(parent->GetChildCount(), 1);
    EXPECT_TRUE(parent->AddChildBefore(newcomer.Get(), a.Get()));
    EXPECT_EQ(Names(*parent), (std::vector<std::string>{"N", "A"}));
}

TEST_F(FNodeTreeTest, ASecondParentIsRefusedAndTheNodeLeavesItsFirst) {
    FLogLines log;
    auto first = Make<FNode>("first"), second = Make<FNode>("second"), child = Make<FNode>("child");
    first->AddChild(child.Get());
    // Ends with the child in neither list: the old link is cut and the new one is not made. The
    // same call further down succeeds because the child is free by then.
    second->AddChild(child.Get());
    EXPECT_EQ(log.CountContaining("trying to give node 'child' a duplicate parent 'second', removing old one: "), 1u);
    EXPECT_FALSE(child->HasParent());
    EXPECT_EQ(first->GetChildCount() + second->GetChildCount(), 0);
    second->AddChild(child.Get());
    EXPECT_EQ(child->Parent(), second.Get());
}

TEST_F(FNodeTreeTest, RemovingFromTheWrongParentIsLoggedAndChangesNothing) {
    FLogLines log;
    auto parent = Make<FNode>("parent"), other = Make<FNode>("other"), child = Make<FNode>("child");
    parent->AddChild(child.Get());
    other->RemoveChild(child.Get());
    EXPECT_EQ(log.CountContaining("attempting to remove node 'child' from wrong parent 'other'"), 1u);
    EXPECT_EQ(child->Parent(), parent.Get());
}

TEST_F(FNodeTreeTest, ANodeIsNeverAddedBelowItself) {
    FLogLines log;
    auto root = Make<FNode>("root"), middle = Make<FNode>("middle"), leaf = Make<FNode>("leaf");
    root->AddChild(middle.Get());
    middle->AddChild(leaf.Get());
    // Tries three kinds of loop: an ancestor two levels up, the direct parent through the index
    // variant, and the node itself. Each must log once and leave root, middle and leaf as they
    // were. A loop that got through would make a walk down the tree endless.
    leaf->AddChild(root.Get());
    leaf->AddChildAtIndex(middle.Get(), 0);
    root->AddChild(root.Get());
    EXPECT_EQ(log.CountContaining("below itself"), 3u);
    EXPECT_EQ(leaf->GetChildCount(), 0);
    EXPECT_EQ(middle->Parent(), root.Get());
    EXPECT_EQ(root->GetRecursiveChildCount(), 2);
}

TEST_F(FNodeTreeTest, SettingANodeAsItsOwnParentIsAsserted) {
    FLogLines log;
    auto node = Make<FNode>("self");
    node->SetParent(node.Get());
    EXPECT_EQ(log.CountContaining("You should not try to set a node as a parent of itself."), 1u);
    EXPECT_FALSE(node->HasParent());
}

TEST_F(FNodeTreeTest, ASubtreeAddedToTheStageArrivesAndLeavesWithIt) {
    auto branch = Make<FNode>("branch"), leaf = Make<FNode>("leaf");
    branch->AddChild(leaf.Get());
    EXPECT_FALSE(leaf->OnStage());
    Stage().AddChild(branch.Get());
    EXPECT_TRUE(leaf->OnStage());
    EXPECT_EQ(leaf->Stage(), &Stage());
    // The leaf is never added or removed itself, yet it gains and loses its stage pointer together
    // with the branch above it.
    branch->Unparent();
    EXPECT_FALSE(leaf->OnStage());
    EXPECT_EQ(leaf->Stage(), nullptr);
}

TEST_F(FNodeTreeTest, RotationIsFoldedOnce) {
    auto node = Make<FNode>();
    // At most one turn is taken off: 725 - 360 = 365 is stored although it is still above 360.
    // Exactly 360 stays as given. Callers therefore cannot count on a result within one turn.
    for (auto [given, stored] : {std::pair{725.0f, 365.0f}, {-725.0f, -365.0f}, {360.0f, 360.0f}, {90.0f, 90.0f}}) {
        node->SetRotation(given);
        EXPECT_EQ(node->Rotation(), stored) << given;
    }
}

TEST_F(FNodeTreeTest, AlphaIsClampedAndOnlyAChangeMarksItDirty) {
    auto node = Make<FNode>();
    // A new node already has alpha 1, so 1.5 is clamped to the value it holds and marks nothing.
    // The comparison comes after the clamp: the later -3 becomes 0, equals the stored 0 and leaves
    // the flag clear.
    node->SetAlpha(1.5f);
    EXPECT_EQ(node->Alpha(), 1.0f);
    EXPECT_FALSE(node->AlphaIsDirty());
    node->SetAlpha(-0.2f);
    EXPECT_EQ(node->Alpha(), 0.0f);
    EXPECT_TRUE(node->AlphaIsDirty());
    node->SetAlphaIsDirty(false);
    node->SetAlpha(-3.0f);
    EXPECT_FALSE(node->AlphaIsDirty());
}

TEST_F(FNodeTreeTest, ATinyMoveSetsTheUserPositionButLeavesTheMatrixClean) {
    auto node = Make<FNode>();
    // The user flag records that a position was set at all, while the matrix is marked for a
    // difference above a small tolerance. 0.000001 falls below it and 1 above it.
    node->SetPosition({0.000001f, 0.0f});
    EXPECT_TRUE(node->UserPosition());
    EXPECT_FALSE(node->MatrixIsDirty());
    node->SetScale(1.0f);
    EXPECT_FALSE(node->MatrixIsDirty());
    node->SetPosition({1.0f, 0.0f});
    EXPECT_TRUE(node->MatrixIsDirty());
}

TEST_F(FNodeTreeTest, TransformsAndTintsCombineDownTheTreeOnRedraw) {
    auto parent = NodeOnStage("parent");
    auto child = Make<FNode>("child");
    parent->AddChild(child.Get());
    parent->SetPosition({100, 0});
    parent->SetScale(2.0f);
    parent->SetRotation(90.0f);  // clockwise on screen
    parent->SetAlpha(0.5f);
    parent->SetColor({1, 0.5f, 1, 1});
    child->SetPosition({10, 0});
    child->SetAlpha(0.5f);
    child->SetColor({0.5f, 1, 1, 0.5f});
    StepInterface();

    // The child's origin is (10, 0) in the parent. Scale 2 makes that (20, 0), the clockwise
    // quarter turn (0, -20), and the parent's position (100, -20).
    const engine::Vector2 global = child->LocalToStage({0, 0});
    EXPECT_NEAR(global.x, 100.0f, 1e-3f);
    EXPECT_NEAR(global.y, -20.0f, 1e-3f);
    const engine::Vector2 back = child->StageToLocal(global);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    // Alpha and tint are combined separately. The alphas give 0.5 x 0.5 = 0.25, while the tint's
    // own alpha channel gives 1 x 0.5 and takes nothing from SetAlpha.
    EXPECT_FLOAT_EQ(child->ConcatenatedAlpha(), 0.25f);
    EXPECT_EQ(child->ConcatenatedColor(), engine::Color(0.5f, 0.5f, 1, 0.5f));
}

TEST_F(FNodeTreeTest, AdditiveTintAddsUpTheAncestors) {
    auto parent = Make<FNode>(), child = Make<FNode>();
    parent->AddChild(child.Get());
    parent->SetAdditiveTintColor({0.25f, 0, 0, 0});
    child->SetAdditiveTintColor({0.25f, 0.5f, 0, 0});
    EXPECT_EQ(child->ConcatenatedAdditiveTintColor(), engine::Color(0.5f, 0.5f, 0, 0));
}

TEST_F(FNodeTreeTest, HidingMarksTheChangeOnlyWhenHiddenDirectly) {
    auto parent = Make<FNode>(), child = Make<FNode>();
    parent->AddChild(child.Get());
    parent->SetVisibleRecursive(false);
    EXPECT_FALSE(child->Visible());
    EXPECT_FALSE(child->ChangedToInvisible());
    // The child has to be visible again first, so that the direct hiding is a real change.
    child->SetVisible(true);
    child->SetVisible(false);
    EXPECT_TRUE(child->ChangedToInvisible());
}

TEST_F(FNodeTreeTest, SortingByZIsStableAndTellsTheStageOnlyOfARealChange) {
    auto parent = NodeOnStage("parent");
    std::vector<Ref<FNode>> kids;
    // 3a and 3b have equal z and are added with another node between them, so an unstable sort
    // could swap them.
    for (auto [name, z] : {std::pair{"3a", 3.0f}, {"1", 1.0f}, {"3b", 3.0f}, {"2", 2.0f}}) {
        kids.push_back(Make<FNode>(name));
        kids.back()->SetSortZ(z);
        parent->AddChild(kids.back().Get());
    }
    parent->SetShouldSortByZ(true);
    StepInterface();
    EXPECT_EQ(Names(*parent), (std::vector<std::string>{"1", "2", "3a", "3b"}));
    StepFrames(1);
    EXPECT_FALSE(Stage().NeedsDepthUpdate());
    // The vector keeps the order of creation, so this is still the node "1". Its new z of 9 sends
    // it from first to last.
    kids[1]->SetSortZ(9.0f);
    StepFrames(1);
    EXPECT_TRUE(Stage().NeedsDepthUpdate());
    EXPECT_EQ(Names(*parent).back(), "1");
}

TEST_F(FNodeTreeTest, DepthsFollowDrawingOrderFromTheStageBase) {
    auto a = NodeOnStage("a");
    auto aChild = Make<FNode>("aChild");
    a->AddChild(aChild.Get());
    auto b = NodeOnStage("b");
    Stage().HandleFacetsChanged();
    StepInterface();
    // A node comes before its children, and a whole branch before the next sibling: stage 0, a 1,
    // aChild 2, b 3.
    EXPECT_EQ(Stage().Depth(), 0);
    EXPECT_EQ(a->Depth(), 1);
    EXPECT_EQ(aChild->Depth(), 2);
    EXPECT_EQ(b->Depth(), 3);
}

TEST_F(FNodeTreeTest, TextFormNamesTheClassAndCountsDescendants) {
    auto unnamed = Make<FNode>();
    EXPECT_EQ(unnamed->ToString(), "(FNode 0)");
    auto ok = Make<FNode>("OK");
    auto inner = Make<FNode>();
    ok->AddChild(inner.Get());
    // The Ref made here ends with the statement, so the parent's hold on its child has to keep the
    // node alive for the count below.
    inner->AddChild(Make<FNode>().Get());
    EXPECT_EQ(ok->ToString(), "OK (FNode 2)");
}

TEST_F(FNodeTreeTest, LookupsSearchDepthFirst) {
    auto root = Make<FNode>("root"), a = Make<FNode>("a"), deep = Make<FNode>("target"), b = Make<FNode>("target");
    root->AddChild(a.Get());
    a->AddChild(deep.Get());
    root->AddChild(b.Get());
    EXPECT_EQ(root->FindChildWithName("target", false), b.Get());
    // The deep search finishes the branch under a before it looks at b, so the deeper node wins
    // over the direct child of the same name.
    EXPECT_EQ(root->FindChildWithName("target", true), deep.Get());
    EXPECT_TRUE(root->HasChild(deep.Get()));
    EXPECT_TRUE(deep->HasParentInHierarchy(root.Get()));
    EXPECT_EQ(root->GetRecursiveChildCount(), 3);
}

TEST_F(FNodeTreeTest, DisposalDetachesTheNodeOnTheNextFrame) {
    auto node = NodeOnStage("doomed");
    auto child = Make<FNode>("child");
    node->AddChild(child.Get());
    engine::Weak<FNode> watch(child.Get());
    node->Dispose();
    // Dispose leaves the tree alone until the next frame, so code still running in this frame
    // finds the node in place.
    EXPECT_EQ(node->Parent(), &Stage());
    StepInterface();
    EXPECT_FALSE(node->HasParent());
    EXPECT_FALSE(node->OnStage());
    EXPECT_FALSE(child->HasParent());
}

TEST_F(FNodeTreeTest, ALifespanDisposesAfterScaledTime) {
    auto node = NodeOnStage("brief");
    node->BeginLifespan(0.5f);
    // Twenty steps must fall short of the half second and forty must cover it, so the test relies
    // on a step between 1/80 and 1/40 of a second.
    StepInterface(20);
    EXPECT_TRUE(node->HasParent());
    StepInterface(20);
    EXPECT_FALSE(node->HasParent());
}

}  // namespace

namespace {

TEST_F(FNodeTreeTest, SnappingOffSpreadsDownToNewAndExistingChildren) {
    auto parent = Make<FNode>(), child = Make<FNode>(), late = Make<FNode>();
    parent->AddChild(child.Get());
    parent->SetSnapPosition(false);
    EXPECT_FALSE(child->SnapPosition());
    // A node added later takes the setting over on arrival, here two levels below the node that
    // was switched.
    child->AddChild(late.Get());
    EXPECT_FALSE(late->SnapPosition());
    EXPECT_TRUE(late->AnyParentHasSnapOff());
    parent->SetSnapPosition(true);
    EXPECT_FALSE(child->SnapPosition()) << "turning it on affects only the node itself";
}

TEST_F(FNodeTreeTest, TheSepiaMarkIsFoundInTheTopmostVisibleBranch) {
    auto root = Make<FNode>(), low = Make<FNode>("low"), high = Make<FNode>("high");
    root->AddChild(low.Get());
    root->AddChild(high.Get());
    low->SepiaUnder = true;
    high->SepiaUnder = true;
    // Later children are drawn on top, so the search prefers the last one and passes over a hidden
    // one.
    EXPECT_EQ(root->GetSepiaUnderNode(), high.Get());
    high->SetVisible(false);
    EXPECT_EQ(root->GetSepiaUnderNode(), low.Get());
}

TEST_F(FNodeTreeTest, ScreenPixelsAndNodePointsConvertBothWays) {
    auto node = NodeOnStage("marker");
    node->SetPosition({100, 50});
    node->SetScale(2.0f);
    StepInterface();
    // The scale turns 10 points into 20, and the position adds 100, giving 120 to the right of the
    // centre. The centre is pixel (667, 375), and y grows upwards.
    const engine::Vector2 pixel = node->LocalToScreen({10, 0});
    EXPECT_NEAR(pixel.x, 667 + 120, 1e-3f);
    EXPECT_NEAR(pixel.y, 375 + 50, 1e-3f);
    const engine::Vector2 back = node->ScreenToLocal(pixel);
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

}  // namespace
