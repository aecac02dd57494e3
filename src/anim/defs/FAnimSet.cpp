/*
 * Reads one animation type with its variants and picks among them by weight, facing or index.
 * Loading first settles the type id and the defaults, because each variant copies from them as it
 * loads, and then adds up the weights of the variants it keeps; the weighted draw relies on that
 * sum. The entry pointers handed out stay owned by the set.
 */
#include "anim/defs/FAnimSet.h"

#include <fmt/format.h>

#include <algorithm>

#include "anim/defs/FAnimDefManager.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"

namespace game {

using core::FXmlElementExtensions;

bool FAnimSet::LoadXml(const core::FXmlElement& root) {
    // May register a new type name. It runs first because the variants build their names from this
    // id.
    AnimType = FAnimDefManager::GetOrCreateAnimTypeID(FXmlElementExtensions::GetAttrib(root, "Type", ""));
    if (AnimType < 0) return false;
    FrameStart = FXmlElementExtensions::GetAttrib(root, "FrameStart", -1);
    FrameEnd = FXmlElementExtensions::GetAttrib(root, "FrameEnd", -1);
    FPS = FXmlElementExtensions::GetAttrib(root, "FPS", cDefaultFPS);
    Loops = FXmlElementExtensions::GetAttrib(root, "Loops", 1);
    // The set's pause is read as whole seconds: "1.5" does not parse and gives none. A variant's own reads fractions.
    LoopInterval = static_cast<float>(FXmlElementExtensions::GetAttrib(root, "LoopInterval", 0));
    Reversed = FXmlElementExtensions::GetAttrib(root, "Reversed", false);
    Rotation = FXmlElementExtensions::GetAttrib(root, "Rotation", 0);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        if (std::string_view(child.Node().name()) != "Anim") {
            core::FLog::Error(std::string("Founded unexpected node type: ") + child.Node().name());
            continue;
        }
        auto entry = std::make_unique<FAnimEntry>();
        // A refused variant adds neither an entry nor weight, so the total stays the sum over the
        // kept entries.
        if (!entry->LoadXml(*this, child)) continue;
        mTotalWeight += entry->Weight;
        mAnimEntries.push_back(std::move(entry));
    }
    return true;
}

FAnimEntry* FAnimSet::Select(math::FRandom& random) const {
    if (mAnimEntries.empty() || mTotalWeight <= 0) return nullptr;
    const int draw = random.RangeInt(0, mTotalWeight - 1);
    int sum = 0;
    // Walks the running sum: with weights 1 and 3, a draw of 0 takes the first variant and 1 to 3
    // the second. A variant of weight 0 is never drawn.
    for (const auto& entry : mAnimEntries) {
        sum += entry->Weight;
        if (draw < sum) return entry.get();
    }
    return nullptr;
}

FAnimEntry* FAnimSet::GetAnimEntryByFacing(AnimFacing facing) const {
    for (const auto& entry : mAnimEntries)
        if (entry->Facing == facing) return entry.get();
    return nullptr;
}

FAnimEntry* FAnimSet::GetAnimEntryByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(mAnimEntries.size())) return nullptr;
    return mAnimEntries[static_cast<std::size_t>(index)].get();
}

// Compares addresses, so a different entry with equal values gives -1.
int FAnimSet::GetIndexForAnimEntry(const FAnimEntry* entry) const {
    for (std::size_t i = 0; i < mAnimEntries.size(); ++i)
        if (mAnimEntries[i].get() == entry) return static_cast<int>(i);
    return -1;
}

std::string FAnimSet::ToString() const {
    return fmt::format("[FAnimSet: AnimType={0}]", AnimType);
}

}  // namespace game
