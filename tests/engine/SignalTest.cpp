/*
 * Checks how signals keep their handlers: registered under an owner plus a method or a name,
 * dropped when the owner goes, and called in the order of adding while handlers change the list in
 * mid-raise. Listener writes its name and the value to a shared Log, so "a1" means that listener a
 * got value 1. The last two tests cover LockedSignal, whose list may change on one thread while
 * another raises it.
 */
#include "engine/Signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using engine::Make;
using engine::Object;
using engine::Ref;
using engine::Signal;

struct Log {
    std::vector<std::string> calls;
};

class Listener : public Object {
public:
    Listener(Log* log, std::string name) : mLog(log), mName(std::move(name)) {}
    void OnEvent(int value) { mLog->calls.push_back(mName + std::to_string(value)); }
    void RemoveSelf(int value) {
        OnEvent(value);
        signal->Remove(this, &Listener::RemoveSelf);
    }
    Signal<int>* signal = nullptr;

private:
    Log* mLog;
    std::string mName;
};

using SignalTest = testing_support::EngineFixture;

TEST_F(SignalTest, AddingTwiceAddsOnceAndRemovalIsByName) {
    Log log;
    Signal<int> signal;
    auto a = Make<Listener>(&log, "a");
    signal.Add(a.Get(), &Listener::OnEvent);
    signal.Add(a.Get(), &Listener::OnEvent);
    signal.Add(a.Get(), "lambda", [&](int v) { log.calls.push_back("l" + std::to_string(v)); });
    // Same owner and same name as the line above, so this lambda is ignored and the first one
    // stays.
    signal.Add(a.Get(), "lambda", [&](int) { log.calls.push_back("again"); });
    signal.Raise(1);
    signal.Remove(a.Get(), &Listener::OnEvent);
    signal.Remove(a.Get(), "lambda");
    signal.Raise(2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "l1"}));
}

TEST_F(SignalTest, HandlerEndsWithItsOwner) {
    Log log;
    Signal<int> signal;
    {
        auto a = Make<Listener>(&log, "a");
        signal.Add(a.Get(), &Listener::OnEvent);
    }
    // The signal does not keep the listener alive: once it is freed its handler is no longer
    // called, and after the raise Count is zero.
    Object::FreePending();
    signal.Raise(1);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(signal.Count(), 0u);
}

TEST_F(SignalTest, RemovingItselfSkipsNobody) {
    Log log;
    Signal<int> signal;
    auto a = Make<Listener>(&log, "a");
    auto b = Make<Listener>(&log, "b");
    a->signal = &signal;
    signal.Add(a.Get(), &Listener::RemoveSelf);
    signal.Add(b.Get(), &Listener::OnEvent);
    // The handler of a leaves the list in mid-raise, and b right behind it must still be reached,
    // hence "b1".
    signal.Raise(1);
    signal.Raise(2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(SignalTest, AddedDuringARaiseWaitsUnlessIncluded) {
    Log log;
    Signal<int> signal;
    auto a = Make<Listener>(&log, "a");
    auto b = Make<Listener>(&log, "b");
    signal.Add(a.Get(), "adder", [&](int) { signal.Add(b.Get(), &Listener::OnEvent); });
    signal.Raise(1);
    EXPECT_TRUE(log.calls.empty());
    // Takes out the handler added by the first raise, so that the second raise has to add it
    // afresh.
    signal.Remove(b.Get(), &Listener::OnEvent);
    signal.RaiseIncludingAdded(2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b2"}));
}

TEST_F(SignalTest, RemovedMeanwhileIsNotCalledUnlessAddedAgain) {
    Log log;
    Signal<int> signal;
    auto a = Make<Listener>(&log, "a");
    auto b = Make<Listener>(&log, "b");
    auto c = Make<Listener>(&log, "c");
    // Here b is removed before its turn and stays silent; c is removed too but added back, and so
    // still gets its call in this raise.
    signal.Add(a.Get(), "first", [&](int) {
        signal.Remove(b.Get(), &Listener::OnEvent);
        signal.Remove(c.Get(), &Listener::OnEvent);
        signal.Add(c.Get(), &Listener::OnEvent);
    });
    signal.Add(b.Get(), &Listener::OnEvent);
    signal.Add(c.Get(), &Listener::OnEvent);
    signal.Raise(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"c1"}));
}

TEST_F(SignalTest, LambdaMayReplaceItselfWhileRunning) {
    Signal<> signal;
    auto owner = Make<Listener>(nullptr, "o");
    int calls = 0;
    std::string captured(64, 'x');  // a capture large enough to live on the heap
    signal.Add(owner.Get(), "self", [&, captured] {
        // The running lambda removes itself and later reads `captured`, so the signal has to keep
        // the old callable alive until it returns. The first raise adds 1, the second runs the
        // replacement and adds 10: 11 in all.
        signal.Remove(owner.Get(), "self");
        signal.Add(owner.Get(), "self", [&] { calls += 10; });
        calls += static_cast<int>(captured.size() == 64);
    });
    signal.Raise();
    signal.Raise();
    EXPECT_EQ(calls, 11);
}

TEST_F(SignalTest, LockedSignalAddsOnceAndSkipsHandlersRemovedDuringARaise) {
    engine::LockedSignal<int> signal;
    std::vector<std::string> calls;
    int owner = 0;
    signal.Add(&owner, "first", [&](int v) {
        calls.push_back("first" + std::to_string(v));
        signal.Remove(&owner, "second");
    });
    signal.Add(&owner, "first", [&](int) { calls.push_back("again"); });
    signal.Add(&owner, "second", [&](int v) { calls.push_back("second" + std::to_string(v)); });
    EXPECT_EQ(signal.Count(), 2u);
    signal.Raise(1);
    signal.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2"}));
}

TEST_F(SignalTest, LockedSignalMayBeRaisedWhileAnotherThreadChangesIt) {
    engine::LockedSignal<> signal;
    std::atomic<int> calls = 0;
    int owner = 0;
    signal.Add(&owner, "steady", [&] { ++calls; });
    std::thread raiser([&] {
        for (int i = 0; i < 1000; ++i) signal.Raise();
    });
    for (int i = 0; i < 1000; ++i) {
        signal.Add(&owner, "coming and going", [] {});
        signal.Remove(&owner, "coming and going");
    }
    // The join comes before the read, and before the signal and the counter go out of scope, since
    // the thread's work uses both by reference.
    raiser.join();
    EXPECT_EQ(calls.load(), 1000);
}

}  // namespace
