#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "hud/pages/FMapMarker.h"

namespace game {

/// Every map marker of the game by name, read once from "Data/MapMarkers" and kept for the whole run as
/// `FApp::MapMarkerManager`. The world's map overlay and the play page's map button look markers up here.
class FMapMarkerManager {
public:
    static constexpr std::string_view cFilename = "Data/MapMarkers";
    static constexpr std::string_view cElementName = "MapMarker";

    /// A manager filled from the file; one that cannot be read leaves it empty.
    static std::unique_ptr<FMapMarkerManager> CreateFromFile(std::string_view filename);
    /// False, with an error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// Every "MapMarker" child; a later marker of a name replaces an earlier one.
    bool LoadXml(const core::FXmlElement& root);

    /// Lets the world's map overlay find the markers of `FApp::MapMarkerManager` by name.
    static void InstallWorldLookup();

    /// The marker of that name, or null.
    const FMapMarker* GetMapMarker(std::string_view name) const;
    const core::FOrderedDict<std::string, FMapMarker>& MapMarkers() const { return mMapMarkers; }
    const std::string& Filename() const { return mFilename; }

private:
    core::FOrderedDict<std::string, FMapMarker> mMapMarkers;
    std::string mFilename;
};

}  // namespace game
