#pragma once

#include "core/FBinWriter.h"
#include "engine/Math.h"

namespace core {

/// Writes the engine's float values in the binary form: the components in order as floats, with no tag or count.
class FBinWriterExtensions {
public:
    static void Write(FBinWriter& writer, const engine::Vector2& value);
    static void Write(FBinWriter& writer, const engine::Vector3& value);
    static void Write(FBinWriter& writer, const engine::Color& value);
    /// x, y, z, then w.
    static void Write(FBinWriter& writer, const engine::Quaternion& value);
};

}  // namespace core
