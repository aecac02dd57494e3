#include "core/FBinReaderExtensions.h"

namespace core {

// Each component is its own statement, so that the reads keep their order.

engine::Vector2 FBinReaderExtensions::ReadVector2(FBinReader& reader) {
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    return {x, y};
}

engine::Vector3 FBinReaderExtensions::ReadVector3(FBinReader& reader) {
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    const float z = reader.ReadFloat();
    return {x, y, z};
}

engine::Color FBinReaderExtensions::ReadColor(FBinReader& reader) {
    const float r = reader.ReadFloat();
    const float g = reader.ReadFloat();
    const float b = reader.ReadFloat();
    const float a = reader.ReadFloat();
    return {r, g, b, a};
}

engine::Quaternion FBinReaderExtensions::ReadQuaternion(FBinReader& reader) {
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    const float z = reader.ReadFloat();
    const float w = reader.ReadFloat();
    // glm's constructor takes w first.
    return {w, x, y, z};
}

}  // namespace core
