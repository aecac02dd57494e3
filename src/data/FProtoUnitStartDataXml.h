#pragma once

#include <pugixml.hpp>

#include <memory>

#include "data/FProtoUnitStartData.h"

namespace game {

/// The element form in which a save slot keeps the start data of units spawned during play: one child per
/// public member under its own name, property values marked with their kind, and door and dropped-loot records
/// marked with their class name and followed by their own members.
class FProtoUnitStartDataXml {
public:
    static constexpr const char* cElementName = "FProtoUnitStartData";

    /// Appends the record as an element named `cElementName`. The enclosing document declares the schema-instance
    /// namespace as "xsi" and the schema namespace as "xsd".
    static pugi::xml_node Write(pugi::xml_node parent, const FProtoUnitStartData& data);
    /// A record of the kind the element is marked with; members it lacks keep their initial values. Raises
    /// `FSaveXml::FormatError` for a value that does not convert or an unknown kind.
    static std::shared_ptr<FProtoUnitStartData> Read(pugi::xml_node element);
};

}  // namespace game
