/*
 * Builds sprite animations from definition entries and caches them in two levels, by unit look and
 * then by entry name. GetOrCreateAnimation fills the cache: it reuses a stored animation while the
 * definitions it was built from are in force, and otherwise has BuildFrames pick the frames out of
 * the look's sprite sheet. It also counts a use of the look, and ClearLeastUsedUnits reads those
 * counts to choose which looks to drop. Cache and counts are static, so all callers share them.
 */
#include "anim/sprites/FAnimationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimEntry.h"
#include "engine/render/SpriteSheet.h"
#include "engine/resources/Resources.h"

namespace game {

// AnimEntry is a raw pointer into the definitions and is given out only while their generation is
// the one noted at the build. Callers must expect null and ask again each time rather than keep
// the pointer.
const FAnimEntry* FAnimation::Entry() const {
    return DefsGeneration == FAnimDefManager::Generation() ? AnimEntry : nullptr;
}

std::shared_ptr<FAnimation> FAnimationManager::GetOrCreateAnimation(std::string_view unitName, FAnimEntry& animEntry) {
    UnitDict& bucket = GetOrCreateUnitDict(unitName);
    auto found = bucket.find(animEntry.Name);
    // Frames built from definitions since replaced are built again from the entry in force.
    if (found == bucket.end() || !found->second->Entry()) {
        auto animation = std::make_shared<FAnimation>();
        animation->Name = animEntry.Name;
        animation->FPS = animEntry.FPS;
        animation->AnimEntry = &animEntry;
        animation->DefsGeneration = FAnimDefManager::Generation();
        BuildFrames(*animation, animEntry, unitName);
        // Assigning replaces only the cache's share; whoever still plays the outdated animation
        // keeps it alive through its own pointer.
        found = bucket.insert_or_assign(animEntry.Name, std::move(animation)).first;
    }
    auto usage = mUnitUsages.find(std::string(unitName));
    // A look counted for the first time is appended with 0, and its place in the map later decides
    // ties in the trim.
    if (usage == mUnitUsages.end()) usage = mUnitUsages.emplace(std::string(unitName), 0).first;
    ++usage->second;
    return found->second;
}

void FAnimationManager::BuildFrames(FAnimation& animation, FAnimEntry& animEntry, std::string_view unitName) {
    const std::string path = fmt::format(cSpriteSheetPathFormat, unitName, animEntry.SpriteSheet);
    // Leaving early here or below gives an animation without frames, which is cached all the same,
    // so the sheet is not tried again for this entry until the definitions change.
    if (!engine::Resources::Expect(path, engine::ResourceKind::SpriteSheet)) return;
    const auto sheet = engine::Resources::Load<engine::SpriteSheet>(path, engine::ResourceKind::SpriteSheet);
    if (!sheet || sheet->Count() == 0) return;
    const auto& sprites = sheet->Sprites();
    const int last = sheet->Count() - 1;
    // A range that reaches past the sheet is held to the sprites there are.
    const int start = std::clamp(animEntry.FrameStart < 0 ? 0 : animEntry.FrameStart, 0, last);
    // A negative end means the last sprite. On a sheet of 8, a start of 2 with an end of -1 gives
    // sprites 2 to 7, and an end of 12 is held to 7 as well.
    const int end = std::clamp(animEntry.FrameEnd < 0 ? last : animEntry.FrameEnd, 0, last);
    // The passes are written out in full: sprites 2 to 4 with Loops at 2 become 2, 3, 4, 2, 3, 4,
    // or 4, 3, 2, 4, 3, 2 when reversed. With Loops at 0 there are no frames.
    for (int pass = 0; pass < animEntry.Loops; ++pass) {
        if (animEntry.Reversed)
            for (int i = end; i >= start; --i) animation.Frames.push_back(sprites[i]);
        else
            for (int i = start; i <= end; ++i) animation.Frames.push_back(sprites[i]);
    }
    // The entry is shared by every look; a sheet that gave nothing must not pull its tags to -1 for the others.
    if (!animation.Frames.empty()) animEntry.ClampTagFrames(0, animation.FrameCount() - 1);
}

// The reference stays valid while other looks are added, since map nodes do not move, but not once
// a trim or Reset erases this look.
FAnimationManager::UnitDict& FAnimationManager::GetOrCreateUnitDict(std::string_view unitName) {
    auto found = mAnimations.find(unitName);
    if (found == mAnimations.end()) found = mAnimations.emplace(std::string(unitName), UnitDict{}).first;
    return found->second;
}

bool FAnimationManager::HasAnimation(std::string_view unitName, std::string_view anim) {
    auto bucket = mAnimations.find(unitName);
    return bucket != mAnimations.end() && bucket->second.contains(anim);
}

std::shared_ptr<FAnimation> FAnimationManager::GetAnimation(std::string_view unitName, std::string_view anim) {
    auto bucket = mAnimations.find(unitName);
    if (bucket == mAnimations.end()) return nullptr;
    auto found = bucket->second.find(anim);
    return found == bucket->second.end() ? nullptr : found->second;
}

void FAnimationManager::ClearLeastUsedUnits() {
    std::vector<std::pair<std::string, int>> byUse(mUnitUsages.begin(), mUnitUsages.end());
    std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The smallest counts come first: with 23 looks cached, all of them counted, the first 3 go.
    // An animation still being played outlives the erasure through its player's shared pointer.
    for (auto next = byUse.begin(); mAnimations.size() > cMaxCachedUnits && next != byUse.end(); ++next)
        mAnimations.erase(next->first);
    mUnitUsages.clear();
}

void FAnimationManager::Reset() {
    mAnimations.clear();
    mUnitUsages.clear();
}

}  // namespace game
