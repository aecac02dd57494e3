/*
 * Pins the byte layout of fixed-point values and random-generator state, and checks that a
 * requirement's flag survives saving. Bytes pass from a writer through GetBytes into a reader, and
 * the reloaded object is compared with the one that was saved. Reads have to follow the order of
 * the writes, because nothing in the bytes marks where one bare value ends and the next begins.
 */
#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FChunkException.h"
#include "math/FRandom.h"
#include "math/FRequirement.h"
#include "math/FixVector3.h"

namespace {

using math::Fix64;
using math::FixVector3;
using math::FRandom;

core::FBinReader ReaderOf(const core::FBinWriter& writer) {
    return core::FBinReader(*writer.GetBytes());
}

TEST(BinaryForm, FixedPointValuesAreTheirRawIntegers) {
    core::FBinWriter writer;
    Fix64::Half.BinWrite(writer);
    FixVector3(Fix64::MinusOne, Fix64::MaxValue, Fix64::FromRaw(7)).BinWrite(writer);
    const core::FBytes bytes = *writer.GetBytes();
    // One value of 8 bytes and a vector of three: 8 + 3 * 8 = 32.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[3], 0x80);  // 0x80000000, little-endian
    // The vector starts at byte 8. Minus one has 32 clear fraction bits, so bytes 8 to 11 are zero
    // and byte 12 is the first 0xFF.
    EXPECT_EQ(bytes[8 + 4], 0xFF);

    core::FBinReader reader(bytes);
    Fix64 half;
    half.BinRead(reader);
    FixVector3 vector;
    vector.BinRead(reader);
    EXPECT_EQ(half, Fix64::Half);
    EXPECT_EQ(vector, FixVector3(Fix64::MinusOne, Fix64::MaxValue, Fix64::FromRaw(7)));
}

TEST(BinaryForm, RandomStateContinuesAfterLoading) {
    FRandom original(31);
    for (int i = 0; i < 700; ++i) original.NextInt();  // past one regeneration, mid-block
    core::FBinWriter writer;
    original.Save(writer);
    EXPECT_EQ(writer.GetBytes()->size(), 8u + 4u + 624u * 4u + 2u);  // chunk header, count, words, index

    core::FBinReader reader = ReaderOf(writer);
    // A different seed from the original's, so equal draws can come only from the loaded state.
    FRandom restored(1);
    ASSERT_TRUE(restored.Load(reader));
    // More draws than the 624 state words, so the comparison also runs through a regeneration
    // after loading.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(original.NextInt(), restored.NextInt());

    EXPECT_EQ(restored.CopyState(), original.CopyState());

    core::FBinWriter bare;
    original.Generator().Save(bare);
    core::FBinReader bareReader = ReaderOf(bare);
    math::MersenneTwister generator = math::MersenneTwister::CreateFromReader(bareReader);
    EXPECT_EQ(generator.NextUInt32(), original.Generator().NextUInt32());
}

TEST(BinaryForm, DamagedRandomStatesAreRefused) {
    core::FBinWriter other;
    other.BeginChunk("Other");
    other.Write(std::int32_t{0});
    other.EndChunk("Other");
    core::FBinReader wrongChunk = ReaderOf(other);
    FRandom random(4);
    EXPECT_THROW(random.Load(wrongChunk), core::FChunkException);

    core::FBinWriter shortState;
    shortState.BeginChunk("FRandom");
    // Three words stand where a full state has 624. The chunk name matches, so Load reports the
    // wrong size by returning false instead of throwing.
    const std::uint32_t words[3] = {1, 2, 3};
    shortState.Write(std::span<const std::uint32_t>(words));
    shortState.Write(std::int16_t{0});
    shortState.EndChunk("FRandom");
    core::FBinReader shortReader = ReaderOf(shortState);
    const std::vector<std::uint32_t> before = random.CopyState();
    EXPECT_FALSE(random.Load(shortReader));
    // A refused load must leave the old state whole, not half overwritten.
    EXPECT_EQ(random.CopyState(), before);
}

struct Context {};
class Kind final : public math::FRequirement<Context> {};

TEST(BinaryForm, RequirementKeepsNegate) {
    Kind negated;
    negated.Negate = true;
    core::FBinWriter writer;
    negated.SaveInternal(writer);
    core::FBinReader reader = ReaderOf(writer);
    Kind loaded;
    loaded.LoadInternal(reader);
    EXPECT_TRUE(loaded.Negate);
}

}  // namespace
