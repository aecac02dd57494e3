/*
 * Looks up the names listed in a boss's start data, either to ask whether their switches are on or
 * to put them back in order for a fight. The list is read afresh on each call and no state is kept
 * here. Names are resolved through the world, while missing units are restored through the boss's
 * room, so ActivateAll needs both.
 */
#include "units/bosses/FBossSwitches.h"

#include <memory>
#include <string>
#include <vector>

#include "data/FProtoRoom.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

std::vector<std::string> ListedUnits(const FUnit& boss) {
    const auto& data = boss.StartData();
    if (!data) return {};
    return data->GetTriggerUnits().value_or(std::vector<std::string>{});
}

// A missing unit, a unit without a behaviour and one of another kind all come out as null, so
// callers need a single test.
FUnitAITrigger* SwitchOf(FUnit* unit) {
    return unit ? dynamic_cast<FUnitAITrigger*>(unit->AI()) : nullptr;
}

/// Brings a listed unit back into the room from the map's records of it: a unit first, else a door.
void RestoreFromMap(FRoom& room, const std::string& name) {
    const FProtoRoom& proto = room.ProtoRoom();
    for (const auto& unit : proto.ProtoUnitStartDatas()) {
        if (!unit || unit->Name != name) continue;
        room.AddUnit(unit);
        return;
    }
    for (const auto& door : proto.ProtoDoorStartDatas()) {
        if (!door || door->Name != name) continue;
        // Set before AddDoor, which is handed this same record.
        door->CloseOnSpawn = true;
        room.AddDoor(door);
        return;
    }
}

}  // namespace

bool FBossSwitches::AllOn(const FUnit& boss) {
    const std::vector<std::string> names = ListedUnits(boss);
    if (names.empty()) return false;
    FWorld* world = boss.World();
    // A boss outside a world passes once its list has names, since no switch can be found off.
    if (!world) return true;
    for (const std::string& name : names) {
        const FUnitAITrigger* trigger = SwitchOf(world->GetUnitByName(name));
        if (trigger && !trigger->On()) return false;
    }
    return true;
}

void FBossSwitches::ActivateAll(FUnit& boss) {
    FWorld* world = boss.World();
    FRoom* room = boss.Room();
    if (!world || !room) return;
    for (const std::string& name : ListedUnits(boss)) {
        FUnit* unit = world->GetUnitByName(name);
        if (!unit) {
            RestoreFromMap(*room, name);
            continue;
        }
        FUnitAITrigger* trigger = SwitchOf(unit);
        if (trigger && !trigger->On()) trigger->DoTrigger(true);
    }
}

}  // namespace game
