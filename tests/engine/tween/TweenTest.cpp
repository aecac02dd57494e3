/*
 * Steps time by known amounts and compares properties, tween states and callbacks with points
 * worked out on the timeline. Tests create a Fader or a GameObject, start tweens on properties by
 * name, then advance with StepSeconds, StepFrames or, for manually updated tweens,
 * TweenEngine::StepManual. Property registrations and the log callback are static, so the
 * registrations are made once and the callback is removed after each test. Steps are mostly
 * quarters of a second, which floats hold exactly, so end values can often be compared without a
 * tolerance.
 */
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Make;
using engine::Object;
using engine::Ref;
using engine::TweenEngine;
using engine::TweenProperties;
using engine::TweenUpdate;
using engine::Vector3;

/// A thing with the properties the 2D layer's nodes will have, registered as any caller registers its own.
class Fader : public Object {
public:
    float alpha = 1.0f;
    Color color = Color::White();
    int steps = 0;
    // Counts calls of the setter, which tells "nothing was written" apart from "the same value was
    // written again".
    int alphaWrites = 0;

    static void RegisterProperties() {
        // SetUp calls this before every test, while the registrations are static, so the flag
        // limits them to one round per process.
        static bool registered = false;
        if (registered) return;
        registered = true;
        TweenProperties::Register<Fader, float>(
            "Alpha", [](Fader& f) { return f.alpha; },
            [](Fader& f, float v) {
                f.alpha = v;
                ++f.alphaWrites;
            });
        TweenProperties::Register<Fader, Color>(
            "Color", [](Fader& f) { return f.color; }, [](Fader& f, Color v) { f.color = v; });
        TweenProperties::Register<Fader, int>(
            "Steps", [](Fader& f) { return f.steps; }, [](Fader& f, int v) { f.steps = v; });
    }
};

class TweenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Fader::RegisterProperties();
    }
    // The callback set by CaptureLog points at this test object, so it is removed before anything
    // else is torn down.
    void TearDown() override {
        engine::Log::SetCallback(nullptr);
        EngineFixture::TearDown();
    }
    void CaptureLog() {
        // The message arrives as a view, so its text is copied into a string that outlives the
        // call.
        engine::Log::SetCallback([this](engine::LogLevel, std::string_view message, std::string_view,
                                        const engine::Object*) { logged.emplace_back(message); });
    }
    // Stays empty unless the test calls CaptureLog.
    std::vector<std::string> logged;
};

TEST_F(TweenTest, LinearByDefaultAndEndsOnTheExactValue) {
    auto fader = Make<Fader>();
    int completed = 0;
    // No handle to the tween is kept, so the engine itself has to keep it alive until it
    // completes.
    TweenEngine::To(fader.Get(), "Alpha", 0.0f, 0.5f)->OnComplete([&] { ++completed; });

    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.25);
    // Compared exactly: the last write must be the given end value and not a sum that comes close
    // to it.
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);

    // Values whose difference does not add back exactly in floats, under every ease, still land on the end.
    for (Ease ease : {Ease::Linear, Ease::QuadOut, Ease::BackOut, Ease::ElasticInOut, Ease::BounceOut}) {
        // Each round starts from 0.1 again, and its twenty frames have to cover the 0.2 seconds of
        // the tween.
        fader->alpha = 0.1f;
        TweenEngine::To(fader.Get(), "Alpha", 0.3f, 0.2f)->SetEase(ease);
        StepFrames(20);
        EXPECT_EQ(fader->alpha, 0.3f) << static_cast<int>(ease);
    }
}

TEST_F(TweenTest, RelativeAndGivenStartValues) {
    auto go = GameObject::Create("Spinner");
    go->SetLocalScale(Vector3(1.0f));
    go->SetLocalRotation(engine::RotationZ(30.0f));
    // By adds to the value found at the start: the scale goes from 1 to 1.5, the angle from 30 to
    // 120 degrees, and red from 0.5 to 0.75 while the other channels stay.
    TweenEngine::By(go.Get(), "LocalScale", Vector3(0.5f), 1.0f);
    TweenEngine::By(go.Get(), "LocalEulerAngles", Vector3(0, 0, 90), 1.0f);
    auto fader = Make<Fader>();
    fader->color = {0.5f, 0.5f, 0.5f, 1.0f};
    TweenEngine::By(fader.Get(), "Color", Color(0.25f, 0, 0, 0), 1.0f);
    // The property holds 1, but the tween was told to start from 0.
    TweenEngine::To(fader.Get(), "Alpha", 1.0f, 1.0f)->From(0.0f);

    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
    // A quarter of 90 is 22.5, added to the starting 30. The tolerance allows for reading the
    // angle back out of a quaternion.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(go->LocalRotation())).z, 52.5f, 1e-3f);
    StepFrames(60);
    EXPECT_EQ(go->LocalScale(), Vector3(1.5f));
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(go->LocalRotation())).z, 120.0f, 1e-3f);
    EXPECT_EQ(fader->color, Color(0.75f, 0.5f, 0.5f, 1.0f));
}

