#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/defs/AnimFacing.h"
#include "anim/defs/FAnimTag.h"
#include "core/FXmlElement.h"

namespace game {

class FAnimSet;

/// One playable variant of an animation: a sprite sheet, its frame range, speed, looping and flips, and the frame
/// tags that fire game events while it plays. Shared read-only by everything that plays it.
class FAnimEntry {
public:
    /// The set's type id, "_" and the facing name ("0_DOWN"); it keys the played animation in the sprite cache.
    std::string Name;
    std::string SpriteSheet;
    int FPS = 0;
    int Loops = 0;
    int FrameStart = 0;
    int FrameEnd = 0;
    bool Reversed = false;
    int Rotation = 0;
    /// Seconds of pause between passes.
    float LoopInterval = 0.0f;
    AnimFacing Facing = AnimFacing::LEFT;
    bool FlipX = false;
    bool FlipY = false;
    int Weight = 1;

    /// False when the element names no sprite sheet. Values it leaves out come from the set.
    bool LoadXml(const FAnimSet& set, const core::FXmlElement& root);

    /// The tags, ordered by frame; tags of one frame keep their file order.
    const std::vector<std::unique_ptr<FAnimTag>>& Tags() const { return mTags; }

    /// Fires the tags of the current frame on the responder; a tag that plays only on the first pass fires only
    /// while `firstRun` holds. `totalFrames` is accepted for callers that know it and changes nothing.
    void EvaluateTags(int currentFrame, int totalFrames, int actionID, IAnimTagResponder& responder,
                      bool firstRun) const;
    /// The number of tags of that kind whose Primary equals `primary`.
    int GetTagCount(AnimTagTypes tagType, bool primary) const;
    void ClampTagFrames(int low, int high);

    std::string ToString() const;

private:
    std::vector<std::unique_ptr<FAnimTag>> mTags;
};

}  // namespace game
