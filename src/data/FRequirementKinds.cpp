#include "data/FRequirementKinds.h"

#include "data/FRequirementCollectible.h"
#include "data/FRequirementMapPack.h"
#include "data/FRequirementPlayerAttackTarget.h"
#include "data/FRequirementQuest.h"
#include "data/FRequirementResourceCount.h"

namespace game {

namespace {

template <class K>
std::unique_ptr<FPlayerStatsRequirement> Make() {
    return std::make_unique<K>();
}

}  // namespace

void FRequirementKinds::Register(std::string name, Factory factory) {
    mKinds[std::move(name)] = std::move(factory);
}

void FRequirementKinds::RegisterDataKinds() {
    Register("InMapPack", &Make<FRequirementMapPack>);
    Register("ResourceCount", &Make<FRequirementResourceCount>);
    Register("HasQuest", &Make<FRequirementHasQuest>);
    Register("CanStartQuest", &Make<FRequirementCanStartQuest>);
    Register("CanCompleteQuest", &Make<FRequirementCanCompleteQuest>);
    Register("Collectible", &Make<FRequirementCollectible>);
    Register("CurrentCharacter", &Make<FRequirementCurrentCharacter>);
    Register("PlayerAttackTargetIsTag", &Make<FRequirementPlayerAttackTargetIsTag>);
    Register("PlayerAttackTargetStunned", &Make<FRequirementPlayerAttackTargetStunned>);
}

void FRequirementKinds::Clear() {
    mKinds.clear();
}

std::unique_ptr<FPlayerStatsRequirement> FRequirementKinds::Allocate(const core::FXmlElement& element) {
    const auto type = core::FXmlElementExtensions::GetAttrib(element, "Type");
    if (!type) return nullptr;
    const auto found = mKinds.find(*type);
    return found == mKinds.end() ? nullptr : found->second();
}

}  // namespace game
