/*
 * Splits engine vectors, colours and quaternions into floats and hands them one by one to the
 * FBinWriter the caller supplies.
 */
#include "core/FBinWriterExtensions.h"

#include <initializer_list>

namespace core {
namespace {

void WriteFloats(FBinWriter& writer, std::initializer_list<float> components) {
    for (const float component : components) writer.Write(component);
}

}  // namespace

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Vector2& value) {
    WriteFloats(writer, {value.x, value.y});
}

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Vector3& value) {
    WriteFloats(writer, {value.x, value.y, value.z});
}

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Color& value) {
    WriteFloats(writer, {value.r, value.g, value.b, value.a});
}

// Keeps w last, the order FBinReaderExtensions::ReadQuaternion expects before it rearranges the
// components for glm's constructor.
void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Quaternion& value) {
    WriteFloats(writer, {value.x, value.y, value.z, value.w});
}

}  // namespace core
