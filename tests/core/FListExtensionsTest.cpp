/*
 * Pins the list helpers to exact results: selecting the element of a given rank, searching from an
 * index, and shuffling. QuickSelect reorders the list it is given, so its results are checked
 * together with the arrangement it leaves behind. The shuffles draw either from a seeded source
 * that records its ranges or from the shared generic one, whose state tells whether anything was
 * drawn.
 */
#include "core/FListExtensions.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace core;

TEST(FListExtensionsTest, QuickSelectPartitionsAroundTheFirstElement) {
    // k is a zero-based rank: {5, 1, 4, 2, 3} with k = 2 gives 3. after is the list as left by the
    // selection, where the places before k hold no larger values but need not be sorted, as in {2,
    // 1, 3, 4, 5}.
    struct Case {
        std::vector<int> list;
        int k;
        int expected;
        std::vector<int> after;
    };
    for (Case c : {Case{{5, 1, 4, 2, 3}, 2, 3, {2, 1, 3, 4, 5}}, Case{{4, 8, 1, 9, 2, 7}, 3, 7, {2, 1, 4, 7, 8, 9}},
                   Case{{3, 3, 3}, 1, 3, {3, 3, 3}}, Case{{42}, 0, 42, {42}}}) {
        EXPECT_EQ(FListExtensions::QuickSelect(c.list, c.k), c.expected);
        EXPECT_EQ(c.list, c.after);
    }
}

TEST(FListExtensionsTest, QuickSelectTakesAComparisonOrAComparer) {
    std::vector<int> list{5, 1, 4, 2, 3};
    // b - a reverses the order: for 5 and 1 it is -4, so 5 comes first and rank 0 is the largest
    // value.
    EXPECT_EQ(FListExtensions::QuickSelect(list, 0, [](int a, int b) { return b - a; }), 5);
    struct Descending {
        int Compare(int a, int b) const { return b - a; }
    };
    EXPECT_EQ(FListExtensions::QuickSelect(list, 4, Descending{}), 1);
}

TEST(FListExtensionsTest, QuickSelectOnASortedRangeRunsInSmallStack) {
    // The pivot is always the first element, so an ordered range narrows by one element a round: one stack frame
    // a round would overflow this thread's small stack long before the end.
    constexpr int cCount = 10000;
    // 131072 bytes over 10000 rounds leaves about 13 bytes a round, too little for a stack frame
    // each.
    constexpr std::size_t cStackBytes = 128 * 1024;
    struct Job {
        std::vector<int> list;
        int found = -1;
    } job;
    for (int i = 0; i < cCount; ++i) job.list.push_back(i);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, cStackBytes);
    pthread_t thread;
    // Without captures the lambda converts to the plain function pointer pthread_create takes, so
    // the job travels through the void argument.
    const auto run = [](void* argument) -> void* {
        auto* work = static_cast<Job*>(argument);
        work->found = FListExtensions::QuickSelect(work->list, cCount - 1);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    // The join must come before found is read, and before job, which lives on this stack, goes
    // away.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(job.found, cCount - 1);
}

TEST(FListExtensionsTest, ContainsStartsAtTheIndex) {
    const std::vector<std::optional<std::string>> list{"a", "b", std::nullopt};
    EXPECT_TRUE(FListExtensions::Contains(list, std::optional<std::string>(), 0));
    EXPECT_FALSE(FListExtensions::Contains(list, std::optional<std::string>("a"), 1));
    EXPECT_TRUE(FListExtensions::Contains(list, std::optional<std::string>("b"), 1));
}

/// Records the range of every exclusive draw it makes.
class RecordingRandom : public math::FRandom {
public:
    using FRandom::FRandom;
    int RangeIntExclusive(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        // Forwards to the real generator, so recording does not change the values drawn for a
        // seed.
        return FRandom::RangeIntExclusive(minInclusive, maxExclusive);
    }
    std::vector<std::pair<int, int>> ranges;
};

TEST(FListExtensionsTest, ShuffleDrawsOncePerPlaceFromTheFront) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    RecordingRandom random(1234);
    FListExtensions::Shuffle(list, random);
    // Place i draws from i up to the end, excluded. Four elements need three draws, since the last
    // place has no choice left.
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));

    std::vector<char> again{'a', 'b', 'c', 'd'};
    RecordingRandom sameSeed(1234);
    FListExtensions::Shuffle(again, sameSeed);
    EXPECT_EQ(again, list);

    std::vector<char> single{'a'};
    FListExtensions::Shuffle(single, random);
    FListExtensions::Shuffle(&single, static_cast<math::FRandom*>(nullptr));
    FListExtensions::Shuffle(static_cast<std::vector<char>*>(nullptr), &random);
    EXPECT_EQ(random.ranges.size(), 3u);
}

TEST(FListExtensionsTest, ShuffleFromAnIndexKeepsTheElementsBeforeIt) {
    auto& generic = math::FRandom::Generic();
    const auto before = generic.CopyState();
    std::vector<int> two{1, 2};
    FListExtensions::Shuffle(two, 1, -1);
    EXPECT_EQ(generic.CopyState(), before);  // nothing drawn

    std::set<std::vector<int>> seen;
    // A fair shuffle would miss one of the two orders in 64 rounds with a chance of 2 in 2^64.
    for (int round = 0; round < 64; ++round) {
        std::vector<int> three{1, 2, 3};
        FListExtensions::Shuffle(three, 1, -1);
        EXPECT_EQ(three[0], 1);
        seen.insert(three);
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 3}, {1, 3, 2}}));

    std::vector<int> many{0, 1, 2, 3, 4, 5};
    FListExtensions::Shuffle(many, 0, 99);  // past the end: the last index
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
