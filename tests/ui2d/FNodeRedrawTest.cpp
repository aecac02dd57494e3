#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TesseraFixture.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"

using engine::Make;
using engine::Ref;
using ui2d::FNode;
using ui2d::InnerDock;

namespace {

/// Writes its name into the frame's list each time the redraw reaches its drawing hook.
class Recorder final : public FNode {
public:
    Recorder(std::string name, std::vector<std::string>& drawn) : FNode(std::move(name)), mDrawn(drawn) {}
    std::function<void()> OnDraw;

protected:
    void RedrawInternal(bool, bool, bool, bool) override {
        mDrawn.push_back(Name);
        if (OnDraw) OnDraw();
    }

private:
    std::vector<std::string>& mDrawn;
};

class FNodeRedrawTest : public testing_support::TesseraFixture {
protected:
    Ref<Recorder> Node(std::string name) { return Make<Recorder>(std::move(name), drawn); }
    /// One frame, with the list holding only what that frame drew.
    void DrawFrame() {
        drawn.clear();
        Stage().HandleFacetsChanged();
        StepInterface();
    }
    /// One frame of the game's own: nothing asks the stage to number its depths again.
    void PlainFrame() {
        drawn.clear();
        StepInterface();
    }
    std::vector<std::string> drawn;
};

TEST_F(FNodeRedrawTest, ADeferredNodeIsDrawnAboveTheRestOfItsStageEvenAsTheFirstChild) {
    auto deferred = Node("deferred");
    deferred->DeferRedraw = true;
    auto below = Node("belowDeferred");
    deferred->AddChild(below.Get());
    Stage().AddChild(deferred.Get());
    auto other = Node("other");
    Stage().AddChild(other.Get());
    auto otherChild = Node("otherChild");
    other->AddChild(otherChild.Get());

    DrawFrame();
    EXPECT_EQ(drawn, (std::vector<std::string>{"other", "otherChild", "deferred", "belowDeferred"}));
    EXPECT_GT(deferred->Depth(), otherChild->Depth());
    EXPECT_GT(below->Depth(), deferred->Depth());
}

TEST_F(FNodeRedrawTest, AChildAddedWhileItsParentIsDrawnWaitsForTheNextFrame) {
    auto parent = Node("parent");
    Stage().AddChild(parent.Get());
    auto late = Node("late");
    parent->OnDraw = [&] {
        if (!late->HasParent()) parent->AddChild(late.Get());
    };
    DrawFrame();
    EXPECT_EQ(drawn, std::vector<std::string>{"parent"});
    DrawFrame();
    EXPECT_EQ(drawn, (std::vector<std::string>{"parent", "late"}));
}

TEST_F(FNodeRedrawTest, UnderAClipANodeThatOnlyTouchesItsEdgeIsDrawnAndOneBeyondItIsCulled) {
    struct Case {
        float clipWidth;
        float childOffset;  // the child is 20 wide, so at 60 its left edge lies on a 100 wide clip's right edge
        bool drawn;
    };
    for (const Case& c : {Case{100.0f, 0.0f, true}, Case{100.0f, 60.0f, true}, Case{100.0f, 60.5f, false},
                          Case{100.0f, -60.0f, true}, Case{100.0f, -60.5f, false}, Case{0.00005f, 0.0f, false}}) {
        auto clip = Node("clip");
        clip->ClipToExtents = true;
        Stage().AddChild(clip.Get());
        clip->DockInside(&Stage(), InnerDock::Center, c.clipWidth, 100.0f);
        auto child = Node("child");
        clip->AddChild(child.Get());
        child->DockInside(clip.Get(), InnerDock::Center, 20.0f, 20.0f, c.childOffset, 0.0f);

        DrawFrame();
        const bool childDrawn = drawn.size() == 2 && drawn[1] == "child";
        EXPECT_EQ(childDrawn, c.drawn) << "clip width " << c.clipWidth << ", offset " << c.childOffset;
        FNode::Cleanup(clip.Get());
        StepInterface();
    }
}

TEST_F(FNodeRedrawTest, ANodeMovingIntoAClipRightAfterItsParentsTintChangedIsDrawnAtOnce) {
    // The tint makes the culled child measure itself again without moving, and an unchanged result may be reused
    // once; not in the next frame, though, where the child has moved into the clip. How long the child waited
    // outside decides which frame measures, so each wait is tried.
    for (int wait = 1; wait <= 4; ++wait) {
        auto clip = Node("clip");
        clip->ClipToExtents = true;
        Stage().AddChild(clip.Get());
        clip->DockInside(&Stage(), InnerDock::Center, 100.0f, 100.0f);
        auto child = Node("child");
        clip->AddChild(child.Get());
        child->DockInside(clip.Get(), InnerDock::Center, 20.0f, 20.0f, 200.0f, 0.0f);
        for (int frame = 0; frame < wait; ++frame) PlainFrame();
        ASSERT_EQ(drawn, std::vector<std::string>{"clip"}) << "wait " << wait;

        clip->SetColor({0.5f, 0.5f, 1.0f, 1.0f});
        PlainFrame();
        child->DockInside(clip.Get(), InnerDock::Center, 20.0f, 20.0f, 0.0f, 0.0f);
        PlainFrame();
        EXPECT_EQ(drawn, (std::vector<std::string>{"clip", "child"})) << "wait " << wait;
        FNode::Cleanup(clip.Get());
        StepInterface();
    }
}

}  // namespace
