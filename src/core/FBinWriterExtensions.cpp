#include "core/FBinWriterExtensions.h"

namespace core {

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Vector2& value) {
    writer.Write(value.x);
    writer.Write(value.y);
}

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Vector3& value) {
    writer.Write(value.x);
    writer.Write(value.y);
    writer.Write(value.z);
}

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Color& value) {
    writer.Write(value.r);
    writer.Write(value.g);
    writer.Write(value.b);
    writer.Write(value.a);
}

void FBinWriterExtensions::Write(FBinWriter& writer, const engine::Quaternion& value) {
    writer.Write(value.x);
    writer.Write(value.y);
    writer.Write(value.z);
    writer.Write(value.w);
}

}  // namespace core
