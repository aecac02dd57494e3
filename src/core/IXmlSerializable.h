#pragma once

#include <string_view>

#include "core/FXmlElement.h"

namespace core {

/// An object with an XML form of its own, which FXmlJsonValueConverter can also carry inside JSON.
class IXmlSerializable {
public:
    virtual ~IXmlSerializable() = default;

    /// Reads the object from what SerializeXml wrote under `root`; `findParentName` names the element it wrote.
    virtual bool LoadXml(const FXmlElement& root, std::string_view findParentName) = 0;
    /// Writes the object under `parent` as an element named `rootName` and returns it.
    virtual FXmlElement SerializeXml(const FXmlElement& parent, std::string_view rootName) const = 0;
};

}  // namespace core
