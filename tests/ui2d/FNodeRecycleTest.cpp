#include <gtest/gtest.h>

#include <vector>

#include "engine/Object.h"
#include "support/TesseraFixture.h"
#include "ui2d/FNode.h"

using engine::Make;
using ui2d::FNode;

namespace {

using FNodeRecycleTest = testing_support::TesseraFixture;

// root -> mid -> leaf, with auto ids leaf 1 (first child of mid), mid 2 (second child of root).
struct Chain {
    engine::Ref<FNode> root = Make<FNode>("root");
    engine::Ref<FNode> first = Make<FNode>("first");
    engine::Ref<FNode> mid = Make<FNode>("mid");
    engine::Ref<FNode> leaf = Make<FNode>("leaf");
    Chain() {
        root->AddChild(first.Get());
        root->AddChild(mid.Get());
        mid->AddChild(leaf.Get());
    }
};

TEST_F(FNodeRecycleTest, AnAddressListsTheAutoIdsUpToTheRootOrStopsAtARecycleTop) {
    Chain chain;
    chain.leaf->UpdateRecycleAddress();
    EXPECT_EQ(chain.leaf->RecycleAddress(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(chain.leaf->HasSameRecycleSignature(std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(chain.leaf->HasSameRecycleSignature(std::vector<int>{1, 2}));

    // A recycle top above the leaf ends its address; the leaf's cached one must not survive the change.
    chain.mid->SetManualRecycleID(FNode::cRecycleTop);
    EXPECT_TRUE(chain.leaf->HasSameRecycleSignature(std::vector<int>{1, FNode::cRecycleTopMark}));

    // A node with a manual id of its own reads the manual ids of every level.
    chain.mid->SetManualRecycleID(7);
    chain.leaf->SetManualRecycleID(5);
    EXPECT_EQ(chain.leaf->RecycleAddress(), (std::vector<int>{5, 7, -1}));
}

TEST_F(FNodeRecycleTest, MovingANodeRenewsTheAddressesOfItsWholeSubtree) {
    Chain chain;
    chain.leaf->UpdateRecycleAddress();
    // Adding mid again renumbers it; taking it off shortens the leaf's chain.
    chain.root->AddChild(chain.mid.Get());
    EXPECT_TRUE(chain.leaf->RecycleAddressDirty());
    EXPECT_TRUE(chain.leaf->HasSameRecycleSignature(std::vector<int>{1, 3, 0}));
    chain.root->RemoveChild(chain.mid.Get());
    EXPECT_TRUE(chain.leaf->HasSameRecycleSignature(std::vector<int>{1, 3}));
}

TEST_F(FNodeRecycleTest, TwoNodesMatchLevelByLevelByAutoIdOrTheirOwnManualId) {
    Chain a, b, cut;
    EXPECT_TRUE(a.leaf->HasSameRecycleSignature(*b.leaf));
    // Cut off below its root, the leaf's chain matches every level it still has, but ends one level early.
    cut.root->RemoveChild(cut.mid.Get());
    EXPECT_FALSE(a.leaf->HasSameRecycleSignature(*cut.leaf));
    EXPECT_FALSE(cut.leaf->HasSameRecycleSignature(*a.leaf));

    // Renumbered mid no longer matches by auto id; equal manual ids on this side's level make it match again.
    b.root->AddChild(b.mid.Get());
    EXPECT_FALSE(a.leaf->HasSameRecycleSignature(*b.leaf));
    a.mid->ManualRecycleID = 4;
    b.mid->ManualRecycleID = 4;
    EXPECT_TRUE(a.leaf->HasSameRecycleSignature(*b.leaf));
}

}  // namespace
