/*
 * Searches a room's units and named points from the front, so the first match wins and null means
 * none. The returned pointers refer to objects the room holds.
 */
#include "data/FProtoRoom.h"

#include <algorithm>

#include "data/FProtoUnit.h"

namespace game {

FProtoUnitStartData* FProtoRoom::GetUnitStartData(std::string_view name) const {
    const auto found = std::find_if(mProtoUnitStartDatas.begin(), mProtoUnitStartDatas.end(),
                                    [name](const auto& data) { return data->Name == name; });
    return found != mProtoUnitStartDatas.end() ? found->get() : nullptr;
}

const FPointData* FProtoRoom::GetPointData(std::string_view name) const {
    const auto found = std::find_if(mPointDatas.begin(), mPointDatas.end(),
                                    [name](const FPointData& point) { return point.Name == name; });
    // Points at the element inside the vector, so adding or removing points can leave it dangling.
    return found != mPointDatas.end() ? &*found : nullptr;
}

FProtoUnitStartData* FProtoRoom::GetBossStartData() const {
    const auto found = std::find_if(mProtoUnitStartDatas.begin(), mProtoUnitStartDatas.end(), [](const auto& data) {
        // A placed unit may have no prototype; it is passed over instead of being asked for its
        // tag.
        const FProtoUnit* unit = data->GetProtoUnit();
        return unit && unit->IsTag("Boss");
    });
    return found != mProtoUnitStartDatas.end() ? found->get() : nullptr;
}

}  // namespace game
