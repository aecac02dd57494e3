/*
 * Takes censuses of the live engine objects and checks their numbering, their differences, their
 * printed report and their automatic timing. A tracker keeps a previous and a current sample:
 * CreateSample moves the current one back and takes a new one, and DiffSamples then collects what
 * the current has and the previous lacks. The tests look for particular objects or use filtered
 * counts where other engine objects may be alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "debug/tools/FKilnObjectTracker.h"
#include "engine/render/Mesh.h"
#include "support/EngineFixture.h"

namespace debug_tests {
namespace {

using game::FKilnObjectSample;
using game::FKilnObjectTracker;
using Kind = FKilnObjectSample::Kind;

class FKilnObjectTrackerTest : public testing_support::EngineFixture {
protected:
    // The interval and the application's tracker are static, so both are put back before the
    // engine goes down.
    void TearDown() override {
        game::FConfig::AutoObjectDiffInterval = math::Fix64::Zero;
        game::FApp::KilnObjectTracker.reset();
        EngineFixture::TearDown();
    }
    // Compares addresses, so it finds one particular object and not merely another of the same
    // kind.
    static bool Holds(const FKilnObjectSample::Objects& objects, const engine::Object* object) {
        return std::any_of(objects.begin(), objects.end(),
                           [object](const engine::LoadedObjectRef& ref) { return ref.object.Get() == object; });
    }
};

TEST_F(FKilnObjectTrackerTest, SamplesAreNumberedAndTheDifferenceHoldsOnlyWhatIsNew) {
    FKilnObjectTracker tracker;
    engine::Ref<engine::Mesh> kept = engine::Mesh::Create();
    engine::Ref<engine::Mesh> dropped = engine::Mesh::Create();
    tracker.CreateSample("start");
    EXPECT_EQ(tracker.CurrentSample().Description(), "Sample #1 - start");
    EXPECT_TRUE(Holds(tracker.CurrentSample().Of(Kind::Mesh), kept.Get()));
    // With one sample taken, the previous one is still empty: its description leaves two spaces in
    // the text, and everything in the current sample counts as new.
    tracker.DiffSamples();
    EXPECT_EQ(tracker.Diff().Description(), "Delta between  and Sample #1 - start");
    EXPECT_EQ(tracker.Diff().TotalObjects(), tracker.CurrentSample().TotalObjects());

    dropped = nullptr;
    // Releasing the last reference is followed by freeing what is pending, so that the dropped
    // mesh is gone before the next sample. One mesh goes and one comes, which a mere comparison of
    // counts would miss.
    engine::Object::FreePending();
    engine::Ref<engine::Mesh> made = engine::Mesh::Create();
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Lamp");
    tracker.CreateSample("");
    tracker.DiffSamples();
    EXPECT_EQ(tracker.CurrentSample().Description(), "Sample #2");
    EXPECT_EQ(tracker.PreviousSample().Description(), "Sample #1 - start");
    const FKilnObjectSample& diff = tracker.Diff();
    ASSERT_EQ(diff.Of(Kind::Mesh).size(), 1u);
    EXPECT_EQ(diff.Of(Kind::Mesh).front().object.Get(), made.Get());
    EXPECT_TRUE(Holds(diff.Of(Kind::GameObject), object.Get()));
    // An entry of the Transform kind refers to the game object that carries it. A new game object
    // therefore counts twice, and with the new mesh the total is 3.
    EXPECT_TRUE(Holds(diff.Of(Kind::Transform), object.Get()));
    EXPECT_EQ(diff.TotalObjects(), 3u);
    // The mesh that went is not in the report, and a reference outlives its object.
    EXPECT_FALSE(tracker.PreviousSample().Of(Kind::Mesh).empty());

    // Clearing empties the samples but not the counter, so the next sample is number 3 and not 1
    // again.
    tracker.ClearSamples();
    EXPECT_EQ(tracker.CurrentSample().TotalObjects(), 0u);
    tracker.CreateSample("again");
    EXPECT_EQ(tracker.CurrentSample().Description(), "Sample #3 - again");
    object->Destroy();
}

TEST_F(FKilnObjectTrackerTest, TheReportOfAnEmptySampleCountsZeroOfEveryKind) {
    FKilnObjectTracker tracker;
    EXPECT_EQ(tracker.CurrentSampleString(),
              "\n\n0 Total\n\t0 AnimationClip\n\t0 GameObject\n\t0 Material\n\t0 Mesh\n\t0 ParticleEmitter\n"
              "\t0 Shader\n\t0 Texture\n\t0 Transform\n\n");
    FKilnObjectSample sample;
    // The empty braces set every flag to false, so the game object made below must not add to the
    // total.
    FKilnObjectSample::KindFlags onlyMeshes{};
    onlyMeshes[static_cast<std::size_t>(Kind::Mesh)] = true;
    engine::Ref<engine::Mesh> mesh = engine::Mesh::Create();
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Lamp");
    sample.Sample("meshes", onlyMeshes);
    EXPECT_EQ(sample.TotalObjects(), sample.Of(Kind::Mesh).size());
    // The newline in front ties the match to the start of a line; without it a total of 2 would
    // also be found inside 12.
    EXPECT_NE(sample.ToString().find("\n" + std::to_string(sample.TotalObjects()) + " Total\n"), std::string::npos);
    object->Destroy();
}

TEST_F(FKilnObjectTrackerTest, TheAutomaticCensusRunsOnlyFromAnIntervalOfOneSecondEveryInterval) {
    game::FApp::KilnObjectTracker = std::make_unique<FKilnObjectTracker>();
    FKilnObjectTracker& tracker = *game::FApp::KilnObjectTracker;
    const math::Fix64 step = math::Fix64::Half;
    game::FConfig::AutoObjectDiffInterval = math::Fix64::Half;
    // Ten steps of half a second make 5 seconds, ten times the interval, yet no sample is taken,
    // because an interval below one second leaves the census off.
    for (int i = 0; i < 10; ++i) tracker.UpdateAutoObjectDiff(step);
    EXPECT_EQ(tracker.SampleCount(), 0);

    game::FConfig::AutoObjectDiffInterval = math::Fix64::Two;
    // The first step at a valid interval takes a sample at once. Three more steps make 1.5 seconds
    // and add none; the fourth reaches 2 seconds and takes the second.
    tracker.UpdateAutoObjectDiff(step);
    EXPECT_EQ(tracker.SampleCount(), 1);
    EXPECT_EQ(tracker.CurrentSample().Description(), "Sample #1 - AutoSample");
    for (int i = 0; i < 3; ++i) tracker.UpdateAutoObjectDiff(step);
    EXPECT_EQ(tracker.SampleCount(), 1);
    tracker.UpdateAutoObjectDiff(step);
    EXPECT_EQ(tracker.SampleCount(), 2);
    // The test does not call DiffSamples itself: the automatic census also works out the
    // difference.
    EXPECT_EQ(tracker.Diff().Description(), "Delta between Sample #1 - AutoSample and Sample #2 - AutoSample");
}

}  // namespace
}  // namespace debug_tests
