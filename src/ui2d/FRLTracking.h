#pragma once

#include "engine/Object.h"

namespace ui2d {

class FNode;
class FRenderLayer;

/// One span of a node's geometry inside one render layer, shared by the node's list and the layer's list, so
/// that the node's quads can be taken out again without rebuilding the layer. A span written before the layer
/// was recycled (another generation) is stale and removes nothing.
struct FRLTracking {
    engine::Weak<FNode> mNode;
    engine::Weak<FRenderLayer> mLayer;
    int mStartingVert = -1;
    int mNumTris = 1;
    int mLayerGeneration = 0;
    int mNumVerts = 0;
    int mStartingIndex = -1;
};

}  // namespace ui2d
