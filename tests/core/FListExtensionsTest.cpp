#include "core/FListExtensions.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace core;

TEST(FListExtensionsTest, QuickSelectPartitionsAroundTheFirstElement) {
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
    const auto run = [](void* argument) -> void* {
        auto* work = static_cast<Job*>(argument);
        work->found = FListExtensions::QuickSelect(work->list, cCount - 1);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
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

}  // namespace
