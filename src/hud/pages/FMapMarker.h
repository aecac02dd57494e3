#pragma once

#include <string>

#include "core/FXmlElement.h"
#include "math/FPoint2.h"

namespace game {

/// A named spot on the world map that a quest reminder reveals after its wait: the icon the map shows there, the map
/// that holds it and its tile, and whether revealing it flashes the play page's map button.
class FMapMarker {
public:
    /// Reads Name, Icon, Map, Position and FlashMapButton, keeping the current value where one is missing or
    /// unreadable.
    bool LoadXML(const core::FXmlElement& element);

    std::string Name;
    std::string Icon;
    /// The world prototype whose map holds the marker.
    std::string Map;
    bool FlashMapButton = true;
    math::FPoint2 Position = math::FPoint2::invalid;
};

}  // namespace game
