/*
 * Builds the table of unit prototypes from XML and answers lookups in it by name or by tag. The
 * table owns its prototypes, so callers get raw pointers that last only until the entry is
 * replaced or the manager is destroyed.
 */
#include "data/FProtoUnitManager.h"

#include <algorithm>

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&lower](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::unique_ptr<FProtoUnitManager> FProtoUnitManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FProtoUnitManager>(filename);
}

bool FProtoUnitManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse ProtoUnits file '" + mFilename + "'.",
                               FDataFile::Report::KilnError);
}

bool FProtoUnitManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoUnit")) {
        auto unit = std::make_unique<FProtoUnit>();
        const bool loaded = unit->LoadXml(element, mNextID);
        // Counted up before the check, so an element that fails still uses up its ID: when the
        // second of three fails in a fresh manager, the other two get 0 and 2.
        ++mNextID;
        if (!loaded) continue;
        // A repeated name never gets here: its base tag already exists, so the prototype refuses to load.
        std::string name = unit->Name();
        mProtoUnits.emplace(std::move(name), std::move(unit));
    }
    for (auto& [name, unit] : mProtoUnits) unit->PostLoadFixup();
    return true;
}

// Walks the table instead of looking up the key, so when letter case is ignored and several names
// match, the first in table order wins.
FProtoUnit* FProtoUnitManager::GetProtoUnit(std::string_view name, bool caseSensitive) const {
    if (name.empty()) return nullptr;
    for (const auto& [key, unit] : mProtoUnits) {
        if (caseSensitive ? key == name : EqualsIgnoringCase(key, name)) return unit.get();
    }
    return nullptr;
}

std::vector<FProtoUnit*> FProtoUnitManager::GetProtoUnitsWithTag(std::string_view tag) const {
    std::vector<FProtoUnit*> tagged;
    for (const auto& [name, unit] : mProtoUnits)
        if (unit->IsTag(tag)) tagged.push_back(unit.get());
    return tagged;
}

void FProtoUnitManager::UpdateProtoUnit(std::string_view name, std::unique_ptr<FProtoUnit> unit) {
    const auto found = mProtoUnits.find(std::string(name));
    // The old prototype is destroyed here, and the entry keeps its key even when the new unit's
    // own name differs.
    if (found != mProtoUnits.end()) found->second = std::move(unit);
}

}  // namespace game
