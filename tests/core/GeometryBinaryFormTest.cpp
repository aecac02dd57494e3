/*
 * Pins the byte layout of vectors, matrices, quaternions and colours, then checks that the readers
 * take back what the writers produced. Fixed-point types are written by FBinWriter itself or by
 * their own BinWrite, while engine types go through the static extension helpers. Values have no
 * header or padding between them, so a reader must ask for the same types in the same order.
 */
#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinReaderExtensions.h"
#include "core/FBinWriter.h"
#include "core/FBinWriterExtensions.h"
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"
#include "math/FixVector3.h"

namespace {

using core::FBinReader;
using core::FBinReaderExtensions;
using core::FBinWriter;
using core::FBinWriterExtensions;
using core::FBytes;
using math::Fix64;
using math::FixMatrix4x4;
using math::FixQuaternion;
using math::FixVector3;

FBytes BytesOf(const FBinWriter& writer) {
    return writer.GetBytes().value();
}

TEST(GeometryBinaryForm, FixedPointVectorIsItsThreeRawComponents) {
    // A Fix64 is stored as a little-endian 64-bit integer with 32 fraction bits. The number 1 is
    // therefore raw 1 << 32: four zero bytes for the fraction, then 1, 0, 0, 0.
    FBinWriter writer;
    writer.Write(FixVector3(Fix64(1), Fix64(2), Fix64(3)));
    EXPECT_EQ(BytesOf(writer), (FBytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));

    // The two extremes and raw -1, which has all its bits set, would expose a conversion through a
    // narrower or floating type on the way.
    const FixVector3 odd(Fix64::MinValue, Fix64::FromRaw(-1), Fix64::MaxValue);
    FBinWriter oddWriter;
    odd.BinWrite(oddWriter);
    FBinReader reader(BytesOf(oddWriter));
    EXPECT_EQ(reader.ReadFixVector3(), odd);
}

TEST(GeometryBinaryForm, MatrixGoesRowByRowAndQuaternionEndsWithW) {
    FBinWriter identityWriter;
    identityWriter.Write(FixMatrix4x4::identity);
    FBinReader identityReader(BytesOf(identityWriter));
    EXPECT_EQ(identityReader.ReadFixMatrix4x4(), FixMatrix4x4::identity);

    // In memory the index is row + 4 * column, so columns lie together, but the stream goes row by
    // row. Each cell holds 10 * row + column: row 2, column 3 is index 14, holds 23 and comes
    // twelfth in the stream.
    FixMatrix4x4 numbered = FixMatrix4x4::zero;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) numbered[row + 4 * column] = Fix64(10 * row + column);
    const FixQuaternion unnormalised(Fix64(1), Fix64(2), Fix64(3), Fix64(5));
    FBinWriter writer;
    writer.Write(numbered);
    writer.Write(unnormalised);
    const FBytes bytes = BytesOf(writer);
    ASSERT_EQ(bytes.size(), 128u + 32u);
    FBinReader raw(bytes);
    std::vector<std::int64_t> wholes;
    // Shifting out the 32 fraction bits leaves the whole part of each component: sixteen matrix
    // cells, then x, y, z and w.
    for (int i = 0; i < 20; ++i) wholes.push_back(raw.ReadLong() >> 32);
    EXPECT_EQ(wholes,
              (std::vector<std::int64_t>{0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 1, 2, 3, 5}));

    FBinReader reader(bytes);
    EXPECT_EQ(reader.ReadFixMatrix4x4(), numbered);
    EXPECT_TRUE(reader.ReadFixQuaternion().EqualsExactly(unnormalised));
}

TEST(GeometryBinaryForm, EngineColourIsFourFloats) {
    FBinWriter writer;
    // Little-endian floats again: 1.0f is 0x3F800000 and appears as 00 00 80 3F, and 0.5f is
    // 0x3F000000.
    FBinWriterExtensions::Write(writer, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(BytesOf(writer),
              (FBytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F}));
}

TEST(GeometryBinaryForm, EngineValuesComeBackAsWrittenInOrder) {
    const engine::Vector2 planar(1.5f, -2.0f);
    const engine::Vector3 spatial(0.25f, 3.0f, -7.5f);
    // The length is not 1, so a writer or reader that normalised the value would break the
    // comparison below.
    const engine::Quaternion unnormalised(4.0f, 1.0f, 2.0f, 3.0f);  // w first
    FBinWriter writer;
    FBinWriterExtensions::Write(writer, planar);
    FBinWriterExtensions::Write(writer, spatial);
    FBinWriterExtensions::Write(writer, unnormalised);
    const FBytes bytes = BytesOf(writer);
    ASSERT_EQ(bytes.size(), 8u + 12u + 16u);
    EXPECT_EQ(bytes[8 + 12 + 12 + 3], 0x40);  // w = 4.0f (0x40800000) comes last

    FBinReader reader(bytes);
    EXPECT_EQ(FBinReaderExtensions::ReadVector2(reader), planar);
    EXPECT_EQ(FBinReaderExtensions::ReadVector3(reader), spatial);
    EXPECT_EQ(FBinReaderExtensions::ReadQuaternion(reader), unnormalised);
}

TEST(GeometryBinaryForm, ValueCutShortRaisesAndLeavesTheTargetAlone) {
    FBinWriter writer;
    writer.Write(FixVector3(Fix64(5), Fix64(6), Fix64(7)));
    FBytes bytes = BytesOf(writer);
    // Dropping one byte of 24 leaves x and y whole and z one byte short, so the failure comes
    // after two good reads. BinRead must hold back its result until all three are in; storing as
    // it went would leave 5, 6, 9 in the target.
    bytes.resize(bytes.size() - 1);

    FBinReader reader(bytes);
    FixVector3 target(Fix64(9), Fix64(9), Fix64(9));
    EXPECT_THROW(target.BinRead(reader), core::FEndOfStreamError);
    EXPECT_EQ(target, FixVector3(Fix64(9), Fix64(9), Fix64(9)));

    // Twelve bytes make three floats, one fewer than a colour needs.
    FBinReader shortColour(FBytes(12, 0));
    EXPECT_THROW(FBinReaderExtensions::ReadColor(shortColour), core::FEndOfStreamError);
}

}  // namespace
