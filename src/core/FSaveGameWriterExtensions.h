#pragma once

#include "core/FBinWriterExtensions.h"
#include "core/FSavegameWriter.h"

namespace core {

/// The engine's float vectors in a savegame's body, as the binary form writes them.
class FSaveGameWriterExtensions {
public:
    static void Write(FSavegameWriter& writer, const engine::Vector2& value) {
        FBinWriterExtensions::Write(writer, value);
    }
    static void Write(FSavegameWriter& writer, const engine::Vector3& value) {
        FBinWriterExtensions::Write(writer, value);
    }
};

}  // namespace core
