/*
 * Runs the interface driver frame by frame on a fake platform and checks its stages, focus,
 * signals, cameras and clean-up. A test changes the stage tree or the platform's input, steps the
 * interface, and then reads what the nodes and signals received. Within a step, touches come
 * first, then updates, the pending camera, late updates and the upkeep after drawing. Several
 * hooks and counters are static, and a hook that refers to a test's local variable has to be
 * emptied before that test ends.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "support/TesseraFixture.h"
#include "text/FFont.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/FUISepiaCameraHelper.h"

using engine::Make;
using engine::Ref;
using ui2d::FNode;
using ui2d::FStage;
using ui2d::Tessera;

namespace {

class TesseraTest : public testing_support::TesseraFixture {
protected:
    std::vector<std::string> StageNames() const {
        std::vector<std::string> names;
        for (const auto& stage : Tessera::Instance()->Stages()) names.push_back(stage->Name);
        return names;
    }
};

/// A node that records the text typed to it while it has focus.
class TypingNode final : public FNode {
public:
    using FNode::FNode;
    std::u16string received;
    int gains = 0, losses = 0;
    void HandleKeyInput(std::u16string input) override { received += input; }
    void HandleGainFocus() override {
        ++gains;
        // The count is taken on top of the node's normal focus handling, which still runs.
        FNode::HandleGainFocus();
    }
    void HandleLoseFocus() override {
        ++losses;
        FNode::HandleLoseFocus();
    }
};

/// Counts its update calls and can take itself or a neighbour off the update signal.
class Counter final : public engine::Object {
public:
    int calls = 0;
    bool removeSelf = false;
    // When set, it is put on the update signal during this object's own tick, that is, while the
    // signal is being walked.
    Counter* alsoAdd = nullptr;
    void Tick() {
        ++calls;
        if (removeSelf) Tessera::RemoveSignalUpdate(this, &Counter::Tick);
        if (alsoAdd) Tessera::AddSignalUpdate(alsoAdd, &Counter::Tick);
    }
};

TEST_F(TesseraTest, StagesKeepTheirDrawingOrderAndIndices) {
    auto world = Make<FStage>("World2");
    auto debug = Make<FStage>("Debug");
    Driver().AddStage(debug.Get());
    Driver().AddStageAtIndex(world.Get(), 0);
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"World2", "UI", "Debug"}));
    EXPECT_EQ(world->Index, 0);
    EXPECT_EQ(debug->Index, 2);
    EXPECT_TRUE(world->OnStage());

    // For a stage already in the list, the index counts positions before it is taken out. World2
    // leaves place 0, the others move down by one, and it lands between UI and Debug.
    Driver().AddStageAtIndex(world.Get(), 2);
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"UI", "World2", "Debug"}));
    // An index past the end puts the stage last.
    Driver().AddStageAtIndex(world.Get(), 99);
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"UI", "Debug", "World2"}));

    // The step works off the pending depth change, so the flag checked next can only come from the
    // AddStage below.
    StepInterface();
    ASSERT_FALSE(Driver().DepthChangeNeeded());
    Driver().AddStage(world.Get());
    EXPECT_FALSE(Driver().DepthChangeNeeded()) << "already last";

    Driver().RemoveStage(world.Get());
    // -1 marks a stage that is in no list.
    EXPECT_EQ(world->Index, -1);
    EXPECT_FALSE(world->OnStage());
    EXPECT_EQ(Driver().GetStage("World2"), nullptr);
    EXPECT_EQ(Driver().GetStage("Debug"), debug.Get());
}

TEST_F(TesseraTest, KeyInputDropsPrivateUseAndAppendsTabThenEscape) {
    struct Case {
        std::u16string typed;
        bool tab, shift, escape;
        std::u16string expected;
    };
    // U+E000 to U+F8FF are dropped from the typed text, both ends included. Tab and Escape are no
    // typed characters but are appended after the text, Tab first, and Shift turns the tab into
    // \v.
    const Case cases[] = {
        {u"ab\uE000\uF8FFc", false, false, false, u"abc"},
        {u"\uE123", false, false, false, u""},
        {u"", true, true, false, u"\v"},
        {u"x", true, false, true, u"x\t\x1B"},
    };
    auto node = Make<TypingNode>("field");
    // Set before the node is added, since joining the stage is what gives it the focus.
    node->SetWantsFocus(true);
    Stage().AddChild(node.Get());
    for (const Case& c : cases) {
        node->received.clear();
        Platform().typed = c.typed;
        Platform().tab = c.tab;
        Platform().shift = c.shift;
        Platform().escape = c.escape;
        StepInterface();
        EXPECT_EQ(node->received, c.expected);
    }
}

TEST_F(TesseraTest, FocusGoesBackToThePreviousHolder) {
    auto a = Make<TypingNode>("A"), b = Make<TypingNode>("B");
    a->SetWantsFocus(true);
    b->SetWantsFocus(true);
    Stage().AddChild(a.Get());
    Stage().AddChild(b.Get());
    // Focus holders form a stack, and B came last, so it is on top. A stays below and gets the
    // focus back when B leaves, which is its second gain.
    EXPECT_TRUE(b->HasFocus());
    EXPECT_FALSE(a->HasFocus());
    b->Unparent();
    EXPECT_TRUE(a->HasFocus());
    EXPECT_EQ(a->gains, 2);

    Stage().AddChild(b.Get());
    const int lossesBefore = a->losses;
    a->Unparent();
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(a->losses, lossesBefore) << "a node below the top leaves silently";
    EXPECT_EQ(Driver().FocusStackSize(), 1);
    // Removing a node that is no longer in the stack and adding null both change nothing and
    // return false.
    EXPECT_FALSE(Driver().RemoveFocusNode(a.Get()));
    EXPECT_FALSE(Driver().AddFocusNode(nullptr));
}

TEST_F(TesseraTest, TabThatMovesFocusIsNotDeliveredToTheNewHolder) {
    /// Passes focus to the next field on Tab, as a form does.
    class Form final : public FNode {
    public:
        using FNode::FNode;
        TypingNode* next = nullptr;
        std::u16string received;
        void HandleKeyInput(std::u16string input) override {
            received += input;
            // The focus moves while the tab is still being delivered. The text of a frame belongs
            // to the node that held the focus when delivery began, or one press would run through
            // a whole form.
            if (input == u"\t") Tessera::Instance()->AddFocusNode(next);
        }
    };
    auto first = Make<Form>("first");
    auto second = Make<TypingNode>("second");
    first->next = second.Get();
    first->SetWantsFocus(true);
    Stage().AddChild(first.Get());
    Platform().tab = true;
    StepInterface();
    EXPECT_EQ(first->received, u"\t");
    EXPECT_TRUE(second->HasFocus());
    EXPECT_EQ(second->received, u"");
}

TEST_F(TesseraTest, AHandlerThatRemovesItselfMakesNobodyMissTheFrame) {
    auto quitter = Make<Counter>(), next = Make<Counter>(), late = Make<Counter>();
    // The first handler leaves the list while it is being walked. The next one then moves up into
    // its place, and a walk by plain index would step over it.
    quitter->removeSelf = true;
    quitter->alsoAdd = late.Get();
    Tessera::AddSignalUpdate(quitter.Get(), &Counter::Tick);
    Tessera::AddSignalUpdate(next.Get(), &Counter::Tick);
    StepInterface();
    EXPECT_EQ(quitter->calls, 1);
    EXPECT_EQ(next->calls, 1);
    EXPECT_EQ(late->calls, 1) << "one added during the walk runs in the same walk";
    StepInterface();
    EXPECT_EQ(quitter->calls, 1);
    EXPECT_EQ(next->calls, 2);
}

TEST_F(TesseraTest, QueuedCollectionsRunOneSecondApart) {
    int collections = 0;
    Tessera::CollectGarbage = [&collections] { ++collections; };
    // Passing true queues two collections, the first due at once and the second a second later.
    Driver().QueueGCCollect(true, 0);
    StepInterface();
    EXPECT_EQ(collections, 1);
    StepInterface(30);
    EXPECT_EQ(collections, 1);
    // Together with the 30 steps before, this makes 61 frames, just over a second at 60 frames a
    // second.
    StepInterface(31);
    EXPECT_EQ(collections, 2);

    Driver().QueueGCCollect(true, 0);
    // The later request pushes the wait out to ten seconds but does not lower the count from two
    // to one. That is why nothing has run after nine seconds.
    Driver().QueueGCCollect(false, 10);
    EXPECT_EQ(Driver().QueuedCollections(), 2);
    StepInterface(60 * 9);
    EXPECT_EQ(collections, 2);
    // The hook counts into a local variable and must not outlive it.
    Tessera::CollectGarbage = {};
}

TEST_F(TesseraTest, AChangeOfTheDynamicFontCounterIsAnsweredByOneMoreStep) {
    int& counter = text::FFont::DF_GlobalCounter;
    counter = 0;
    // Lets the driver see the counter at 0, so that the next step finds a real change.
    StepInterface();
    EXPECT_EQ(counter, 0);
    // Plays the part of a font that changed. The driver answers with one step of its own, from 1
    // to 2, and takes 2 as the known value; otherwise it would answer itself in each later frame.
    ++counter;
    StepInterface();
    EXPECT_EQ(counter, 2);
    StepInterface(2);
    EXPECT_EQ(counter, 2);
    counter = 0;
}

TEST_F(TesseraTest, AtlasesUnloadedAfterAPassQueueOneMoreCollectionTenSecondsLater) {
    ui2d::FAtlas* atlas =
        ui2d::FAtlasManager::Shared().LoadAtlasFromTexture("Atlases/Drawn", engine::Texture::Create(1, 1).Get());
    // Lies one frame further back than the allowed idle time even when counted from frame 0, so
    // the atlas counts as unused whatever the current frame is.
    atlas->mLastFrameUsed = -ui2d::FAtlasManager::cUnusedFrames - 1;
    // The switch is static and is on for this one step only, so other tests keep their atlases.
    ui2d::FAtlasManager::AtlasUnloadingEnabled = true;
    StepInterface();
    ui2d::FAtlasManager::AtlasUnloadingEnabled = false;
    EXPECT_FALSE(atlas->IsLoaded());
    EXPECT_EQ(Driver().QueuedCollections(), 2) << "the atlas's own two, which the pass's one does not lower";
}

TEST_F(TesseraTest, TheRenderPassRunsOncePerFrame) {
    auto node = NodeOnStage("n");
    StepInterface();
    // Moving a node marks its matrix as dirty and the render pass clears the mark, so the flag
    // shows whether a pass did its work.
    node->SetPosition({5, 0});
    Driver().Render();
    EXPECT_TRUE(node->MatrixIsDirty()) << "a second pass in the same frame does nothing";
    StepInterface();
    EXPECT_FALSE(node->MatrixIsDirty());
}

TEST_F(TesseraTest, FollowingAScaledTargetScalesTheStageInverselyAndCentresIt) {
    auto target = NodeOnStage("target");
    target->SetScale(2.0f);
    target->SetPosition({100, 50});
    StepInterface();
    // The target's scale of 2 gives the stage 1 / 2. Its position (100, 50), scaled by 0.5 and
    // negated, moves the stage to (-50, -25), which puts the target at the centre.
    Stage().Follow(target.Get(), true, false);
    StepInterface();
    EXPECT_FLOAT_EQ(Stage().Scale(), 0.5f);
    EXPECT_EQ(Stage().Position(), engine::Vector2(-50, -25));

    auto other = NodeOnStage("other");
    // Naming a node that is not being followed changes nothing, while null ends the following
    // whoever the target is.
    Stage().Unfollow(other.Get(), true);
    EXPECT_EQ(Stage().FollowTarget(), target.Get());
    Stage().Unfollow(nullptr, true);
    EXPECT_EQ(Stage().FollowTarget(), nullptr);
    EXPECT_EQ(Stage().Position(), engine::Vector2(0, 0));
}

TEST_F(TesseraTest, ATargetScaledToNothingLeavesTheStageScaleAlone) {
    auto target = NodeOnStage("target");
    // The inverse of 0 would be infinite, so the stage keeps the scale it had.
    target->SetScale(0.0f);
    Stage().Follow(target.Get(), true, false);
    StepInterface(2);
    EXPECT_EQ(Stage().Scale(), 1.0f);
}

TEST_F(TesseraTest, StageScaleMustBeUniform) {
    FLogLines log;
    // Scaling one axis alone is refused with a message, and the old value stays.
    Stage().SetScaleX(2.0f);
    EXPECT_EQ(log.CountContaining("Stage scale must be uniform! Use stage.scale instead"), 1u);
    EXPECT_EQ(Stage().ScaleX(), 1.0f);
}

TEST_F(TesseraTest, RenumberingStartsAtTheStageBaseOnlyAfterAFacetsChange) {
    auto debug = Make<FStage>("Debug");
    Driver().AddStage(debug.Get());
    auto node = Make<FNode>("n");
    debug->AddChild(node.Get());
    // Makes the next numbering start at this stage's base, 10000 for index 1. The stage takes that
    // number and its child the next.
    debug->HandleFacetsChanged();
    StepInterface();
    EXPECT_EQ(debug->Depth(), 10000);
    EXPECT_EQ(node->Depth(), 10001);
    // Without a facets change the count is not set back, so the stage takes 10002, the number
    // after its child's 10001.
    Driver().UpdateStageIndices();
    StepInterface();
    EXPECT_EQ(debug->Depth(), 10002) << "a stage-list change alone continues the running count";
}

}  // namespace

namespace {

TEST_F(TesseraTest, TheMainCameraShowsOnePointPerUnitAndWaitsForTheRenderPass) {
    engine::Camera* main = Driver().MainCamera();
    ASSERT_NE(main, nullptr);
    // Half the screen height of 750, so that one unit covers one point.
    EXPECT_FLOAT_EQ(main->OrthographicSize(), 375.0f);
    // The object stays inactive so that the engine does not draw this camera by itself.
    EXPECT_FALSE(main->Go().ActiveSelf());
    EXPECT_TRUE(main->DrawsLayer(Tessera::cActiveCameraLayer));
    EXPECT_FALSE(main->DrawsLayer(Tessera::cInactiveCameraLayer));
    EXPECT_EQ(main->Go().LocalPosition(), engine::Vector3(0, 0, -10));
    // An origin at the left edge moves the camera right by half the width of 1334, which is 667.
    Tessera::Screen()->SetOriginX(0.0f);
    EXPECT_FLOAT_EQ(main->Go().LocalPosition().x, 667.0f);
}

TEST_F(TesseraTest, TheHelperCameraStartsTheRenderPassWhenItHasDrawn) {
    auto node = NodeOnStage("n");
    node->SetPosition({3, 0});
    // An engine frame alone leaves the node dirty, so the pass seen below can only come from the
    // helper camera.
    StepFrames(1);
    ASSERT_TRUE(node->MatrixIsDirty());
    Driver().HelperCamera()->Render();
    EXPECT_FALSE(node->MatrixIsDirty());
}

}  // namespace

namespace {

TEST_F(TesseraTest, TheFocusAndUpdateDumpsNameTheirNodes) {
    auto field = Make<TypingNode>("Field");
    field->SetWantsFocus(true);
    Stage().AddChild(field.Get());
    auto sorter = NodeOnStage("Sorter");
    // Sorting by z makes the node listen to the update signal, which is what puts it in the second
    // dump.
    sorter->SetShouldSortByZ(true);
    FLogLines log;
    Driver().DumpTesseraFocusStack();
    Driver().DumpTesseraUpdateDelegates();
    EXPECT_EQ(log.CountContaining("Tessera Focus Stack: 1 entries:"), 1u);
    EXPECT_EQ(log.CountContaining("  Field (FNode 0)"), 1u);
    EXPECT_EQ(log.CountContaining("Sorter (FNode 0)"), 1u);
}

TEST_F(TesseraTest, PointsAndPixelsConvertAroundTheScreenCentre) {
    // The centre of the screen is pixel (667, 375), and 667 + 100 and 375 - 50 give the expected
    // point.
    const engine::Vector3 pixel = Tessera::UIPositionToScreen({100, -50, 0});
    EXPECT_EQ(pixel, engine::Vector3(767, 325, 0));
    EXPECT_EQ(Tessera::ScreenPositionToUI(pixel), engine::Vector3(100, -50, 0));
    EXPECT_EQ(Tessera::GlobalPosToScreen({100, -50}), engine::Vector2(767, 325));
    Platform().mouse = {767, 325};
    EXPECT_EQ(Tessera::GetMousePosition(), engine::Vector2(100, -50));
    // A null first argument gives the zero vector instead of a projected point.
    EXPECT_EQ(Tessera::WorldPositionToScreen(nullptr, {1, 2, 3}), engine::Vector3(0));
}

}  // namespace

namespace {

TEST_F(TesseraTest, SepiaIsOnOnlyWhileItsCameraDraws) {
    auto object = engine::GameObject::Create("SepiaCam");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* helper = object->AddComponent<ui2d::FUISepiaCameraHelper>();
    helper->SepiaFactor = 0.75f;
    int ended = 0;
    helper->ActionOnDestroy.push_back([&ended] { ++ended; });
    EXPECT_EQ(Driver().SepiaCameraHelperCount(), 1);

    // A value that the global has neither inside nor outside the render, so a probe that never ran
    // would show.
    float duringRender = -1.0f;
    // Runs after the helper's own handler, inside the render.
    camera->PreRender().Add(helper, "probe", [&duringRender](engine::Camera*) {
        duringRender = engine::Shader::GetGlobalFloat(ui2d::FUISepiaCameraHelper::cSepiaGlobal);
    });
    // The factor on the helper does not reach the shaders until its camera draws, and it is back
    // at 0 afterwards, so other cameras are not tinted.
    EXPECT_EQ(engine::Shader::GetGlobalFloat(ui2d::FUISepiaCameraHelper::cSepiaGlobal), 0.0f);
    camera->Render();
    EXPECT_EQ(duringRender, 0.75f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat(ui2d::FUISepiaCameraHelper::cSepiaGlobal), 0.0f);

    object->Destroy();
    // Destruction is finished by the end of the frame, so the callback and the count are checked
    // only after a step.
    StepFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Driver().SepiaCameraHelperCount(), 0);
}

}  // namespace

namespace {

TEST_F(TesseraTest, TheFramePassesRunTheirStepsInOrder) {
    std::vector<std::string> steps;
    /// Notes its late update.
    class LateProbe final : public engine::Object {
    public:
        std::vector<std::string>* steps = nullptr;
        void Late() { steps->push_back("late"); }
        void Update() { steps->push_back("update"); }
    };
    auto probe = Make<LateProbe>();
    probe->steps = &steps;
    Tessera::AddSignalUpdate(probe.Get(), &LateProbe::Update);
    Tessera::AddSignalLateUpdate(probe.Get(), &LateProbe::Late);
    Tessera::TouchManager()->OnGetPriorityList = [&steps](ui2d::FTouchManager::ReceiverList&) {
        steps.push_back("touch");
    };
    Tessera::RenderPendingCamera = [&steps] { steps.push_back("camera"); };
    Tessera::AfterStagesDrawn = [&steps] { steps.push_back("upkeep"); };
    StepInterface();
    // Both hooks are static and write to the local list, so they are emptied before it goes out of
    // scope.
    Tessera::RenderPendingCamera = {};
    Tessera::AfterStagesDrawn = {};
    // The pending camera comes after the updates, which may still change what it shows, and before
    // the late updates.
    EXPECT_EQ(steps, (std::vector<std::string>{"touch", "update", "camera", "late", "upkeep"}));
}

}  // namespace

namespace {

TEST_F(TesseraTest, DestroyingTheDriverTakesItsScreenAndStagesAlong) {
    auto node = NodeOnStage("n");
    Driver().Go().Destroy();
    StepFrames(1);
    // The static accessors give null once the driver is gone, so code that runs later has to check
    // them first.
    EXPECT_EQ(Tessera::Instance(), nullptr);
    EXPECT_EQ(Tessera::Screen(), nullptr);
    // A node that outlives the driver can still be changed and taken apart.
    node->SetPosition({1, 1});
    // Leaving the parent and disposing would normally involve the driver, and here both have to
    // work without one.
    node->Unparent();
    node->Dispose();
    EXPECT_FALSE(node->HasParent());
}

}  // namespace
