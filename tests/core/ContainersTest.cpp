/*
 * Checks three small core containers: the min-heap, the dictionary of several values per key, and
 * the tuple. The heap tests pin down the order among equal costs as well as the sorted order,
 * because callers can observe it. The dictionary test runs as one sequence in which each step
 * relies on what the earlier ones added or removed. The tuple test ties equality, hash and printed
 * form together, and ends by using tuples as set keys.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/FMinHeap.h"
#include "core/FMultiDictionary.h"
#include "core/FTuple.h"

namespace {

using namespace core;

/// A cost with an identity, to see which of two equal items the heap gives first.
struct Cost {
    int cost;
    char id;
    // Only the cost is compared, so items with different ids tie and the id shows which came out
    // first.
    int CompareTo(const Cost& other) const { return cost - other.cost; }
};

// Draining leaves the heap empty, which lets a test fill the same heap again.
std::string Drain(FMinHeap<Cost>& heap) {
    std::string order;
    while (heap.Count() > 0) order += heap.ExtractMin().id;
    return order;
}

TEST(FMinHeapTest, ExtractsInOrderAndFailsWhenEmpty) {
    FMinHeap<int> heap(4);
    for (int value : {5, 3, 8, 1}) heap.Insert(value);
    EXPECT_EQ(heap.Peek(), 1);
    std::vector<int> out;
    while (heap.Count() > 0) out.push_back(heap.ExtractMin());
    EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 8}));
    EXPECT_THROW(heap.ExtractMin(), std::out_of_range);
    EXPECT_THROW(heap.Peek(), std::out_of_range);
}

TEST(FMinHeapTest, TiesFollowTheSiftRules) {
    // Worked by hand from the sift rules: an equal child never rises, and the right child wins only when
    // strictly smaller. Neither first-in-first-out (abcd) nor last-in-first-out.
    FMinHeap<Cost> heap;
    for (Cost item : {Cost{1, 'a'}, Cost{1, 'b'}, Cost{1, 'c'}, Cost{1, 'd'}}) heap.Insert(item);
    // The heap lies as a, b, c, d. Taking a moves d to the root, where its equal children leave
    // it; taking d moves c there, and b comes last.
    EXPECT_EQ(Drain(heap), "adcb");

    // The y rises above x, and z stays under its equal y. Once y is taken, z moves to the root and
    // is already below x in cost.
    for (Cost item : {Cost{2, 'x'}, Cost{1, 'y'}, Cost{1, 'z'}}) heap.Insert(item);
    EXPECT_EQ(Drain(heap), "yzx");
}

TEST(FMinHeapTest, ClearHandsTheItemsBack) {
    FMinHeap<int> heap;
    // The 2 swaps places with the 4 and the 9 stays put, so the items lie as 2, 4, 9. Clear hands
    // them over as they lie, without sorting.
    for (int value : {4, 2, 9}) heap.Insert(value);
    std::vector<int> recycled;
    heap.Clear(&recycled);
    EXPECT_EQ(recycled, (std::vector<int>{2, 4, 9}));  // heap order
    EXPECT_EQ(heap.Count(), 0);
    heap.Insert(1);
    heap.Clear();
    EXPECT_EQ(heap.Count(), 0);
}

TEST(FMultiDictionaryTest, KeepsValuesPerKeyInOrderAdded) {
    FMultiDictionary<std::string, std::string> dictionary;
    dictionary.Add("a", "x");
    dictionary.Add("b", "z");
    dictionary.Add("a", "y");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Walks the dictionary anew at each call, so every comparison sees the state after the latest
    // change.
    const auto pairs = [&] {
        Pairs all;
        for (auto [key, value] : dictionary) all.emplace_back(key, value);
        return all;
    };
    EXPECT_EQ(pairs(), (Pairs{{"a", "x"}, {"a", "y"}, {"b", "z"}}));
    EXPECT_EQ(dictionary.Get("a", 1), "y");
    // An index past the key's two values gives the default string instead of failing.
    EXPECT_EQ(dictionary.Get("a", 2), "");
    EXPECT_EQ(dictionary.GetLast("a"), "y");

    dictionary.Remove("a", "x");
    EXPECT_EQ(pairs(), (Pairs{{"a", "y"}, {"b", "z"}}));
    dictionary.Remove("a", "y");
    ASSERT_NE(dictionary.GetList("a"), nullptr);  // the key stays with an empty list
    EXPECT_EQ(pairs(), (Pairs{{"b", "z"}}));

    // Removing by key alone drops the list too, so GetList turns null where removing the last
    // value had left an empty list.
    dictionary.Remove("a");
    EXPECT_EQ(dictionary.GetList("a"), nullptr);
    EXPECT_EQ(dictionary.GetCount("a"), 0);
    EXPECT_EQ(dictionary.GetFirst("a"), "");
    EXPECT_EQ(dictionary.GetFirst("a", "none"), "none");
    dictionary.Remove("missing", "x");
}

TEST(FTupleTest, ComparesHashesAndPrintsItemByItem) {
    const FTuple<std::string, int> a1("a", 1);
    const FTuple<std::string, int> alsoA1(std::string("a"), 1);
    const FTuple<std::string, int> a2("a", 2);
    EXPECT_EQ(a1, alsoA1);
    EXPECT_EQ(a1.GetHashCode(), alsoA1.GetHashCode());
    EXPECT_NE(a1, a2);

    const FTuple<int, int, int> three(1, 2, 3);
    // Each step multiplies by 33 and xors in the next item's hash, with 2 and 3 standing for their
    // own hashes. If 1 also hashes to itself: 33 ^ 2 = 35, 35 * 33 = 1155, 1155 ^ 3 = 1152.
    const std::uint32_t h1 = static_cast<std::uint32_t>(std::hash<int>{}(1));
    EXPECT_EQ(three.GetHashCode(), ((h1 * 33u) ^ 2u) * 33u ^ 3u);
    EXPECT_EQ((FTuple<int, int>(1, 2).ToString()), "1,2");
    EXPECT_EQ(three.ToString(), "1,2,3");
    EXPECT_EQ(three.ToString("{2}-{0}"), "3-1");

    std::unordered_set<FTuple<std::string, int>> keys{a1};
    EXPECT_TRUE(keys.contains(alsoA1));
    EXPECT_FALSE(keys.contains(a2));
}

}  // namespace
