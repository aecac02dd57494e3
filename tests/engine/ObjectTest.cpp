/*
 * Checks when counted objects are really freed. Dropping the last Ref only queues an object and
 * FreePending does the freeing, so a test drops its Refs, looks, calls FreePending and looks
 * again. Counted reports its end through an int the test owns, which therefore has to outlive the
 * object.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::Make;
using engine::Object;
using engine::Ref;
using engine::Weak;

class Counted : public Object {
public:
    explicit Counted(int* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~Counted() override {
        if (mDestroyed) ++*mDestroyed;
    }
    // A counted link, so two objects that point at each other keep both alive until one side is
    // cleared.
    Ref<Counted> peer;
    bool made = false;

protected:
    void OnMade() override { made = true; }

private:
    int* mDestroyed;
};

/// Hands out `this` from its constructor, which the deferred free makes safe.
class HandsOutThis : public Object {
public:
    HandsOutThis() { Ref<HandsOutThis> brief(this); }
};

using ObjectTest = testing_support::EngineFixture;

TEST_F(ObjectTest, FreedOnlyAtTheEndOfTheFrame) {
    int destroyed = 0;
    Counted* raw = nullptr;
    {
        auto object = Make<Counted>(&destroyed);
        raw = object.Get();
        EXPECT_TRUE(object->made);
    }
    EXPECT_EQ(destroyed, 0) << "a plain pointer stays good for the frame";
    EXPECT_EQ(raw->RefCount(), 0u);
    Object::FreePending();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, NewRefSavesAQueuedObject) {
    int destroyed = 0;
    // The temporary Ref ends with this statement, so the object has a count of zero and is already
    // queued when `saved` takes it.
    Counted* raw = Make<Counted>(&destroyed).Get();
    Ref<Counted> saved(raw);
    Object::FreePending();
    EXPECT_EQ(destroyed, 0);
    saved = nullptr;
    Object::FreePending();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, FreeingCascadesInOneCall) {
    int destroyed = 0;
    {
        auto a = Make<Counted>(&destroyed);
        a->peer = Make<Counted>(&destroyed);
        // Each object is held by the one before, so freeing the first releases the second during
        // the same FreePending, and so on to a count of 3.
        a->peer->peer = Make<Counted>(&destroyed);
    }
    Object::FreePending();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(ObjectTest, WeakReadsNullAfterFreeOrDestroy) {
    Weak<Counted> weak;
    Weak<Counted> destroyedLink;
    auto kept = Make<Counted>();
    {
        auto object = Make<Counted>();
        weak = object;
        EXPECT_EQ(weak.Get(), object.Get());
    }
    EXPECT_TRUE(weak) << "still there until the frame ends";
    Object::FreePending();
    EXPECT_FALSE(weak);

    destroyedLink = kept;
    kept->ClearWeakLinks();
    EXPECT_FALSE(destroyedLink);
    Weak<Counted> late(kept.Get());
    EXPECT_FALSE(late) << "links made after Destroy are born null";
}

TEST_F(ObjectTest, ConstructorMayHandOutThis) {
    auto object = Make<HandsOutThis>();
    Object::FreePending();
    // The brief Ref took the count to one and back to zero during construction; the object
    // survives because Make's Ref holds it by the time of FreePending.
    EXPECT_EQ(object->RefCount(), 1u);
}

TEST_F(ObjectTest, CyclesThatAreBrokenAreFreed) {
    int destroyed = 0;
    {
        auto a = Make<Counted>(&destroyed);
        auto b = Make<Counted>(&destroyed);
        a->peer = b;
        b->peer = a;
        b->peer = nullptr;  // an ended object drops its Refs to its peers
    }
    Object::FreePending();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
