/*
 * Works out one blast in two passes. The first stuns the destructible units within the radius and
 * attacks the rest, noting each destructible name once; the second judges every noted name by all
 * destructible units of that name in the world, caught or not. The egg's own animation starts
 * last, and both egg behaviours read its length after the call to time what follows.
 */
#include "units/bosses/FEggExplosion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cDestructible = "Destructible";

/// A group is stunned as a whole when none of its units plays its idle.
bool GroupStunned(const std::vector<FUnit*>& group) {
    // An empty group also counts as stunned, as none_of holds for no units.
    return std::none_of(group.begin(), group.end(), [](const FUnit* unit) { return unit->IsPlayingAnim("Idle"); });
}

std::vector<FUnit*> GroupNamed(FWorld& world, const std::string& name) {
    std::vector<FUnit*> group = world.GetUnitsByName(name);
    std::erase_if(group, [](const FUnit* unit) { return !unit || !unit->IsTag(cDestructible); });
    return group;
}

/// The push away from the egg; none for a unit at its very centre.
engine::Vector2 AwayFrom(const FUnit& egg, const FUnit& unit) {
    const engine::Vector2 delta = unit.Position2() - egg.Position2();
    const float length = glm::length(delta);
    return length > 0 ? delta / length : engine::Vector2{0, 0};
}

void Stun(FUnit& unit) {
    unit.PlayAnim("Stunned_Start", false);
    unit.QueueAnim("Stunned_Idle", false);
    unit.QueueAnim("Stunned_End", false);
}

}  // namespace

FEggExplosion::Result FEggExplosion::Explode(FUnit& egg) {
    Result result;
    FWorld* world = egg.World();
    if (!world) return result;
    std::vector<FUnit*> caught;
    world->GetUnitsByCircleCast(egg.Position2(), cRadius, caught);
    // Hits may move or remove units: hold them for the blast.
    std::vector<engine::Ref<FUnit>> held(caught.begin(), caught.end());
    std::vector<std::string> groups;
    for (const engine::Ref<FUnit>& unit : held) {
        if (!unit || unit.Get() == &egg) continue;
        if (unit->IsTag(cDestructible)) {
            Stun(*unit);
            if (std::find(groups.begin(), groups.end(), unit->Name) == groups.end()) groups.push_back(unit->Name);
        } else {
            unit->OnAttacked(&egg, AwayFrom(egg, *unit), false);
        }
    }
    result.CaughtGroup = !groups.empty();
    result.AllGroupsStunned = result.CaughtGroup;
    // Judging waits until every caught unit has had its stun. With three units of one name, two of
    // them caught and the third still in its idle, the group fails, gets no message and turns
    // AllGroupsStunned false for the whole blast.
    for (const std::string& name : groups) {
        const std::vector<FUnit*> group = GroupNamed(*world, name);
        if (!GroupStunned(group)) {
            result.AllGroupsStunned = false;
            continue;
        }
        // The references hold the members while the messages go out.
        const std::vector<engine::Ref<FUnit>> members(group.begin(), group.end());
        for (const engine::Ref<FUnit>& member : members) egg.SendMessage(member.Get(), "DeadFoLife");
    }
    egg.PlayAnim("Explosion", false);
    return result;
}

}  // namespace game
