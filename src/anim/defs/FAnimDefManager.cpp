#include "anim/defs/FAnimDefManager.h"

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataFile.h"

namespace game {

FAnimDefManager::Registry& FAnimDefManager::Get() {
    static Registry registry = [] {
        Registry made;
        RegisterBuiltInTypes(made);
        return made;
    }();
    return registry;
}

void FAnimDefManager::RegisterBuiltInTypes(Registry& registry) {
    for (const char* name : {"Idle", "Walk", "Attack", "Hit", "Death"}) {
        const int id = static_cast<int>(registry.TypeIDs.size());
        registry.TypeIDs.emplace(name, id);
        registry.ReverseTypeIDs.emplace(id, name);
    }
}

bool FAnimDefManager::Init(bool canonicalFileChanged) {
    Registry& registry = Get();
    if (!canonicalFileChanged && registry.XmlHash && registry.XmlHash == registry.CanonicalXmlHash) {
        core::FLog::Log("FAnimDefManager.Init -- already have canonical data loaded");
        return true;
    }
    std::optional<core::FBytes> digest;
    const core::FXmlElement root = FDataFile::LoadXml(cXmlFilename, &digest);
    registry.CanonicalXmlHash = digest;
    if (!root) return false;
    core::FLog::Log(std::string("Data/AnimDefs canonical hash: ") +
                    core::FCoreUtil::HexString(digest ? &*digest : nullptr));
    registry.XmlHash = registry.CanonicalXmlHash;
    return LoadXml(root);
}

bool FAnimDefManager::LoadXml(const core::FXmlElement& root) {
    Clear();
    Registry& registry = Get();
    for (const core::FXmlElement& child : core::FXmlElementExtensions::Elements(root)) {
        auto def = std::make_unique<FAnimDef>();
        if (!def->LoadXml(child)) continue;
        std::string name = def->Name;
        registry.AnimDefs.insert_or_assign(std::move(name), std::move(def));
    }
    return true;
}

void FAnimDefManager::Clear() {
    Registry& registry = Get();
    registry.TypeIDs.clear();
    registry.ReverseTypeIDs.clear();
    registry.AnimDefs.clear();
}

FAnimDef* FAnimDefManager::GetAnimDef(std::string_view name) {
    const auto& defs = Get().AnimDefs;
    const auto found = defs.find(name);
    return found == defs.end() ? nullptr : found->second.get();
}

int FAnimDefManager::GetAnimTypeID(std::string_view name) {
    const auto& ids = Get().TypeIDs;
    const auto found = ids.find(name);
    return found == ids.end() ? -1 : found->second;
}

int FAnimDefManager::GetOrCreateAnimTypeID(std::string_view name) {
    if (name.empty()) return -1;
    Registry& registry = Get();
    if (const auto found = registry.TypeIDs.find(name); found != registry.TypeIDs.end()) return found->second;
    const int id = static_cast<int>(registry.TypeIDs.size());
    registry.TypeIDs.emplace(std::string(name), id);
    registry.ReverseTypeIDs.emplace(id, std::string(name));
    return id;
}

std::string FAnimDefManager::GetAnimTypeByID(int typeID) {
    const auto& names = Get().ReverseTypeIDs;
    const auto found = names.find(typeID);
    return found == names.end() ? std::string() : found->second;
}

const std::map<std::string, std::unique_ptr<FAnimDef>, std::less<>>& FAnimDefManager::AnimDefs() {
    return Get().AnimDefs;
}

std::string FAnimDefManager::FullFilename(std::string_view dataPath) {
    return std::string(dataPath) + "/Resources/Data/AnimDefs.xml";
}

}  // namespace game
