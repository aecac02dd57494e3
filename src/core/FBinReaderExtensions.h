#pragma once

#include "core/FBinReader.h"
#include "engine/Math.h"

namespace core {

/// Reads back what FBinWriterExtensions writes, component by component and unchecked: a quaternion read back need
/// not be of unit length. A value cut short raises FEndOfStreamError and gives nothing.
class FBinReaderExtensions {
public:
    static engine::Vector2 ReadVector2(FBinReader& reader);
    static engine::Vector3 ReadVector3(FBinReader& reader);
    static engine::Color ReadColor(FBinReader& reader);
    static engine::Quaternion ReadQuaternion(FBinReader& reader);
};

}  // namespace core
