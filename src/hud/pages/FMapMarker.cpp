/*
 * Fills a map marker from one XML element, passing each field's current value as the fallback so
 * that a missing attribute leaves it unchanged; it reports success in every case.
 */
#include "hud/pages/FMapMarker.h"

#include "core/FParseCoreUtilTypes.h"
#include "core/FXmlElementExtensions.h"

namespace game {

bool FMapMarker::LoadXML(const core::FXmlElement& element) {
    using Xml = core::FXmlElementExtensions;
    Name = Xml::GetAttrib(element, "Name", Name);
    Icon = Xml::GetAttrib(element, "Icon", Icon);
    Map = Xml::GetAttrib(element, "Map", Map);
    Position = Xml::GetAttrib(element, "Position", Position);
    FlashMapButton = Xml::GetAttrib(element, "FlashMapButton", FlashMapButton);
    return true;
}

}  // namespace game
