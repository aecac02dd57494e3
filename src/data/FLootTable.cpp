#include "data/FLootTable.h"

#include <algorithm>

#include "core/FXmlElementExtensions.h"

namespace game {

FLootTable::FLootTable(FLootTableManagerBase& manager)
    : mRoot(std::make_unique<math::FLootNodeAnd<FPlayerStats, FLootDescRef>>(manager)) {}

bool FLootTable::LoadXml(const core::FXmlElement& element) {
    mName = core::FXmlElementExtensions::GetAttrib(element, "Name", "");
    return mRoot->LoadXml(element);
}

void FLootTable::Evaluate(const FPlayerStats& stats, std::vector<FLootDescRef>& results, math::FRandom& random) const {
    const std::size_t before = results.size();
    mRoot->Evaluate(stats, results, random);
    // An Empty node yields a null result; it is removed here, once, so that no consumer has to.
    results.erase(std::remove(results.begin() + static_cast<std::ptrdiff_t>(before), results.end(), nullptr),
                  results.end());
}

}  // namespace game
