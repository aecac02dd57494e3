#pragma once

#include "math/ChunkStreamsFwd.h"
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"

namespace math {

/// A placement in fixed point, such as an engine object's local-to-world transform: one matrix, from which the
/// position, rotation and scale are taken apart again at every read. Only the matrix is stored.
class FFixTransform {
public:
    /// The zero matrix, not the identity.
    FFixTransform() = default;
    explicit FFixTransform(const FixMatrix4x4& matrix) : mMatrix(matrix) {}
    virtual ~FFixTransform() = default;

    static FFixTransform CreateFromBinReader(core::FBinReader& reader);

    FixMatrix4x4 Matrix() const { return mMatrix; }
    void SetMatrix(const FixMatrix4x4& matrix) { mMatrix = matrix; }

    FixVector3 Position() {
        Decompose();
        return mPosition;
    }
    FixQuaternion Rotation() {
        Decompose();
        return mRotation;
    }
    FixVector3 Scale() {
        Decompose();
        return mScale;
    }
    void Decompose() { mMatrix.DecomposeTRS(mPosition, mRotation, mScale); }

    /// The matrix's sixteen raw values; a failed read leaves the matrix as it was.
    void BinRead(core::FBinReader& reader) { mMatrix.BinRead(reader); }
    void BinWrite(core::FBinWriter& writer) const { mMatrix.BinWrite(writer); }

protected:
    FixMatrix4x4 mMatrix;
    FixVector3 mPosition;
    FixQuaternion mRotation;
    FixVector3 mScale;
};

inline FFixTransform FFixTransform::CreateFromBinReader(core::FBinReader& reader) {
    FFixTransform transform;
    transform.BinRead(reader);
    return transform;
}

}  // namespace math
