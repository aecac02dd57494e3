/*
 * Turns one variant element into sprite, timing and tag data, and fires its tags as playback
 * reaches their frames. Loading copies defaults from the owning set, so the set must have read its
 * own attributes beforehand, and it finishes by sorting the tags by frame. Firing then only reads
 * that list and leaves every reaction to the responder.
 */
#include "anim/defs/FAnimEntry.h"

#include <fmt/format.h>

#include <algorithm>

#include "anim/defs/FAnimSet.h"
#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

bool FAnimEntry::LoadXml(const FAnimSet& set, const core::FXmlElement& root) {
    if (!FXmlElementExtensions::TryGetAttrib(root, "SpriteSheet", SpriteSheet)) return false;
    Weight = FXmlElementExtensions::GetAttrib(root, "Weight", 1);
    // The result of the parse goes unchecked, so DOWN is put in beforehand to replace the member's
    // initial LEFT.
    Facing = AnimFacing::DOWN;
    core::FEnum::TryParse(FXmlElementExtensions::GetAttrib(root, "Facing", ""), Facing);
    // Needs Facing settled first. Type id 1 facing DOWN gives "1_DOWN", so two variants of one set
    // with the same facing share a name.
    Name = fmt::format("{}_{}", set.AnimType, AnimFacingName(Facing));
    FlipX = FXmlElementExtensions::GetAttrib(root, "FlipX", false);
    FlipY = FXmlElementExtensions::GetAttrib(root, "FlipY", false);
    FrameStart = FXmlElementExtensions::GetAttrib(root, "FrameStart", set.FrameStart);
    FrameEnd = FXmlElementExtensions::GetAttrib(root, "FrameEnd", set.FrameEnd);
    FPS = FXmlElementExtensions::GetAttrib(root, "FPS", set.FPS);
    Loops = FXmlElementExtensions::GetAttrib(root, "Loops", set.Loops);
    Rotation = FXmlElementExtensions::GetAttrib(root, "Rotation", set.Rotation);
    LoopInterval = FXmlElementExtensions::GetAttrib(root, "LoopInterval", set.LoopInterval);
    Reversed = FXmlElementExtensions::GetAttrib(root, "Reversed", set.Reversed);
    // An element that yields no tag is dropped without failing the variant.
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root))
        if (std::unique_ptr<FAnimTag> tag = FAnimTag::CreateFromXml(child)) mTags.push_back(std::move(tag));
    std::stable_sort(mTags.begin(), mTags.end(), [](const auto& a, const auto& b) { return a->Frame < b->Frame; });
    return true;
}

// Matches on equality, so a frame the caller skips does not fire its tags later.
void FAnimEntry::EvaluateTags(int currentFrame, int /*totalFrames*/, int actionID, IAnimTagResponder& responder,
                              bool firstRun) const {
    // A responder may stop the animation or remove its owner; the entry itself is shared and outlives that.
    for (const auto& tag : mTags)
        if (tag->Frame == currentFrame && (tag->PlayOnLoops || firstRun)) responder.FireTag(*tag, actionID);
}

int FAnimEntry::GetTagCount(AnimTagTypes tagType, bool primary) const {
    return static_cast<int>(std::count_if(mTags.begin(), mTags.end(), [&](const auto& tag) {
        return tag->TagType == tagType && tag->Primary() == primary;
    }));
}

// Clamping never swaps two frames, so the sorted order survives: frames 2, 7 and 12 clamped to
// 0..9 become 2, 7 and 9.
void FAnimEntry::ClampTagFrames(int low, int high) {
    for (const auto& tag : mTags) tag->ClampFrame(low, high);
}

std::string FAnimEntry::ToString() const {
    return fmt::format(
        "[FAnimEntry: Name={0}, Facing={1}, Weight={2}, FlipX={3}, FlipY={4}, SpriteSheet={5}, FrameStart={6}, "
        "FrameEnd={7}, FPS={8}, Loops={9}, Reversed={10}, Rotation={11}]",
        Name, AnimFacingName(Facing), Weight, FlipX ? "True" : "False", FlipY ? "True" : "False", SpriteSheet,
        FrameStart, FrameEnd, FPS, Loops, Reversed ? "True" : "False", Rotation);
}

}  // namespace game
