/*
 * Checks how docking constraints turn into a node's extents and position. Most tests dock siblings
 * to a reference placed by hand, from -100 to 100 across and -50 to 50 up, and compare exact
 * rectangles. Reading extents or a position works out a dirty layout along with the nodes it
 * depends on, so those tests step no frames. Others cover the bookkeeping between references and
 * dependents, the errors that are reported, and the stage following the screen.
 */
#include <gtest/gtest.h>

#include "support/TesseraFixture.h"
#include "ui2d/FLogLines.h"

using engine::Make;
using engine::Rect;
using ui2d::FNode;
using ui2d::InnerDock;
using ui2d::OuterDock;

namespace {

class FNodeLayoutTest : public testing_support::TesseraFixture {
protected:
    void SetUp() override {
        TesseraFixture::SetUp();
        mParent = Make<FNode>("parent");
        mRef = Make<FNode>("ref");
        mParent->AddChild(mRef.Get());
        // A reference whose extents are (-100, -50, 200, 100), fixed by hand.
        mRef->SetExtents(-100, -50, 200, 100);
        mRef->SafeUpdateConstraints();
    }
    void TearDown() override {
        // The nodes are let go before the base fixture takes down what they live in.
        mParent = nullptr;
        mRef = nullptr;
        TesseraFixture::TearDown();
    }
    // Puts the node under the reference's own parent, so both rectangles are in one space and can
    // be compared without conversion.
    engine::Ref<FNode> Sibling(std::string name) {
        auto node = Make<FNode>(std::move(name));
        mParent->AddChild(node.Get());
        return node;
    }

