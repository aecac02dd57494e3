/*
 * Turns a passage unit's placement properties into a destination and decides whether an
 * interaction opens it. Read parses the properties; Answer filters messages through PlayerMayUse
 * and hands the player to the caller's callback; LeavesTheWorld compares a map name with the
 * catalogue and the current world. Nothing is stored between calls, but the shared player and
 * world manager are consulted.
 */
#include "units/FPassage.h"

#include <vector>

#include "app/FApp.h"
#include "core/FLog.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "units/FUnit.h"
#include "units/FUnitMessage.h"
#include "world/FWorld.h"

namespace game {

namespace {

// Empty pieces are kept, so "a..b" gives "a", "" and "b", and text without a full stop comes back
// as one piece.
std::vector<std::string> SplitAtFullStops(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

std::optional<FPassage> FPassage::Read(const FUnit& passage, std::string_view kindName) {
    const std::string leadsTo = passage.StartData()
                                    ? passage.StartData()->GetObjectProperty<std::string>("LeadsTo").value_or("")
                                    : std::string();
    // A unit without start data also leaves here, which is what makes the dereference further down
    // valid.
    if (leadsTo.empty()) return std::nullopt;
    const std::vector<std::string> parts = SplitAtFullStops(leadsTo);
    if (parts.size() < 2) {
        core::FLog::Warning(std::string(kindName) + " has LeadsTo property of: " + leadsTo +
                            " which is not in the correct format. Please contact your service provider.");
        return std::nullopt;
    }
    FPassage target;
    // Pieces after the second are ignored: "Harbour.West.Old" leads to map "Harbour", entry
    // "West".
    target.Map = parts[0];
    target.StartParams.EntryPoint = parts[1];
    const FProtoUnitStartData& placement = *passage.StartData();
    target.EnterSound = placement.GetObjectProperty<std::string>("EnterSound").value_or(std::string(cEnterSound));
    target.StartParams.PlaySound =
        placement.GetObjectProperty<std::string>("ArrivalSound").value_or(std::string(cArrivalSound));
    // A passage that starts a chapter (the lighthouse's stair) shows its title on arrival, as a map's entry does.
    if (const int chapter = passage.StartData()->GetObjectProperty<int>("ShowChapterTitle"); chapter > 0)
        target.StartParams.ShowChapterTitle = chapter;
    return target;
}

bool FPassage::PlayerMayUse(const FUnit& passage) {
    if (!passage.ProtoUnit || passage.ProtoUnit->CheckInteractRequirements()) return true;
    // This is more than a query: when the requirements are not met, asking may change the player's
    // character.
    FUnit* player = FWorld::Player.Get();
    return player && player->TrySwitchToRequiredCharacter(passage.ProtoUnit);
}

bool FPassage::Answer(const FUnit* passage, const FUnitMessage& m, const std::function<void(FUnit& player)>& open) {
    // The message is compared before PlayerMayUse runs, so that other messages cannot cause a
    // character switch.
    if (!passage || m.Message != "Interact" || !PlayerMayUse(*passage)) return false;
    FUnit* player = FWorld::Player.Get();
    // An "Interact" from another sender is still reported as handled, but opens nothing.
    if (m.SenderID >= 0 && player && m.SenderID == player->ID) open(*player);
    return true;
}

bool FPassage::LeavesTheWorld(const std::string& map) {
    const FWorldManager* catalogue = FApp::WorldManager.get();
    if (!catalogue || catalogue->ProtoWorlds().find(map) == catalogue->ProtoWorlds().end()) return false;
    const FWorld* world = FWorld::Current();
    // With no current world, a map the catalogue knows counts as leaving.
    return !(world && world->ProtoWorld() && world->ProtoWorld()->Name() == map);
}

}  // namespace game