TEST_F(TweenTest, IntPropertiesTruncateTowardZero) {
    auto fader = Make<Fader>();
    TweenEngine::To(fader.Get(), "Steps", 3, 1.0f);
    StepSeconds(0.25);
    StepSeconds(0.25);
    // Halfway from 0 to 3 is 1.5. Rounding to the nearest would give 2.
    EXPECT_EQ(fader->steps, 1) << "1.5 is written as 1";
    // The steps add up to 1.1 seconds, past the end, and the value must stop at 3.
    StepSeconds(0.3);
    StepSeconds(0.3);
    EXPECT_EQ(fader->steps, 3);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    auto fader = Make<Fader>();
    auto other = Make<Fader>();
    int firstCompleted = 0;
    // One tween that moves two properties, so that they can be taken away from it one at a time.
    Ref<engine::Tween> first = TweenEngine::To(fader.Get(), "Alpha", 0.0f, 1.0f)->AlsoTo("Color", Color::Black());
    first->OnComplete([&] { ++firstCompleted; });
    Ref<engine::TweenBase> untouched = TweenEngine::To(other.Get(), "Alpha", 0.0f, 1.0f);
    StepSeconds(0.25);

    // Takes over Alpha alone. Replacement works on the pair of target and property, not on whole
    // tweens.
    Ref<engine::TweenBase> second = TweenEngine::To(fader.Get(), "Alpha", 2.0f, 0.5f);
    StepSeconds(0.25);
    EXPECT_TRUE(first->IsActive()) << "it keeps the colour it still moves";
    EXPECT_FALSE(first->MovesProperty("Alpha"));
    EXPECT_TRUE(untouched->IsActive()) << "another target's tween is not replaced";

    StepSeconds(0.25);
    EXPECT_EQ(fader->alpha, 2.0f);
    EXPECT_TRUE(second->IsComplete());
    Ref<engine::TweenBase> third = TweenEngine::To(fader.Get(), "Color", Color::White(), 1.0f);
    // The loss of the last property is checked after a frame, once the engine has stepped the
    // tween list.
    StepFrames(1);
    EXPECT_TRUE(first->IsKilled()) << "with nothing left to move it is dropped";
    EXPECT_TRUE(third->IsActive());
    StepFrames(60);
    // Being replaced is not completing: even long after its planned end the first tween's callback
    // has not run.
    EXPECT_EQ(firstCompleted, 0);
}

