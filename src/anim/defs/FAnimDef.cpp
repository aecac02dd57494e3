/*
 * Builds a definition from XML as a map from animation type to owned FAnimSet, and answers lookups
 * and picks from it. The sets it returns stay owned by the definition and end with it. Save data
 * stores only the name, which LoadRef resolves against the definitions registered at that moment.
 */
#include "anim/defs/FAnimDef.h"

#include <fmt/format.h>

#include "anim/defs/FAnimDefManager.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

bool FAnimDef::LoadXml(const core::FXmlElement& root) {
    // Definitions are registered and referenced by name, so a nameless one is refused before any
    // set is read.
    if (!FXmlElementExtensions::TryGetAttrib(root, "Name", Name)) return false;
    LogicDriven = FXmlElementExtensions::GetAttrib(root, "LogicDriven", false);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        auto set = std::make_unique<FAnimSet>();
        if (!set->LoadXml(child)) continue;
        // A second set of one type replaces the first: one set per type.
        const int type = set->AnimType;
        mAnimSets.insert_or_assign(type, std::move(set));
    }
    return true;
}

FAnimSet* FAnimDef::GetAnimSet(int animType) const {
    const auto found = mAnimSets.find(animType);
    return found == mAnimSets.end() ? nullptr : found->second.get();
}

bool FAnimDef::HasAnim(int animType) const {
    const FAnimSet* set = GetAnimSet(animType);
    // A type can have a set and still fail here, when that set has no entries.
    return set != nullptr && set->HasEntries();
}

FAnimEntry* FAnimDef::SelectForType(int animType, math::FRandom& random) const {
    const FAnimSet* set = GetAnimSet(animType);
    // The draw uses the caller's generator, so the caller controls the random sequence.
    return set == nullptr ? nullptr : set->Select(random);
}

void FAnimDef::SaveRef(core::FBinWriter& writer, const FAnimDef* def) {
    // The layout must match LoadRef: an absent reference is the flag alone, with no string after
    // it.
    const bool present = def != nullptr && !def->Name.empty();
    writer.Write(present);
    if (present) writer.Write(def->Name);
}

FAnimDef* FAnimDef::LoadRef(core::FBinReader& reader) {
    if (!reader.ReadBool()) return nullptr;
    return FAnimDefManager::GetAnimDef(reader.ReadString());
}

std::string FAnimDef::ToString() const {
    return fmt::format("[FAnimDef: Name={0}]", Name);
}

}  // namespace game
