/*
 * Checks two pages of docked boxes, one with boxes inside a reference box and one with boxes
 * around it. Keys select a box and then move or resize it, and the tests compare the label's text
 * and the box's place on stage before and after. Expected places are written as tables of edge
 * relations, not coordinates, so the same check can be repeated after the reference has moved.
 * Selection, offsets and sizes live in the page and build up from one key press to the next, so
 * the order of presses within a test matters.
 */
#include <gtest/gtest.h>

#include "debug/DebugToolsFixture.h"
#include "debug/console/FDebugToolCommands.h"
#include "debug/panels/FPageDebugDockInside.h"
#include "debug/panels/FPageDebugDockOutside.h"

namespace debug_tests {
namespace {

using engine::Key;
using game::FPageDebugDock;

// The selected node is drawn red and the others white.
const engine::Color cRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color cWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// The docking test pages, opened from the console as a developer would.
class FPageDebugDockTest : public DebugToolsFixture {
protected:
    // Takes whichever page is on top two frames after the command, so the new page has to be the
    // topmost one by then.
    template <class T>
    T& Open(const char* command) {
        Run(command);
        StepFrames(2);
        auto* page = dynamic_cast<T*>(Hud().TopPage());
        EXPECT_NE(page, nullptr) << command;
        return *page;
    }
    game::FPageDebugDockInside& Inside() { return Open<game::FPageDebugDockInside>("dockinside()"); }
    game::FPageDebugDockOutside& Outside() { return Open<game::FPageDebugDockOutside>("dockoutside()"); }
    static engine::Vector2 Where(const FPageDebugDock::DockedNode& node) { return menus_tests::Centre(*node.Node); }
    /// Whether the key, down in this frame alone, is used by the page.
    static bool Uses(FPageDebugDock& page, Key key) {
        // The page's HandleInput is called directly, with no whole frame stepped, so the answer is
        // this page's own and not that of something else listening for keys.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, true, false);
        engine::Input::EndFrame();
        const bool used = page.HandleInput(0.0f);
        // A second input frame lets the key go, so it is not still held when the test feeds its
        // next one.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(key, false, false);
        engine::Input::EndFrame();
        return used;
    }
};

TEST_F(FPageDebugDockTest, UpMovesTheReferenceAndTheNodesInsideItAndTheLabelSaysSo) {
    game::FPageDebugDockInside& page = Inside();
    const auto& reference = page.NumberedNode(0);
    // A label reads as number, name, width x height and then the offset from the dock position.
    EXPECT_EQ(reference.Label->Text(), "(0) refNode: 500x500 + (0,0)");
    EXPECT_EQ(page.NumberedNode(3).Label->Text(), "(3) TopRight: 100x100 + (0,0)");
    const engine::Vector2 referenceBefore = Where(reference);
    const engine::Vector2 cornerBefore = Where(page.NumberedNode(9));
    PressAndRelease(Key::Up);
    // One press moves the node by 5, and up is positive y.
    EXPECT_EQ(reference.Label->Text(), "(0) refNode: 500x500 + (0,5)");
    EXPECT_FLOAT_EQ(Where(reference).y - referenceBefore.y, 5.0f);
    // Node 9 moves the same 5 without being selected, because it is docked to the reference.
    EXPECT_FLOAT_EQ(Where(page.NumberedNode(9)).y - cornerBefore.y, 5.0f);
    EXPECT_FLOAT_EQ(Where(page.NumberedNode(9)).x, cornerBefore.x);
}

TEST_F(FPageDebugDockTest, TheKeypadSelectsAndShiftWithTheArrowsResizesWithoutMoving) {
    game::FPageDebugDockInside& page = Inside();
    PressAndRelease(Key::Keypad3);
    EXPECT_EQ(page.CurrentDebugNode(), 3);
    // Each press changes the size by 5: two Lefts take the width from 100 to 90 and one Up takes
    // the height to 105. The offset in the label stays (0,0).
    PressWithShift({Key::Left, Key::Left, Key::Up});
    const auto& node = page.NumberedNode(3);
    EXPECT_EQ(node.Label->Text(), "(3) TopRight: 90x105 + (0,0)");
    EXPECT_EQ(node.Node->Color(), cRed);
    EXPECT_EQ(page.NumberedNode(0).Node->Color(), cWhite);
    // Docked top-right, the node keeps its corner as it shrinks.
    const engine::Rect box = menus_tests::OnStage(*node.Node);
    const engine::Rect reference = menus_tests::OnStage(*page.NumberedNode(0).Node);
    EXPECT_FLOAT_EQ(box.width, 90.0f);
    // The right edges still meet, so all of the lost width came off the left side.
    EXPECT_FLOAT_EQ(box.x + box.width, reference.x + reference.width);
    // Without Shift the same keys move again: the offset changes and the size stays at 90x105.
    PressAndRelease(Key::Down);
    EXPECT_EQ(node.Label->Text(), "(3) TopRight: 90x105 + (0,-5)");
}

// Shift counts as the arrow goes down, even when it is let go or pressed later in the same frame.
TEST_F(FPageDebugDockTest, ShiftCountsAsTheArrowWentDown) {
    game::FPageDebugDockInside& page = Inside();
    const auto& reference = page.NumberedNode(0);
    struct Case {
        bool shiftBefore;  // down before the arrow and up again after it, within the frame
        bool shiftAfter;   // down after the arrow and held to the frame's end
        const char* label;
    };
    // Both cases run on one page, so their effects add up. The first widens the node from 500 to
    // 505 and leaves the offset alone; the second keeps the 505 and moves it by 5.
    for (const Case& c :
         {Case{true, false, "(0) refNode: 505x500 + (0,0)"}, Case{false, true, "(0) refNode: 505x500 + (5,0)"}}) {
        // All events go into a single input frame, and the order in which they are fed is what the
        // test is about.
        engine::Input::BeginFrame();
        if (c.shiftBefore) engine::Input::FeedKey(Key::LeftShift, true, false);
        engine::Input::FeedKey(Key::Right, true, false);
        if (c.shiftBefore) engine::Input::FeedKey(Key::LeftShift, false, false);
        if (c.shiftAfter) engine::Input::FeedKey(Key::LeftShift, true, false);
        engine::Input::EndFrame();
        StepOne();
        EXPECT_EQ(reference.Label->Text(), c.label) << "shift before " << c.shiftBefore;
        // Both keys are let go in a frame of their own, so that in the next case Right goes down
        // afresh instead of counting as held.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(Key::Right, false, false);
        engine::Input::FeedKey(Key::LeftShift, false, false);
        engine::Input::EndFrame();
        StepOne();
    }
}

TEST_F(FPageDebugDockTest, OfTwoKeysInOneFrameOnlyTheFirstRuleActs) {
    game::FPageDebugDockInside& page = Inside();
    // Selecting wins over moving: node 7 becomes current and the Right press is dropped, so
    // neither the old selection nor the new one shifts.
    PressTogether({Key::Right, Key::Keypad7});
    EXPECT_EQ(page.CurrentDebugNode(), 7);
    EXPECT_EQ(page.NumberedNode(0).Label->Text(), "(0) refNode: 500x500 + (0,0)");
    EXPECT_EQ(page.NumberedNode(7).Label->Text(), "(7) BottomLeft: 100x100 + (0,0)");
    // Out of range, the selection stays and nothing is red.
    page.SetCurrentDebugNode(12);
    EXPECT_EQ(page.CurrentDebugNode(), 7);
    EXPECT_EQ(page.NumberedNode(7).Node->Color(), cWhite);
    // A key that no rule covers is reported as unused.
    EXPECT_FALSE(Uses(page, Key::A));
}

TEST_F(FPageDebugDockTest, TheOutsidePageHasNoNodeFiveAndItsSideNodesFollowTheReference) {
    game::FPageDebugDockOutside& page = Outside();
    // Key 5 would mean the centre, which has no place outside the reference. The press is reported
    // as unused and node 0 stays selected.
    EXPECT_FALSE(Uses(page, Key::Keypad5));
    EXPECT_EQ(page.CurrentDebugNode(), 0);
    EXPECT_EQ(page.NumberedNode(0).Label->Text(), "REF: 500x500 + (0,0)");
    EXPECT_EQ(page.SideNode(0).Label->Text(), "TopAlignLeft: 50x50 + (0,0)");
    const engine::Rect reference = menus_tests::OnStage(*page.NumberedNode(0).Node);
    const engine::Rect side = menus_tests::OnStage(*page.SideNode(0).Node);
    EXPECT_FLOAT_EQ(side.x, reference.x);
    // The side node's lower edge rests on the reference's upper edge, while their left edges line
    // up.
    EXPECT_FLOAT_EQ(side.y, reference.y + reference.height);
    PressAndRelease(Key::Left);
    EXPECT_FLOAT_EQ(menus_tests::OnStage(*page.SideNode(0).Node).x, reference.x - 5.0f);
    PressAndRelease(Key::Keypad8);
    PressWithShift({Key::Right});
    EXPECT_EQ(page.NumberedNode(8).Label->Text(), "Bottom: 105x100 + (0,0)");
    // Resizing the numbered node 8 leaves its neighbour on the same edge at 50x50.
    EXPECT_EQ(page.SideNode(6).Label->Text(), "BottomAlignLeft: 50x50 + (0,0)");
}

/// Where a node's box lies along one axis against the reference's: beyond its low or high edge, lined up with
/// one of its edges, or centred on it.
enum class Along { Before, AlignLow, Centre, AlignHigh, After };

// One row of expectations: the name used in labels and failure messages, and the relation to the
// reference on each axis.
struct Placed {
    const char* name;
    Along x, y;
};

void ExpectPlaced(const engine::Rect& box, const engine::Rect& reference, const Placed& where) {
    // Handles one axis at a time, with low as the left or bottom edge. For a reference from -250
    // to 250 and a box 100 wide, Before puts the box at -350 to -250, AlignLow at -250 to -150,
    // Centre at -50 to 50, AlignHigh at 150 to 250 and After at 250 to 350.
    const auto check = [&](Along along, float low, float size, float refLow, float refSize, const char* axis) {
        const float high = low + size, refHigh = refLow + refSize;
        switch (along) {
            case Along::Before: EXPECT_FLOAT_EQ(high, refLow) << where.name << " " << axis; break;
            case Along::AlignLow: EXPECT_FLOAT_EQ(low, refLow) << where.name << " " << axis; break;
            case Along::Centre:
                EXPECT_FLOAT_EQ(low + size / 2, refLow + refSize / 2) << where.name << " " << axis;
                break;
            case Along::AlignHigh: EXPECT_FLOAT_EQ(high, refHigh) << where.name << " " << axis; break;
            case Along::After: EXPECT_FLOAT_EQ(low, refHigh) << where.name << " " << axis; break;
        }
    };
    check(where.x, box.x, box.width, reference.x, reference.width, "x");
    check(where.y, box.y, box.height, reference.y, reference.height, "y");
}

/// A label docked outside its node's top (or bottom) edge, centred across it.
void ExpectLabelBeside(const FPageDebugDock::DockedNode& node, bool above, const char* name) {
    const engine::Rect box = menus_tests::OnStage(*node.Node);
    const engine::Vector2 label = menus_tests::Centre(*node.Label);
    EXPECT_FLOAT_EQ(label.x, box.Center().x) << name;
    // The label's centre is half its height away from the edge, so that label and node touch
    // without overlapping.
    const float halfLabel = FPageDebugDock::cLabelSize.y / 2;
    EXPECT_FLOAT_EQ(label.y, above ? box.YMax() + halfLabel : box.y - halfLabel) << name;
}

// The labels hang on the backdrop, not under node 0: they follow node 0's moves all the same.
TEST_F(FPageDebugDockTest, EveryNodeSitsAtItsOwnDockAndItsLabelBesideItWhereverTheReferenceMoves) {
    using A = Along;
    game::FPageDebugDockInside& inside = Inside();
    const engine::Rect screen = menus_tests::OnStage(*inside.Dialog());
    const engine::Rect title = menus_tests::OnStage(*inside.Title());
    const engine::Rect help = menus_tests::OnStage(*inside.Instructions());
    // Title, instructions and node 0's label are stacked from the top of the screen, each starting
    // where the one above ends.
    EXPECT_FLOAT_EQ(title.YMax(), screen.YMax());
    EXPECT_FLOAT_EQ(help.YMax(), title.y);
    EXPECT_FLOAT_EQ(menus_tests::OnStage(*inside.NumberedNode(0).Label).YMax(), help.y);
    // Holds only before the first key press, since moving the reference takes it off the centre;
    // that is why it stays out of the repeated check.
    ExpectPlaced(menus_tests::OnStage(*inside.NumberedNode(0).Node), screen, {"reference", A::Centre, A::Centre});
    // Row n - 1 belongs to node n. Numbers run from the top left to the bottom right, so 1 to 3
    // form the top row, unlike on a keyboard's number pad.
    const Placed insideTable[] = {
        {"TopLeft", A::AlignLow, A::AlignHigh},     {"Top", A::Centre, A::AlignHigh},
        {"TopRight", A::AlignHigh, A::AlignHigh},   {"Left", A::AlignLow, A::Centre},
        {"Center", A::Centre, A::Centre},           {"Right", A::AlignHigh, A::Centre},
        {"BottomLeft", A::AlignLow, A::AlignLow},   {"Bottom", A::Centre, A::AlignLow},
        {"BottomRight", A::AlignHigh, A::AlignLow},
    };
    const auto checkInside = [&] {
        // Read again on each call, because the reference has moved between the two checks.
        const engine::Rect reference = menus_tests::OnStage(*inside.NumberedNode(0).Node);
        for (int n = 1; n <= 9; ++n) {
            const Placed& where = insideTable[n - 1];
            ExpectPlaced(menus_tests::OnStage(*inside.NumberedNode(n).Node), reference, where);
            ExpectLabelBeside(inside.NumberedNode(n), true, where.name);
        }
    };
    checkInside();
    // One press on each axis, so that a node or label following in only one direction would be
    // caught.
    PressAndRelease(Key::Up);
    PressAndRelease(Key::Right);
    checkInside();
    PressAndRelease(Key::Escape);

    game::FPageDebugDockOutside& outside = Outside();
    struct Around {
        int number;  // a numbered node, or -1 with the side node's index
        int side;
        Placed where;
        bool labelAbove;
    };
    // Eight numbered nodes, with no 5, and eight side nodes. The top row and the plain Left and
    // Right nodes carry their label above, the others below.
    const Around outsideTable[] = {
        {1, 0, {"TopLeft", A::Before, A::After}, true},
        {2, 0, {"Top", A::Centre, A::After}, true},
        {-1, 0, {"TopAlignLeft", A::AlignLow, A::After}, true},
        {-1, 1, {"TopAlignRight", A::AlignHigh, A::After}, true},
        {3, 0, {"TopRight", A::After, A::After}, true},
        {4, 0, {"Left", A::Before, A::Centre}, true},
        {-1, 2, {"LeftAlignTop", A::Before, A::AlignHigh}, false},
        {-1, 3, {"LeftAlignBottom", A::Before, A::AlignLow}, false},
        {6, 0, {"Right", A::After, A::Centre}, true},
        {-1, 4, {"RightAlignTop", A::After, A::AlignHigh}, false},
        {-1, 5, {"RightAlignBottom", A::After, A::AlignLow}, false},
        {7, 0, {"BottomLeft", A::Before, A::Before}, false},
        {8, 0, {"Bottom", A::Centre, A::Before}, false},
        {-1, 6, {"BottomAlignLeft", A::AlignLow, A::Before}, false},
        {-1, 7, {"BottomAlignRight", A::AlignHigh, A::Before}, false},
        {9, 0, {"BottomRight", A::After, A::Before}, false},
    };
    const auto checkOutside = [&] {
        const engine::Rect reference = menus_tests::OnStage(*outside.NumberedNode(0).Node);
        for (const Around& around : outsideTable) {
            const auto& node = around.number >= 0 ? outside.NumberedNode(around.number) : outside.SideNode(around.side);
            ExpectPlaced(menus_tests::OnStage(*node.Node), reference, around.where);
            ExpectLabelBeside(node, around.labelAbove, around.where.name);
            // Finding the prefix at position 0 means the label starts with the node's name. The
            // rest, size and offset, is left unchecked here.
            EXPECT_EQ(node.Label->Text().rfind(std::string(around.where.name) + ": ", 0), 0u) << node.Label->Text();
        }
    };
    checkOutside();
    // The opposite directions to those used on the inside page.
    PressAndRelease(Key::Down);
    PressAndRelease(Key::Left);
    checkOutside();
}

TEST_F(FPageDebugDockTest, EscapeAndTheCloseButtonTakeThePageOffTheHud) {
    game::FPageDebugDockInside& inside = Inside();
    PressAndRelease(Key::Escape);
    EXPECT_FALSE(Hud().PageOpen(&inside));
    game::FPageDebugDockOutside& outside = Outside();
    TapNode(*outside.BackButton());
    EXPECT_FALSE(Hud().PageOpen(&outside));
    // Reopened, the page keeps what was adjusted.
    game::FPageDebugDockInside& again = Inside();
    // The same object comes back instead of a new page, and its adjustments live in that object.
    EXPECT_EQ(&again, &inside);
}

TEST_F(FPageDebugDockTest, Pictures) {
    game::FPageDebugDockInside& inside = Inside();
    // Selecting node 9 and making it 10 taller puts a red node and a changed label into the
    // picture.
    PressAndRelease(Key::Keypad9);
    PressWithShift({Key::Up, Key::Up});
    StepFrames(10);
    testing_support::SavePng(Frame(), "debug_dock_inside");
    // The inside page is closed first, so that it is not behind the outside page in the second
    // picture.
    PressAndRelease(Key::Escape);
    Outside();
    StepFrames(10);
    testing_support::SavePng(Frame(), "debug_dock_outside");
    (void)inside;
}

}  // namespace
}  // namespace debug_tests