TEST_F(TweenTest, KillingByTargetStopsTweensAndSequencesWithoutCompleting) {
    auto fader = Make<Fader>();
    auto bystander = Make<Fader>();
    int completions = 0;
    TweenEngine::To(fader.Get(), "Alpha", 0.0f, 1.0f)->OnComplete([&] { ++completions; });
    // Only the second tween in this sequence concerns the fader, and it has not begun when the
    // kill comes. That is still enough to stop the whole sequence.
    Ref<engine::TweenBase> holding = TweenEngine::NewSequence()
                                         ->Append(TweenEngine::To(bystander.Get(), "Alpha", 0.0f, 1.0f))
                                         ->Append(TweenEngine::To(fader.Get(), "Color", Color::Black(), 1.0f))
                                         ->OnComplete([&] { ++completions; });
    // Moves nothing and is tied to the fader by SetTarget alone.
    Ref<engine::TweenBase> about = TweenEngine::NewSequence()->SetTarget(fader.Get())->AppendInterval(1.0f);
    Ref<engine::TweenBase> spared = TweenEngine::To(bystander.Get(), "Color", Color::Black(), 1.0f);
    StepSeconds(0.25);

    // The three are the plain Alpha tween and the two sequences. The Color tween inside the first
    // sequence is not counted separately.
    EXPECT_EQ(TweenEngine::KillTweensOf(fader.Get()), 3);
    EXPECT_FALSE(holding->IsActive());
    EXPECT_FALSE(about->IsActive());
    EXPECT_TRUE(spared->IsActive());
    EXPECT_FALSE(TweenEngine::IsTweening(fader.Get()));
    StepFrames(90);
    // A quarter of the way from 1 to 0 when it was killed, and later frames must not change it.
    EXPECT_FLOAT_EQ(fader->alpha, 0.75f) << "left where it was";
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DelayLoopsAndPingPong) {
    auto a = Make<Fader>();
    auto b = Make<Fader>();
    auto c = Make<Fader>();
    a->alpha = 0.0f;
    b->alpha = 0.0f;
    c->alpha = 0.0f;
    int pingPongDone = 0;
    // Waits until 0.5 s, rises until 1.0 s and falls back until 1.5 s. The delay comes once,
    // before the first loop, and not again before the second.
    TweenEngine::To(a.Get(), "Alpha", 1.0f, 0.5f)->SetDelay(0.5f)->SetLoops(2, LoopType::PingPong)->OnComplete([&] {
        ++pingPongDone;
    });
    TweenEngine::To(b.Get(), "Alpha", 1.0f, 0.5f)->SetLoops(2, LoopType::Restart);
    Ref<engine::TweenBase> endless = TweenEngine::To(c.Get(), "Alpha", 1.0f, 0.5f)->SetLoops(-1, LoopType::PingPong);

    StepSeconds(0.25);
    EXPECT_EQ(a->alphaWrites, 0) << "nothing is written during the delay";
    StepSeconds(0.25);
    StepSeconds(0.25);
    // At 0.75 s every fader reads 0.5 for a different reason: the first is halfway up after its
    // delay, the second halfway through its repeat, the third halfway down.
    EXPECT_FLOAT_EQ(a->alpha, 0.5f);
    EXPECT_FLOAT_EQ(b->alpha, 0.5f) << "second loop, from the start again";
    EXPECT_FLOAT_EQ(c->alpha, 0.5f) << "on its way back";
    StepSeconds(0.25);
    EXPECT_EQ(a->alpha, 1.0f) << "turned at the far end";
    EXPECT_EQ(b->alpha, 1.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(a->alpha, 0.5f);
    StepSeconds(0.25);
    EXPECT_EQ(a->alpha, 0.0f) << "ends where it began";
    // Completion is reported once for the whole tween, not once per loop.
    EXPECT_EQ(pingPongDone, 1);
    // Five more seconds are ten more loops, and a loop count of -1 must still not run out.
    for (int i = 0; i < 20; ++i) StepSeconds(0.25);
    EXPECT_TRUE(endless->IsActive());
}

TEST_F(TweenTest, ClocksFrameRealAndManual) {
    auto framed = Make<Fader>();
    auto real = Make<Fader>();
    auto world = Make<Fader>();
    // Three tweens alike except for their clock: scaled frame time by default, real time, and
    // steps given by the caller.
    TweenEngine::To(framed.Get(), "Alpha", 0.0f, 1.0f);
    TweenEngine::To(real.Get(), "Alpha", 0.0f, 1.0f)->SetUpdate(TweenUpdate::RealTime);
    TweenEngine::To(world.Get(), "Alpha", 0.0f, 1.0f)->SetUpdate(TweenUpdate::Manual)->SetTimeScale(2.0f);

    // With a scale of zero frames still pass, but frame time stands still, which separates the
    // first two clocks.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(0.25);
    EXPECT_EQ(framed->alpha, 1.0f) << "a stopped frame clock holds it";
    EXPECT_FLOAT_EQ(real->alpha, 0.75f);
    EXPECT_EQ(world->alpha, 1.0f) << "frames never move an owner's clock";

    engine::Time::SetTimeScale(1.0f);
    TweenEngine::StepManual(0.125f);
    // 0.125 s at a time scale of 2 counts as 0.25 s. The next step adds 0.75 s and reaches the end
    // exactly.
    EXPECT_FLOAT_EQ(world->alpha, 0.75f) << "the step times the tween's own scale";
    TweenEngine::StepManual(0.375f);
    EXPECT_EQ(world->alpha, 0.0f);
}

TEST_F(TweenTest, AGoneTargetDropsItsTweensQuietly) {
    auto go = GameObject::Create("Leaper");
    int completed = 0;
    // This handle keeps the tween object readable after the engine has dropped it.
    Ref<engine::TweenBase> tween =
        TweenEngine::To(go.Get(), "Position", Vector3(3, 0, 0), 1.0f)->OnComplete([&] { ++completed; });
    StepFrames(1);
    go->Destroy();
    // The test gives up its own handle as well, so it no longer keeps the target alive.
    go = nullptr;
    StepFrames(2);
    EXPECT_FALSE(tween->IsActive());
    // Losing the target counts as being dropped, so the callback does not run.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, AnUnknownPropertyLogsAndGivesAHarmlessTween) {
    CaptureLog();
    auto fader = Make<Fader>();
    // Even for an unknown name the result is a real object, so the chained calls work without a
    // null check.
    Ref<engine::TweenBase> tween =
        TweenEngine::To(fader.Get(), "Wobble", 1.0f, 1.0f)->SetEase(Ease::QuadIn)->SetDelay(1.0f);
    // "Alpha" exists but is registered as a float. A value of another type is treated like an
    // unknown property.
    Ref<engine::TweenBase> wrongKind = TweenEngine::To(fader.Get(), "Alpha", Vector3(1.0f), 1.0f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(wrongKind->IsActive());
    // One line per failed call: the settings chained onto the inactive tween add nothing.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("\"Wobble\""), std::string::npos);
    StepFrames(2);
    EXPECT_EQ(fader->alpha, 1.0f);
}

TEST_F(TweenTest, ASetterThatThrowsEndsOnlyItsOwnTween) {
    CaptureLog();
    // Registered without a getter, so the property can only be written. The setter throws once the
    // value passes 0.5, somewhere in the middle of the tween.
    TweenProperties::Register<Fader, float>("Brittle", nullptr, [](Fader&, float v) {
        if (v > 0.5f) throw std::runtime_error("too bright");
    });
    auto fader = Make<Fader>();
    Ref<engine::TweenBase> brittle = TweenEngine::To(fader.Get(), "Brittle", 1.0f, 1.0f);
    TweenEngine::To(fader.Get(), "Alpha", 0.0f, 1.0f);
    // The exception must not escape the step, and the Alpha tween on the same object must still
    // reach its end.
    for (int i = 0; i < 4; ++i) StepSeconds(0.25);
    EXPECT_TRUE(brittle->IsKilled());
    EXPECT_EQ(fader->alpha, 0.0f);
    // A single line although steps go on after the throw, so the killed tween is not called again.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("too bright"), std::string::npos);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOfItsProperty) {
    auto fader = Make<Fader>();
    Ref<engine::Tween> next;
    // The callback runs while the engine is stepping, so adding a tween must not disturb that
    // step, and the finished tween must not block the new one from taking the same property.
    TweenEngine::To(fader.Get(), "Alpha", 0.0f, 0.25f)->OnComplete([&] {
        next = TweenEngine::To(fader.Get(), "Alpha", 1.0f, 0.25f);
    });
    StepSeconds(0.25);
    // The new tween has made no progress within the step that created it.
    EXPECT_EQ(fader->alpha, 0.0f);
    ASSERT_NE(next, nullptr);
    StepSeconds(0.25);
    EXPECT_EQ(fader->alpha, 1.0f);
    EXPECT_TRUE(next->IsComplete());
}

TEST_F(TweenTest, APathRunsThroughItsPointsAndEndsOnTheLast) {
    auto go = GameObject::Create("Owl");
    // The first point is where the object stands: it is not visited twice.
    TweenEngine::Path(go.Get(), "Position", {Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0)}, 1.0f)
        ->SetUpdate(TweenUpdate::Manual);
    float highest = 0.0f;
    // Fifty steps of 0.01 s reach half the duration, which is the middle point (1, 1, 0). That is
    // why both x and the greatest height are close to 1.
    for (int i = 0; i < 50; ++i) {
        TweenEngine::StepManual(0.01f);
        highest = std::max(highest, go->Position().y);
    }
    EXPECT_NEAR(go->Position().x, 1.0f, 0.02f) << "half the time is half the way";
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    // The remaining half second ends the path, and the last point must be hit exactly.
    TweenEngine::StepManual(0.5f);
    EXPECT_EQ(go->Position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, SequencesPlaceTweensOnOneTimeline) {
    auto go = GameObject::Create("Hop");
    std::vector<std::string> events;
    // Up and down again: tweens of one property inside a sequence do not replace each other.
    TweenEngine::NewSequence()
        ->Append(TweenEngine::To(go.Get(), "PositionY", 1.0f, 0.5f))
        ->Join(TweenEngine::To(go.Get(), "PositionX", 2.0f, 0.5f))
        ->AppendCallback([&] { events.push_back("top"); })
        ->Append(TweenEngine::To(go.Get(), "PositionY", 0.0f, 0.5f)->OnComplete([&] { events.push_back("down"); }))
        ->OnComplete([&] { events.push_back("done"); });

    // The timeline: up and sideways together from 0 to 0.5 s, the callback at 0.5 s, down from 0.5
    // to 1.0 s. Join shares the start of the tween appended before it.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(go->Position().y, 0.5f);
    EXPECT_FLOAT_EQ(go->Position().x, 1.0f);
    StepSeconds(0.25);
    EXPECT_EQ(events, std::vector<std::string>{"top"});
    StepSeconds(0.25);
    // On the way down at 0.75 s. The height would differ if the second PositionY tween had
    // replaced the first.
    EXPECT_FLOAT_EQ(go->Position().y, 0.5f);
    StepSeconds(0.25);
    EXPECT_EQ(go->Position(), Vector3(2, 0, 0));
    // Within the final step the inner tween completes before the sequence that contains it.
    EXPECT_EQ(events, (std::vector<std::string>{"top", "down", "done"}));
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, ARestartingSequenceResetsItsTweensEachLoop) {
    auto fader = Make<Fader>();
    int tops = 0;
    TweenEngine::NewSequence()
        ->Append(TweenEngine::To(fader.Get(), "Alpha", 0.5f, 0.5f)->From(0.0f))
        ->AppendCallback([&] { ++tops; })
        ->Append(TweenEngine::To(fader.Get(), "Alpha", 1.0f, 0.5f))
        ->SetLoops(2);
    for (int i = 0; i < 5; ++i) StepSeconds(0.25);
    // One loop lasts 1.0 s, so 1.25 s is halfway through the first tween again, between its given
    // start 0 and 0.5. Without the reset, Alpha would continue from the 1 reached by the loop
    // before.
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f) << "a quarter into the second loop";
    for (int i = 0; i < 3; ++i) StepSeconds(0.25);
    EXPECT_EQ(fader->alpha, 1.0f);
    // The callback is armed again for each loop and fires once in each.
    EXPECT_EQ(tops, 2);
}

TEST_F(TweenTest, SequencesNestInsertAndPingPong) {
    auto a = Make<Fader>();
    auto b = Make<Fader>();
    a->alpha = 0.0f;
    b->alpha = 0.0f;
    int halfway = 0;
    // A sequence can be placed like a single tween. It is inserted before time advances, so it
    // does not start on its own.
    auto* inner = TweenEngine::NewSequence()->Append(TweenEngine::To(b.Get(), "Alpha", 1.0f, 0.5f));
    TweenEngine::NewSequence()
        ->Append(TweenEngine::To(a.Get(), "Alpha", 1.0f, 1.0f))
        ->Insert(0.5f, inner)
        ->InsertCallback(0.5f, [&] { ++halfway; })
        ->SetLoops(2, LoopType::PingPong);

    // The outer tween fills 0 to 1.0 s, and the inner sequence fills the second half, 0.5 to 1.0
    // s. The inserted callback sits at 0.5 s.
    StepSeconds(0.25);
    EXPECT_EQ(b->alphaWrites, 0) << "placed later on the timeline";
    StepSeconds(0.25);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(a->alpha, 0.75f);
    // At 0.75 s the inner tween is 0.25 s into its 0.5 s.
    EXPECT_FLOAT_EQ(b->alpha, 0.5f);
    EXPECT_EQ(halfway, 1);
    StepSeconds(0.25);
    StepSeconds(0.25);
    // 1.25 s mirrors 0.75 s, so both values repeat, this time falling.
    EXPECT_FLOAT_EQ(a->alpha, 0.75f) << "on the way back";
    EXPECT_FLOAT_EQ(b->alpha, 0.5f);
    // Three more steps reach 2.0 s, the end of the way back, where both values must be exactly
    // what they were at the start.
    StepSeconds(0.25);
    StepSeconds(0.25);
    StepSeconds(0.25);
    EXPECT_EQ(a->alpha, 0.0f);
    EXPECT_EQ(b->alpha, 0.0f);
    EXPECT_EQ(halfway, 1) << "calls fire going forwards only";
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

}  // namespace
