/*
 * Files the map markers from an XML document in a dictionary keyed by name and answers lookups
 * from it. CreateFromFile and the filename overload of LoadXml go through FDataFile, while the
 * element overload does the filing. InstallWorldLookup gives the world a function that copies a
 * marker's fields into the world's own record.
 */
#include "hud/pages/FMapMarkerManager.h"

#include "app/FApp.h"
#include "data/FDataFile.h"
#include "world/FWorld.h"

namespace game {

std::unique_ptr<FMapMarkerManager> FMapMarkerManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FMapMarkerManager>(filename);
}

bool FMapMarkerManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse Resources file.", FDataFile::Report::Error);
}

bool FMapMarkerManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, cElementName)) {
        FMapMarker marker;
        marker.LoadXML(element);
        // std::move is only a cast, so the name is read as the key before the assignment moves the
        // marker. Markers without a name share the empty key.
        mMapMarkers[marker.Name] = std::move(marker);
    }
    return true;
}

void FMapMarkerManager::InstallWorldLookup() {
    FWorld::FindMapMarker = [](const std::string& name) -> std::optional<FWorld::MapMarkerRecord> {
        // The manager is looked up on each call, so the function may be installed before the
        // manager exists.
        const FMapMarker* marker = FApp::MapMarkerManager ? FApp::MapMarkerManager->GetMapMarker(name) : nullptr;
        if (!marker) return std::nullopt;
        return FWorld::MapMarkerRecord{marker->Name, marker->Icon, marker->Map, marker->Position};
    };
}

const FMapMarker* FMapMarkerManager::GetMapMarker(std::string_view name) const {
    const auto found = mMapMarkers.find(std::string(name));
    return found == mMapMarkers.end() ? nullptr : &found->second;
}

}  // namespace game
