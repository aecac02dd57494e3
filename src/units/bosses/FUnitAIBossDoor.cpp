/*
 * Counts switches by unit ID and turns a reached count into one delayed opening. Messages and the
 * saved data only feed the list and the ready flag; Update alone spends the flag, setting the
 * opened flag as it schedules the reveal. From then on a trigger opens the door itself instead of
 * changing the count. The list is saved after each counted change, so a door made anew can start
 * from the same count.
 */
#include "units/bosses/FUnitAIBossDoor.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/props/FSavedValues.h"
#include "units/props/FUnitAITrigger.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

/// The parts of a list between its commas, empty ones included.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    // "3,,7" gives "3", an empty part and "7". An empty text still gives one empty part, so both
    // callers test for empty text first.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<int> ParseID(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "12" passes, while "12a", " 12", an empty part and a
    // number too big for int do not.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

FUnitAIBossDoor::FUnitAIBossDoor(FUnit* owner) : FUnitAIBase(owner) {
    const auto& pusd = owner ? owner->StartData() : nullptr;
    if (!pusd) return;
    mUniqueTriggersNeeded = pusd->GetObjectProperty<int>("UniqueTriggersNeeded");
    ReadSavedTriggers();
    const std::string fallback = pusd->GetObjectProperty<std::string>("FallbackSwitchesToTrack").value_or("");
    if (!fallback.empty()) {
        mFallbackSwitchesToTrack = SplitAtCommas(fallback);
        SyncReadyToOpen();
    }
}

void FUnitAIBossDoor::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIBossDoor", &FUnitAIRegistry::MakeKind<FUnitAIBossDoor>);
}

void FUnitAIBossDoor::ReadSavedTriggers() {
    FUnit* owner = Owner();
    const std::string saved = owner->GetSavedUnitInfo(cSavedTriggersKey);
    if (saved.empty()) return;
    for (const std::string& part : SplitAtCommas(saved)) {
        // A save edited by hand or from another version may hold anything here: what is no unit ID is left out.
        if (const std::optional<int> id = ParseID(part))
            mTriggerUnits.push_back(*id);
        else
            owner->Log("left out the saved trigger '" + part + "', which is no unit ID");
    }
    SyncReadyToOpen();
}

void FUnitAIBossDoor::SyncReadyToOpen() {
    // With three needed, the third listed ID makes the door ready. An empty list never does, even
    // when the number needed is 0. The flag is only raised here; Update lowers it.
    if (!mTriggerUnits.empty() && static_cast<int>(mTriggerUnits.size()) >= mUniqueTriggersNeeded) mReadyToOpen = true;
    if (!mFallbackSwitchesToTrack.empty() && FallbackSwitchesAllOff()) mReadyToOpen = true;
}

bool FUnitAIBossDoor::FallbackSwitchesAllOff() const {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return false;
    for (const std::string& name : mFallbackSwitchesToTrack) {
        FUnit* unit = world->GetUnitByName(name);
        if (!unit || !dynamic_cast<FUnitAITrigger*>(unit->AI())) return false;
        // The saved state decides, not the live one: a switch with no saved state yet counts as
        // not off and fails the whole list.
        const std::optional<bool> on = FSavedValues::Flag(*unit, FUnitAITrigger::cSavedOnKey);
        if (!on || *on) return false;
    }
    return true;
}

void FUnitAIBossDoor::Init() {
    FUnitAIBase::Init();
    if (FUnit* owner = Owner()) owner->AddToTile(owner->TilePosition() + math::FPoint2{1, 0});
}

void FUnitAIBossDoor::Update(float /*deltaTime*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || !owner->Room() || owner->Room() != world->CurrentRoom()) return;
    if (Initialized() && mReadyToOpen) {
        // Both handles are weak because the door or the world may be gone when the delay ends.
        world->DelayExecute(cRevealDelaySeconds, [w = engine::Weak<FWorld>(world), door = engine::Weak<FUnit>(owner)] {
            if (w && door) w->TryTriggerReveal(door.Get(), "Trigger");
        });
        mReadyToOpen = false;
        mOpened = true;
    } else if (!mOpened && !mReadyToOpen) {
        SyncReadyToOpen();
    }
    // Coming last, the first Init leaves any opening to a later update, even when the constructor
    // has found the door ready.
    if (!Initialized()) Init();
}

bool FUnitAIBossDoor::ProcessMessage(FUnitMessage& m) {
    if (m.Message != "Trigger") return FUnitAIBase::ProcessMessage(m);
    Triggered(m.SenderID);
    return true;
}

void FUnitAIBossDoor::Triggered(int unitID) {
    FUnit* owner = Owner();
    if (!owner) return;
    if (mOpened) {
        owner->OpenDoor(true);
        return;
    }
    // With 4 and 9 listed, a trigger from 4 leaves "9" to be saved, and one from 7 after that
    // saves "9,7".
    const auto found = std::find(mTriggerUnits.begin(), mTriggerUnits.end(), unitID);
    if (found != mTriggerUnits.end())
        mTriggerUnits.erase(found);
    else
        mTriggerUnits.push_back(unitID);
    std::string saved;
    for (const int id : mTriggerUnits) saved += (saved.empty() ? "" : ",") + std::to_string(id);
    owner->SetSavedUnitInfo(cSavedTriggersKey, saved);
    SyncReadyToOpen();
}

}  // namespace game
