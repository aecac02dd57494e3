#include "data/FRequirementMapPack.h"

#include "app/FGameHooks.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoWorld.h"
#include "data/FRequirementCopy.h"

namespace game {

using math::EvaluateReturnCode;

void FRequirementMapPack::Init() {
    FPlayerStatsRequirement::Init();
    MapPack.clear();
}

bool FRequirementMapPack::LoadXml(const core::FXmlElement& root) {
    FPlayerStatsRequirement::LoadXml(root);
    MapPack = core::FXmlElementExtensions::GetAttrib(root, "MapPack", MapPack);
    return true;
}

bool FRequirementMapPack::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementMapPack>(*this, other,
                                               [](auto& to, const auto& from) { to.MapPack = from.MapPack; });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementMapPack::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementMapPack::EvaluateCore(const FPlayerStats& /*stats*/) const {
    const FProtoWorld* world = FGameHooks::World();
    return world && world->MapPack() == MapPack ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

void FRequirementMapPack::SaveInternal(core::FBinWriter& writer) const {
    FPlayerStatsRequirement::SaveInternal(writer);
    writer.Write(MapPack);
}

void FRequirementMapPack::LoadInternal(core::FBinReader& reader) {
    FPlayerStatsRequirement::LoadInternal(reader);
    MapPack = reader.ReadString();
}

}  // namespace game
