#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"

namespace core {

/// What the foundation takes from the layers above it. The application fills these in at start-up; tests fill
/// them with their own folders and assets. Nothing here includes upward.
class FCoreServices {
public:
    using PathFunction = std::function<std::string()>;
    using XmlAssetLoader = std::function<FXmlElement(std::string_view filename)>;

    /// The folder for files that persist between runs, without a trailing separator.
    static inline PathFunction PersistentDataPath;
    /// Loads a packaged text asset by path without extension and returns its root element, or none. Reports a
    /// parse failure itself.
    static inline XmlAssetLoader LoadXmlAsset;

    /// The persistent folder, or the working folder when the application has set none.
    static std::string GetPersistentDataPath() { return PersistentDataPath ? PersistentDataPath() : std::string("."); }
    static FXmlElement GetXmlAsset(std::string_view filename) {
        return LoadXmlAsset ? LoadXmlAsset(filename) : FXmlElement();
    }
};

}  // namespace core
