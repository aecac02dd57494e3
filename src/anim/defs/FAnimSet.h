#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/defs/FAnimEntry.h"

namespace math {
class FRandom;
}

namespace game {

/// All variants of one animation type ("Walk") within a definition. Its values are only the defaults of its
/// variants.
class FAnimSet {
public:
    static constexpr int cDefaultFPS = 12;

    int AnimType = -1;
    int FPS = cDefaultFPS;
    int Loops = 1;
    float LoopInterval = 0.0f;
    /// -1: the sheet's first sprite.
    int FrameStart = -1;
    /// -1: the sheet's last sprite.
    int FrameEnd = -1;
    bool Reversed = false;
    int Rotation = 0;

    /// False when the element names no type.
    bool LoadXml(const core::FXmlElement& root);

    const std::vector<std::unique_ptr<FAnimEntry>>& AnimEntries() const { return mAnimEntries; }
    int TotalWeight() const { return mTotalWeight; }
    bool HasEntries() const { return !mAnimEntries.empty(); }

    /// A variant drawn by weight; null when there are none or the weights never reach the draw.
    FAnimEntry* Select(math::FRandom& random) const;
    /// The first variant in file order with exactly that facing.
    FAnimEntry* GetAnimEntryByFacing(AnimFacing facing) const;
    FAnimEntry* GetAnimEntryByIndex(int index) const;
    int GetIndexForAnimEntry(const FAnimEntry* entry) const;

    std::string ToString() const;

private:
    std::vector<std::unique_ptr<FAnimEntry>> mAnimEntries;
    int mTotalWeight = 0;
};

}  // namespace game