    engine::Ref<FNode> mParent;
    engine::Ref<FNode> mRef;
};

TEST_F(FNodeLayoutTest, DockInsideCentredAndRaised) {
    auto box = Sibling("box");
    box->DockInside(mRef.Get(), InnerDock::Center, 200, 96, 0, 10);
    // The box is centred on (0, 10), so its lower edge is 10 - 48 = -38.
    EXPECT_EQ(box->Extents(), (Rect{-100, -38, 200, 96}));
    EXPECT_EQ(box->Position(), engine::Vector2(0, 10));
}

TEST_F(FNodeLayoutTest, DockingPlacesEveryCornerWithUnmirroredOffsets) {
    struct Case {
        const char* name;
        bool inside;
        int type;
        Rect expected;
    };
    // Each case has an x offset of 10, which moves the box to the right whichever side it is
    // docked to. Inside top right gives x = 100 - 20 + 10 = 90, and outside bottom left gives x =
    // -100 - 20 + 10 = -110.
    const Case cases[] = {
        {"inside top right, offset right", true, static_cast<int>(InnerDock::TopRight), {90, 40, 20, 10}},
        {"inside bottom left", true, static_cast<int>(InnerDock::BottomLeft), {-90, -50, 20, 10}},
        {"outside right touches", false, static_cast<int>(OuterDock::Right), {110, -5, 20, 10}},
        {"outside top align left", false, static_cast<int>(OuterDock::TopAlignLeft), {-90, 50, 20, 10}},
        {"outside bottom left corner", false, static_cast<int>(OuterDock::BottomLeft), {-110, -60, 20, 10}},
    };
    for (const Case& c : cases) {
        auto box = Sibling(c.name);
        const float xOffset = 10.0f;
        if (c.inside)
            box->DockInside(mRef.Get(), static_cast<InnerDock>(c.type), 20, 10, xOffset, 0);
        else
            box->DockOutside(mRef.Get(), static_cast<OuterDock>(c.type), 20, 10, xOffset, 0);
        EXPECT_EQ(box->Extents(), c.expected) << c.name;
    }
}

TEST_F(FNodeLayoutTest, ABarSpansItsReferenceBetweenMarginsAndCustomEdgesMixReferences) {
    auto bar = Sibling("bar");
    bar->DockInsideVerticalExpandHorizontal(mRef.Get(), InnerDock::Top, 20, 10, 30, -5);
    // Margins of 10 and 30 leave x from -90 to 70, a width of 160. The bar is 20 high and lowered
    // by 5, so its bottom is 50 - 20 - 5 = 25.
    EXPECT_EQ(bar->Extents(), (Rect{-90, 25, 160, 20}));

    auto other = Sibling("other");
    other->SetExtents(200, 0, 50, 50);
    other->SafeUpdateConstraints();
    auto span = Sibling("span");
    span->DockCustom(mRef.Get(), ui2d::HorizSide::CenterX, 0, other.Get(), ui2d::HorizSide::Right, 0, other.Get(),
                     ui2d::VertSide::Top, 0, mRef.Get(), ui2d::VertSide::Bottom, 0);
    // Left is the reference's centre, 0; right is the other node's right edge, 250; top is the
    // other's top, 50; bottom is the reference's, -50.
    EXPECT_EQ(span->Extents(), (Rect{0, -50, 250, 100}));
}

TEST_F(FNodeLayoutTest, ExpandToFillGrowsOnEverySide) {
    auto background = Sibling("background");
    background->ExpandToFill(mRef.Get(), 50, 25);
    EXPECT_EQ(background->Extents(), (Rect{-150, -75, 300, 150}));
}

TEST_F(FNodeLayoutTest, ReferencesThatAreParentsAreReadInTheParentsOwnSpace) {
    // The parent's extents sit in the grandparent's space; the child's edges come out relative to its centre.
    mParent->SetExtents(400, 300, 200, 100);
    auto inner = Make<FNode>("inner");
    mParent->AddChild(inner.Get());
    inner->DockInside(mParent.Get(), InnerDock::BottomLeft, 20, 10);
    // Read as they stand, the parent's extents would put the child at (400, 300). Taken from the
    // parent's centre (500, 350), its bottom left corner is (-100, -50).
    EXPECT_EQ(inner->Extents(), (Rect{-100, -50, 20, 10}));
}

TEST_F(FNodeLayoutTest, ANodeMayMeasureFromItsParentsPosition) {
    /// Lays out against its parent's position, as a tooltip in a touch area does.
    class Tip final : public FNode {
    public:
        bool LaysOutAgainstParentPosition() const override { return true; }
    };
    mParent->SetExtents(400, 300, 200, 100);
    // The position is deliberately not the centre of the extents, so the two ways of measuring
    // give different answers: 400 - 450 = -50 and 300 - 320 = -20.
    mParent->SetPosition({450, 320});
    auto tip = Make<Tip>();
    mParent->AddChild(tip.Get());
    tip->DockInside(mParent.Get(), InnerDock::BottomLeft, 20, 10);
    EXPECT_EQ(tip->Extents(), (Rect{-50, -20, 20, 10}));
}

TEST_F(FNodeLayoutTest, RedockingAllEdgesLeavesTheOldReferencesList) {
    auto other = Sibling("other");
    auto box = Sibling("box");
    box->DockInside(mRef.Get(), InnerDock::Center, 10, 10);
    // All four edges refer to the reference, yet the box is listed once.
    ASSERT_EQ(mRef->ConstraintChildren(), std::vector<FNode*>{box.Get()});
    // Only the left edge moves to the other node. The remaining edges still need the first
    // reference, so the box must stay in its list until the full redocking below.
    box->AddConstraintInternal(ui2d::ConstraintEdge::Left, other.Get(), ui2d::Sides::Left, 0);
    EXPECT_EQ(mRef->ConstraintChildren(), std::vector<FNode*>{box.Get()});
    box->DockInside(other.Get(), InnerDock::Center, 10, 10);
    EXPECT_TRUE(mRef->ConstraintChildren().empty());
    EXPECT_EQ(other->ConstraintChildren(), std::vector<FNode*>{box.Get()});
}

TEST_F(FNodeLayoutTest, AUserPositionSurvivesLayoutUntilCleared) {
    auto box = Sibling("box");
    box->SetPosition({300, 300});
    box->DockInside(mRef.Get(), InnerDock::Center, 10, 10);
    // A position set by hand wins over the docked one, while the size still comes from the
    // docking. Clearing it brings the docked centre back.
    EXPECT_EQ(box->Position(), engine::Vector2(300, 300));
    EXPECT_EQ(box->Extents().width, 10);
    box->ClearPosition();
    EXPECT_EQ(box->Position(), engine::Vector2(0, 0));
}

TEST_F(FNodeLayoutTest, AMovedReferenceLaysItsDependentsOutAgain) {
    auto box = Sibling("box");
    auto label = Sibling("label");
    box->DockInside(mRef.Get(), InnerDock::Left, 20, 20);
    label->DockOutside(box.Get(), OuterDock::Right, 50, 20);
    // The box spans -100 to -80, and the label starts at its right edge. Once the reference's left
    // edge is at 0 the box ends at 20, and so the label starts there.
    EXPECT_EQ(label->Extents().x, -80);
    mRef->SetExtents(0, -50, 200, 100);
    mRef->MarkDirtyRecursive();
    // Reading the label first lays out its dirty reference before it.
    EXPECT_EQ(label->Extents().x, 20);
    EXPECT_FALSE(box->Dirty());
}

TEST_F(FNodeLayoutTest, IncompleteConstraintsKeepTheLastRectangleAndReportAnError) {
    auto box = Sibling("box");
    box->AddConstraintInternal(ui2d::ConstraintEdge::Left, mRef.Get(), ui2d::Sides::Left, 0);
    // A left edge alone fixes neither width nor height, so the rectangle stays as it was, here
    // still the empty default. The error is checked after this read, which works the layout out.
    EXPECT_EQ(box->Extents(), Rect{});
    EXPECT_TRUE(box->HasConstraintError());
}

TEST_F(FNodeLayoutTest, ACycleIsReportedNamingTheLastDockedFirstAndLayoutStillEnds) {
    FLogLines log;
    auto a = Sibling("A");
    auto b = Sibling("B");
    a->DockInside(b.Get(), InnerDock::Center, 10, 10);
    // One node docked to another is no cycle yet. The second docking closes it, and the report has
    // to come from that call, before any layout is read.
    EXPECT_EQ(log.Count(), 0u);
    b->DockInside(a.Get(), InnerDock::Center, 10, 10);
    EXPECT_EQ(log.CountContaining("B <- A <- B"), 1u);
    // The walks that used to run for ever on a cycle visit each node once.
    a->MarkDirtyRecursive();
    EXPECT_TRUE(a->Dirty());
    EXPECT_TRUE(b->Dirty());
    (void)a->Position();
    (void)b->Extents();
    // Reading one value from each node must end in spite of the cycle and leave both marked as
    // laid out.
    EXPECT_FALSE(a->Dirty());
    EXPECT_FALSE(b->Dirty());
}

TEST_F(FNodeLayoutTest, MissingReferencesAreAssertedAndLeaveTheEdgesAlone) {
    FLogLines log;
    auto box = Sibling("box");
    box->DockInside(nullptr, InnerDock::Center, 10, 10);
    EXPECT_EQ(log.CountContaining("DockInside\t() - null refNode!"), 1u);
    // One message for each of the four edges, besides the one from DockInside itself. No
    // constraint is stored.
    EXPECT_EQ(log.CountContaining("Adding constraint to null node."), 4u);
    EXPECT_FALSE(box->HasConstraints());
}

TEST_F(FNodeLayoutTest, AStageTakesTheScreenAsItsExtents) {
    Stage().MarkDirty();
    EXPECT_EQ(Stage().Extents(), (Rect{-667, -375, 1334, 750}));
    auto corner = NodeOnStage("corner");
    corner->DockInside(&Stage(), InnerDock::TopRight, 100, 50);
    // The docked corner is centred half its size in from the stage's corner: 667 - 50 = 617 and
    // 375 - 25 = 350.
    EXPECT_EQ(corner->Position(), engine::Vector2(617, 350));

    // A taller screen: the stage takes the new size and what is docked to it follows.
    StepInterface();
    Platform().pixelSize = {2048, 1536};
    StepInterface();
    // The new screen has a ratio of 4 to 3 and gives a stage of about 1333.33 by 1000. The
    // corner's centre is then at about 616.67 across and 500 - 25 = 475 up.
    EXPECT_NEAR(corner->Position().x, 1333.33f / 2 - 50, 0.01f);
    EXPECT_NEAR(corner->Position().y, 475.0f, 0.01f);
}

}  // namespace
