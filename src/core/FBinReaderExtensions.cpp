#include "core/FBinReaderExtensions.h"

#include <array>

namespace core {
namespace {

/// The components in the order they were written; nothing comes back from a value cut short.
template <std::size_t N>
std::array<float, N> ReadFloats(FBinReader& reader) {
    std::array<float, N> components{};
    for (float& component : components) component = reader.ReadFloat();
    return components;
}

}  // namespace

engine::Vector2 FBinReaderExtensions::ReadVector2(FBinReader& reader) {
    const auto [x, y] = ReadFloats<2>(reader);
    return {x, y};
}

engine::Vector3 FBinReaderExtensions::ReadVector3(FBinReader& reader) {
    const auto [x, y, z] = ReadFloats<3>(reader);
    return {x, y, z};
}

engine::Color FBinReaderExtensions::ReadColor(FBinReader& reader) {
    const auto [r, g, b, a] = ReadFloats<4>(reader);
    return {r, g, b, a};
}

engine::Quaternion FBinReaderExtensions::ReadQuaternion(FBinReader& reader) {
    const auto [x, y, z, w] = ReadFloats<4>(reader);
    // glm's constructor takes w first.
    return {w, x, y, z};
}

}  // namespace core
