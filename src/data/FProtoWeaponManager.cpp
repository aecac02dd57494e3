#include "data/FProtoWeaponManager.h"

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

std::unique_ptr<FProtoWeaponManager> FProtoWeaponManager::CreateFromFile(std::string_view filename) {
    auto manager = std::make_unique<FProtoWeaponManager>();
    manager->LoadXml(filename);
    return manager;
}

bool FProtoWeaponManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    const core::FXmlElement root = FDataFile::LoadXml(filename);
    if (!root) {
        core::FLog::KilnError("Failed to parse Resources file.");
        return false;
    }
    return LoadXml(root);
}

bool FProtoWeaponManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoWeapon")) {
        auto weapon = std::make_unique<FProtoWeapon>();
        if (!weapon->LoadXml(element)) return false;
        if (mProtoWeapons.count(weapon->Name) != 0) {
            core::FLog::Error("FProtoWeaponManager: the weapon '" + weapon->Name +
                              "' is defined twice; the first stays.");
            continue;
        }
        std::string name = weapon->Name;
        mProtoWeapons.emplace(std::move(name), std::move(weapon));
    }
    return true;
}

const FProtoWeapon* FProtoWeaponManager::GetProtoWeapon(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = mProtoWeapons.find(std::string(name));
    return found == mProtoWeapons.end() ? nullptr : found->second.get();
}

}  // namespace game
