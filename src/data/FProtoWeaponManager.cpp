/*
 * Loads the weapon elements of a data file into a table keyed by name. CreateFromFile and the
 * filename form of LoadXml go through FDataFile, while the element form builds each weapon and
 * hands its ownership to the table.
 */
#include "data/FProtoWeaponManager.h"

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

std::unique_ptr<FProtoWeaponManager> FProtoWeaponManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FProtoWeaponManager>(filename);
}

bool FProtoWeaponManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse Resources file.", FDataFile::Report::KilnError);
}

bool FProtoWeaponManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoWeapon")) {
        auto weapon = std::make_unique<FProtoWeapon>();
        if (!weapon->LoadXml(element)) return false;
        // The key is copied first because the same call moves the weapon away.
        std::string name = weapon->Name;
        mProtoWeapons.Add(std::move(name), std::move(weapon), "weapon");
    }
    return true;
}

const FProtoWeapon* FProtoWeaponManager::GetProtoWeapon(std::string_view name) const {
    return mProtoWeapons.Get(name);
}

}  // namespace game
