#pragma once

#include <optional>
#include <string_view>

#include "core/FCoreUtil.h"
#include "core/FXmlElement.h"

namespace game {

/// The packaged XML tables of the game data ("Data/ProtoUnits"), read from the assets by path without extension.
class FDataFile {
public:
    /// The document element of the text asset at `path`, or none when the file is missing or does not parse (the
    /// parser reports why; a missing file is left to the caller's own error line). `digest`, when given, receives
    /// the SHA-1 digest of the file's text on success.
    static core::FXmlElement LoadXml(std::string_view path, std::optional<core::FBytes>* digest = nullptr);
};

}  // namespace game
