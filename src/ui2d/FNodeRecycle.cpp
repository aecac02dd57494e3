// A node's recycle identity: its place in the tree as a list of ids, compared between bakes.
#include "ui2d/FNode.h"

namespace ui2d {

void FNode::MarkRecycleAddressDirtyRecursive() {
    mRecycleAddressDirty = true;
    for (const auto& child : mChildNodes)
        if (child) child->MarkRecycleAddressDirtyRecursive();
}

// The list runs from this node up to the root: auto id 2 below a root with auto id 0 gives {2, 0}.
// It is rebuilt only after being marked dirty.
void FNode::UpdateRecycleAddress() {
    if (!mRecycleAddressDirty) return;
    mRecycleAddressDirty = false;
    mRecycleAddress.clear();
    // This node's own setting picks the kind of id for the whole list, so a manual id here puts
    // the ancestors' manual ids in too, even where they are -1.
    const bool useAutoIds = ManualRecycleID == -1;
    for (const FNode* level = this; level; level = level->Parent()) {
        // The list ends at this level, so a move of the subtree above it does not alter the
        // address.
        if (level->ManualRecycleID == cRecycleTop) {
            mRecycleAddress.push_back(cRecycleTopMark);
            return;
        }
        mRecycleAddress.push_back(useAutoIds ? level->AutoRecycleID : level->ManualRecycleID);
    }
}

void FNode::SetManualRecycleID(int id) {
    ManualRecycleID = id;
    // The addresses below pass through this level too.
    MarkRecycleAddressDirtyRecursive();
    UpdateRecycleAddress();
}

bool FNode::HasSameRecycleSignature(const std::vector<int>& recycleAddress) {
    UpdateRecycleAddress();
    return mRecycleAddress == recycleAddress;
}

// Compares level by level without the cached lists. Both chains must end together, so equal ids at
// different depths do not match.
bool FNode::HasSameRecycleSignature(const FNode& other) const {
    const FNode* mine = this;
    const FNode* theirs = &other;
    for (; mine && theirs; mine = mine->Parent(), theirs = theirs->Parent()) {
        const bool autoMatch = mine->AutoRecycleID == theirs->AutoRecycleID;
        const bool manualMatch = mine->ManualRecycleID != -1 && mine->ManualRecycleID == theirs->ManualRecycleID;
        if (!autoMatch && !manualMatch) return false;
    }
    return mine == nullptr && theirs == nullptr;
}

}  // namespace ui2d
