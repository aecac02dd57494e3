/*
 * Runs a unit that brings another unit into its room and shows or hides it. OnMade settles the
 * starting state, SpawnCompleted puts it into effect, and Trigger or a call by name changes it
 * later. TurnOn creates the emitted unit through DoEmit only when there is none; after that, both
 * directions just message it.
 */
#include "units/props/FUnitEmitter.h"

#include <utility>

#include "app/FApp.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "units/props/FSavedValues.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

FUnitEmitter::FUnitEmitter(FRoom* room, std::shared_ptr<FProtoUnitStartData> pusd, int newID)
    : FUnit(room, std::move(pusd), newID) {}

void FUnitEmitter::OnMade() {
    // The placement, and with it the prototype, is applied by the unit's own second phase.
    FUnit::OnMade();
    EmitUnit = ProtoUnit ? ProtoUnit->EmitUnit() : std::string();
    if (StartData() && StartData()->GetObjectProperty<bool>("StartOff")) mOn = false;
    // The saved state wins over the placement: an emitter placed with "StartOff" but saved as on
    // starts on.
    if (const std::optional<bool> saved = FSavedValues::Flag(*this, cSavedOnKey)) mOn = *saved;
}

void FUnitEmitter::SpawnCompleted() {
    FUnit::SpawnCompleted();
    if (mOn)
        TurnOn();
    else
        TurnOff();
}

void FUnitEmitter::Trigger(int /*unitID*/) {
    if (mOn)
        TurnOff();
    else
        TurnOn();
}

bool FUnitEmitter::CallMethodByName(std::string_view methodName) {
    using Method = void (FUnitEmitter::*)();
    static const std::pair<std::string_view, Method> cMethods[] = {
        {"TurnOn", &FUnitEmitter::TurnOn},
        {"TurnOff", &FUnitEmitter::TurnOff},
        {"RemoveEmitUnits", &FUnitEmitter::RemoveEmitUnits},
    };
    for (const auto& [name, method] : cMethods)
        if (name == methodName) {
            (this->*method)();
            return true;
        }
    // Names missing from the table fall through to the base unit's own methods.
    return FUnit::CallMethodByName(methodName);
}

void FUnitEmitter::TurnOn() {
    // If nothing can be emitted, the state, animation and saved flag all stay as they were.
    if (!mEmittedUnit && !DoEmit()) return;
    mOn = true;
    PlayAnim("Idle", true);
    SetSavedUnitInfo(cSavedOnKey, true);
    if (FUnit* emitted = mEmittedUnit.Get()) SendMessage(emitted, "Show");
}

void FUnitEmitter::TurnOff() {
    mOn = false;
    PlayAnim("Idle_Off", true);
    SetSavedUnitInfo(cSavedOnKey, false);
    if (FUnit* emitted = mEmittedUnit.Get()) SendMessage(emitted, "Hide");
}

bool FUnitEmitter::DoEmit(math::FPoint2 offset) {
    const FProtoUnit* proto = FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(EmitUnit) : nullptr;
    FRoom* room = Room();
    if (!proto || !room) return false;
    auto pusd = std::make_shared<FProtoUnitStartData>();
    pusd->Position = TilePosition() + offset;
    pusd->Facing = EmitFacing();
    pusd->ProtoUnit = EmitUnit;
    // An emitter named "Lamp" that emits a "Beam" names it "Lamp_Beam_0".
    pusd->Name = Name + "_" + proto->Name() + "_0";
    int id = -1;
    if (room->SpawnUnit(pusd, id, false) != FRoom::SpawnUnitResult::Success || id < 0) return false;
    FUnit* emitted = room->GetUnitByID(id);
    if (!emitted) return false;
    mEmittedUnit = emitted;
    // Sent once per emitted unit, ahead of the "Show" from TurnOn.
    SendMessage(emitted, "FirstBorn");
    return true;
}

// mOn is left alone, so after a removal while on, Trigger first turns the emitter off, and only
// the next one emits a new unit.
void FUnitEmitter::RemoveEmitUnits() {
    FUnit* emitted = mEmittedUnit.Get();
    if (!emitted) return;
    if (FWorld* world = World()) world->RemoveUnit(emitted, 0);
    mEmittedUnit = nullptr;
}

}  // namespace game
