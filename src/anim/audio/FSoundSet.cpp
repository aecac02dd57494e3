#include "anim/audio/FSoundSet.h"

#include <cstdint>
#include <utility>

#include "core/FListExtensions.h"
#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"

namespace game {

namespace {

using core::FXmlElementExtensions;

/// Only the exact member names count; any other text keeps the random pick.
FSoundSet::SelectType ReadSelectType(const core::FXmlElement& element) {
    const std::string text = FXmlElementExtensions::GetAttrib(element, "SelectType", "");
    if (text == "Cycle") return FSoundSet::SelectType::Cycle;
    if (text == "ShuffledCycle") return FSoundSet::SelectType::ShuffledCycle;
    return FSoundSet::SelectType::Random;
}

/// A shuffled cycle of fewer entries has no order to vary that would not repeat the last clip.
constexpr std::size_t cMinShuffledEntries = 3;

}  // namespace

bool FSoundSet::LoadXml(const core::FXmlElement& element) {
    Name = FXmlElementExtensions::GetAttrib(element, "Name", "");
    mSelectType = ReadSelectType(element);
    MinTimeBetweenPlays = FXmlElementExtensions::GetAttrib(element, "MinTimeBetweenPlays", MinTimeBetweenPlays);
    PlaybackInfo.LoadXml(element);
    for (const auto& child : FXmlElementExtensions::Elements(element, "Sound")) {
        FSoundSetEntry entry;
        if (!entry.LoadXml(child)) continue;
        mTotalWeight += entry.Weight;
        Entries.push_back(std::move(entry));
    }
    mCurrentIndex = static_cast<int>(Entries.size());
    return true;
}

FSoundSetEntry* FSoundSet::Select() {
    switch (mSelectType) {
        case SelectType::Random: return SelectRandom();
        case SelectType::Cycle: return SelectCycle(false);
        case SelectType::ShuffledCycle: return SelectCycle(true);
    }
    return nullptr;
}

FSoundSetEntry* FSoundSet::SelectRandom() {
    // Weights that add up to nothing leave nothing to pick (and no valid range to draw from).
    if (mTotalWeight <= 0) return nullptr;
    const int roll = math::FRandom::Generic().RangeInt(0, mTotalWeight - 1);
    int sum = 0;
    for (auto& entry : Entries) {
        sum += entry.Weight;
        if (roll < sum) return &entry;
    }
    return nullptr;
}

FSoundSetEntry* FSoundSet::SelectCycle(bool shuffle) {
    if (Entries.empty()) return nullptr;
    int index = mCurrentIndex + 1;
    if (index >= static_cast<int>(Entries.size())) {
        index = 0;
        if (shuffle && Entries.size() >= cMinShuffledEntries) {
            // The last clip of the old round moves out of the first place before the rest are shuffled.
            const auto k = math::FRandom::Generic().RangeUInt(0, static_cast<std::uint32_t>(Entries.size() - 2));
            std::swap(Entries[k], Entries[0]);
            core::FListExtensions::Shuffle(Entries, 1, -1);
        }
    }
    mCurrentIndex = index;
    return &Entries[static_cast<std::size_t>(index)];
}

}  // namespace game
