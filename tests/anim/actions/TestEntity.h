/*
 * Supplies the entity that action tests animate and the fixture that steps it. The fixture
 * registers the entity's fields as named tween properties, creates the entity, and passes time to
 * its action list by hand, so actions move only by the seconds a test asks for. Animation calls
 * play nothing: they answer with values the test has set, and play requests are noted in order.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/actions/FEntityActionList.h"
#include "anim/actions/IAnimState.h"
#include "engine/Math.h"
#include "engine/tween/TweenProperties.h"
#include "support/EngineFixture.h"

namespace actions_test {

using math::Fix64;

/// Seconds as the actions count them.
inline Fix64 S(double seconds) {
    return Fix64::Make(seconds);
}

/// An animation handle whose state the test sets by hand.
class TestAnimState final : public anim::IAnimState {
public:
    float duration = 1.0f;
    float currentTime = 0.0f;
    float speed = 1.0f;
    bool enabled = true;

    float Duration() const override { return duration; }
    float CurrentTime() const override { return currentTime; }
    float Speed() const override { return speed; }
    bool Enabled() const override { return enabled; }
};

/// The smallest owner of actions: its own list, a few tweenable properties, and animations it only records.
class TestEntity final : public engine::Object, public anim::IEntity {
public:
    float alpha = 1.0f;
    float scale = 1.0f;
    // Registered below without a getter. The non-zero value lets a test tell a start read from
    // this field from the default start of zero.
    float unreadable = 7.0f;
    int count = 0;
    engine::Vector2 position{0.0f};
    engine::Vector4 weights{0.0f};
    engine::Color color = engine::Color::White();

    // Answers both PlayAnim and GetAnimLength, whatever name they are asked for.
    float animLength = 0.0f;
    // Null until a test sets it, and PlayAnimType returns it as it is, null included.
    engine::Ref<TestAnimState> animState;
    // Holds the requests in call order: the plain name from PlayAnim, and from PlayAnimType a text
    // such as "type 3" for type 3. Asking for a length leaves no entry.
    std::vector<std::string> played;

    anim::FEntityActionList& List() { return mList; }

    void AddAction(anim::FEntityAction* action) override { mList.AddAction(action); }
    void RemoveAction(anim::FEntityAction* action) override { mList.RemoveAction(action); }
    float PlayAnim(std::string_view name, bool) override {
        played.emplace_back(name);
        return animLength;
    }
    float GetAnimLength(std::string_view, bool) override { return animLength; }
    engine::Ref<anim::IAnimState> PlayAnimType(int animType, float, bool, anim::IAnimTagResponder*) override {
        played.push_back("type " + std::to_string(animType));
        return animState;
    }

    static void RegisterProperties() {
        // The fixture calls this before each test, but the static flag lets the registrations run
        // once per process.
        static bool registered = false;
        if (registered) return;
        registered = true;
        using P = engine::TweenProperties;
        // Tweens find a property by this exact string, so renaming one here means changing the
        // tests that use it.
        P::Register<TestEntity, float>(
            "Alpha", [](TestEntity& e) { return e.alpha; }, [](TestEntity& e, float v) { e.alpha = v; });
        P::Register<TestEntity, float>(
            "Scale", [](TestEntity& e) { return e.scale; }, [](TestEntity& e, float v) { e.scale = v; });
        // The null getter is deliberate: it gives the tests a property that can be written but not
        // read.
        P::Register<TestEntity, float>("Unreadable", nullptr, [](TestEntity& e, float v) { e.unreadable = v; });
        P::Register<TestEntity, int>(
            "Count", [](TestEntity& e) { return e.count; }, [](TestEntity& e, int v) { e.count = v; });
        P::Register<TestEntity, engine::Vector2>(
            "Position", [](TestEntity& e) { return e.position; },
            [](TestEntity& e, engine::Vector2 v) { e.position = v; });
        P::Register<TestEntity, engine::Vector4>(
            "Weights", [](TestEntity& e) { return e.weights; },
            [](TestEntity& e, engine::Vector4 v) { e.weights = v; });
        P::Register<TestEntity, engine::Color>(
            "Color", [](TestEntity& e) { return e.color; }, [](TestEntity& e, engine::Color v) { e.color = v; });
    }

private:
    // The constructor is private, so outside code has to create the entity through engine::Make,
    // which hands it out in a Ref.
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    TestEntity() = default;

    // Takes the entity as its owner. As the last member it is destroyed first, while the fields
    // that the properties write to still exist.
    anim::FEntityActionList mList{this};
};

/// A test with one owner of actions, whose properties tweens can reach.
class EntityActionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TestEntity::RegisterProperties();
        // Made afresh for each test, so the field values above are the start values that the tests
        // calculate from.
        owner = engine::Make<TestEntity>();
    }
    void TearDown() override {
        // Lets go of the entity before the engine fixture is torn down, so that the fixture's
        // reference does not keep it past the engine.
        owner = nullptr;
        EngineFixture::TearDown();
    }

    /// One frame's walk of the owner's actions, by the seconds given.
    void Step(double seconds) { owner->List().UpdateActions(S(seconds)); }
    /// Walks by the step until the action stops; the number of walks it took, or -1 when the limit is reached.
    int UpdatesToStop(anim::FEntityAction& action, Fix64 step = S(0.1), int limit = 100) {
        // The state is looked at after each walk, so even an action that had stopped before the
        // call gives 1, not 0. The default limit and step together cover ten seconds.
        for (int update = 1; update <= limit; ++update) {
            owner->List().UpdateActions(step);
            if (action.State() == anim::FEntityActionState::Stopped) return update;
        }
        return -1;
    }

    engine::Ref<TestEntity> owner;
};

}  // namespace actions_test
